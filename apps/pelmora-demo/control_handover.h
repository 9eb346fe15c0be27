#pragma once
// Handing the application's tables to the control, checking every status the control answers.
//
// Nothing the control cannot hold goes to it half: a value holding one of the separators (which the database can
// hold, when another program wrote it) refuses the vendor's opening, naming the facility and the field, before
// anything is handed over, so the screen keeps what it showed. A table over the control's row limit is handed over
// empty, and the vendor opens read-only with a notice that names the table: a table the control refused would
// otherwise stay the previous vendor's, and a Store would write that in its place.

#include <QString>

#include "facility_store.h"
#include "host_table.h"
#include "result.h"

namespace pelmora::qt {
class PelmoraWidget;
}

namespace pelmora::demo {

// The most records the control holds in one table (its row limit less the header).
int MostRowsTheControlHolds();

// Hands over the four lookup tables; fails, naming the table and the value, when one cannot be.
Result<> HandOverLookups(qt::PelmoraWidget& control, const Lookups& lookups, const Separators& separators);

struct VendorHandOver {
    bool read_only = false;
    QString notice;  // why the vendor is read-only, and what to do
};

// What is handed over of one vendor: its tables in the control's text (taken: the control keeps its own copy, and
// the application none), the rows they hold, and where a value is that holds a separator (LoadedVendor).
struct VendorToHand {
    const VendorSnapshot& snapshot;
    VendorTexts texts;
    QString value_holding_separator;
};

// Hands over one vendor's three tables and its identifier, sets the mode (editing when `editable` and the vendor
// is not read-only, else viewing) and shows the facilities. Fails, handing nothing over, when a value holds a
// separator; `vendor_name` is what messages call the vendor. The control must use the application's Separators.
Result<VendorHandOver> HandOverVendor(qt::PelmoraWidget& control, VendorToHand vendor, const QString& vendor_name,
                                      bool editable);

}  // namespace pelmora::demo
