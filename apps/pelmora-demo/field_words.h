#pragma once
// The words the screen uses for a stored field and its value, for the windows that show fields outside the
// control: the merge of someone else's Store, and a facility's history. "Name", "Address: City",
// "Primary contact: Phone"; a type, status, country or state by its name rather than its key.

#include <QString>

namespace pelmora::demo {

struct Lookups;
struct StoredTable;

// The name of the contact tab of a contact's Type ("22" is "Primary"); "type N" for one the control has no tab for.
QString ContactTab(const QString& type);

// The field `column` of a row of `table`; `row_type` is the row's Type (addresses and contacts).
QString FieldCaption(const StoredTable& table, int column, const QString& row_type);

// `value` of the field as the screen shows it: the name a key column names (from `lookups`), the text as it is
// otherwise, with line breaks and tabs kept.
QString ShownValue(const Lookups& lookups, const StoredTable& table, int column, const QString& value);

}  // namespace pelmora::demo
