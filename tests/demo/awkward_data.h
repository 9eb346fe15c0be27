#pragma once
// Values that hold every character that separates something somewhere (CSV's own, the control's old and new
// separators, line breaks of every system, tabs), and the sample data with a vendor made of them.

#include <QStringList>

#include "demo_data.h"

namespace pelmora::demo::testing {

// Every value is text both engines store (no NUL, which PostgreSQL refuses in text).
QStringList AwkwardValues();

// The built-in sample data (on the fallback countries) and vendor 1004, whose name, facilities and contacts hold
// the awkward values, one facility each.
DemoData AwkwardData();

}  // namespace pelmora::demo::testing
