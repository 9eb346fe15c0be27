#pragma once
// Reading the vendor's tables back from the control for a Store or a merge, in the application's separators.
//
// A Store costs what changed: with the facilities the user touched known, it reads back only their rows (the
// header and those rows of each table, Pelmora::GetTableRows), as every other row is known unchanged. It reads
// every row when any facility may have changed, and when the control made rows since the tables were handed over:
// those get the database's keys, and the control gets all its tables again under them.
//
//   auto edited = ReadBackForStore(control, touched);
//   if (edited) store.Store(snapshot, *edited);

#include <string>
#include <vector>

#include "result.h"
#include "store_plan.h"

namespace pelmora {
class Pelmora;
}

namespace pelmora::demo {

// Every row of the three tables, with the facilities `touched`.
Result<EditedTables> ReadBackTables(const Pelmora& control, const TouchedFacilities& touched);
// The header and the rows of `facilities` of each table (EditedTables::whole false), with the facilities `touched`.
Result<EditedTables> ReadBackFacilities(const Pelmora& control, const std::vector<std::string>& facilities,
                                        const TouchedFacilities& touched);
// What a Store of the user's changes to `touched` needs, as above.
Result<EditedTables> ReadBackForStore(const Pelmora& control, const TouchedFacilities& touched);

}  // namespace pelmora::demo
