/*
 * Builds the awkward sample: a fixed list of values that hold separators, quotes, line breaks of
 * each kind, blanks, an empty value and non-ASCII text, and a copy of the built-in data with
 * vendor 1004 added, whose name is all the values joined by spaces. Keys are fixed bases plus the
 * value's index, so value i gets facility 900+i, address 8000+i and contact 9000+i. Each address
 * and each contact points back at its facility key, and the facility belongs to vendor 1004.
 */
#include "awkward_data.h"

namespace pelmora::demo::testing {

QStringList AwkwardValues() {
    return {
        QStringLiteral("ops@x.example|night@x.example"),
        QStringLiteral("2026-03-04|approx"),
        QStringLiteral("a, b; c\td"),
        QStringLiteral("\"quoted\" and \"\"doubled\"\""),
        QStringLiteral("line one\nline two\r\nline three\rline four"),
        QStringLiteral("~tilde~"),
        QStringLiteral("  leading and trailing blanks  "),
        QStringLiteral(""),
        QStringLiteral("\""),
        QStringLiteral(","),
        QStringLiteral("\n"),
        QStringLiteral("|"),
        QString::fromUtf8("C\xc3\xb4te d'Ivoire \xe2\x82\xac \xf0\x9f\x8f\xad \x7f"),
    };
}

DemoData AwkwardData() {
    DemoData data = BuiltInData(FallbackCountries());
    const QStringList values = AwkwardValues();
    VendorStore::VendorTables& all = data.vendors.All();
    data.vendor_list.rows.append({QStringLiteral("1004"), values.join(QStringLiteral(" "))});
    for (int i = 0; i < values.size(); ++i) {
        const QString key = QString::number(900 + i);
        // The value fills the name and two later fields, so every awkward value passes through
        // more than one column.
        all.facilities.rows.append({key, QStringLiteral("1004"), values[i], "1", "1", values[i], values[i]});
        all.addresses.rows.append({QString::number(8000 + i), key, "21", values[i], values[i], "", values[i], "", "",
                                   values[i], "", "", values[i], values[i]});
        all.contacts.rows.append(
            {QString::number(9000 + i), key, "22", values[i], "", "", "", "", "", "", values[i], "", values[i]});
    }
    return data;
}

}  // namespace pelmora::demo::testing
