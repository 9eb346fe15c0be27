#pragma once
// The sample tables handed to a PelmoraWidget through its Qt host interface, for the gtest fixture and the
// qtestlib programs alike.

#include <pelmora/qt/pelmora_widget.h>
#include "control/control_fixture.h"

namespace pelmora::testing {

// Separators, the seven sample tables, VendorID 7 and `mode`, then the list shown. Returns the error number of the
// first host call that failed, 0 when none did.
inline int LoadSampleTables(qt::PelmoraWidget& widget, int mode = 1) {
    int failed = widget.Separators(";", "/", "|");
    const auto check = [&] {
        if (failed == 0) failed = widget.lastError();
    };
    widget.setCountryArray(kCountries);
    check();
    widget.setStateArray(kStates);
    check();
    widget.setFacilityTypeArray(kTypes);
    check();
    widget.setFacilityStatusArray(kStatuses);
    check();
    widget.setVendorFacilityArray(kFacilities);
    check();
    widget.setVendorFacilityAddressArray(kAddresses);
    check();
    widget.setVendorFacilityContactArray(kContacts);
    check();
    widget.setVendorID(7);
    check();
    widget.setMode(mode);
    check();
    const int shown = widget.ShowVendorFacilities();
    return failed != 0 ? failed : shown;
}

}  // namespace pelmora::testing
