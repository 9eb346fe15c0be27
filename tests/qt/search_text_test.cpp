// Text folded for the facility filter: letter case, accents and runs of blanks aside; the same from UTF-8 bytes
// as from a Qt string.
#include <gtest/gtest.h>

#include <QString>
#include <string>

#include <pelmora/qt/search_text.h>

namespace pelmora::testing {
namespace {

TEST(SearchTextTest, FoldsCaseAccentsAndBlanksAlikeFromBytesAndFromQtText) {
    struct Case {
        const char* text;  // UTF-8
        const char* folded;
    };
    // clang-format off
    const Case cases[] = {
        {"", ""},
        {"North Dock 12", "north dock 12"},
        {"Zürich", "zurich"},
        {"ÉCOLE Centrale", "ecole centrale"},
        {"São Paulo", "sao paulo"},
        {"Straße", "strasse"},                 // a letter that decomposes into none
        {"Łódź Ørsted Æble Œuvre", "lodz orsted aeble oeuvre"},
        {"ﬁne Ｔｏｋｙｏ", "fine tokyo"},     // compatibility forms: a ligature, full-width letters
        {"a\r\n\tb  c", "a b c"},              // each run of blanks and control characters is one blank
        {"  both ends  ", " both ends "},
        {"\x01x\x7Fy", " x y"},
        {"Ünïcödé\r\nLine", "unicode line"},
    };
    // clang-format on
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        const QString text = QString::fromUtf8(test.text);
        EXPECT_EQ(qt::FoldedForSearch(text), QString::fromUtf8(test.folded));
        QString from_bytes = QStringLiteral("kept|");
        qt::AppendFoldedForSearch(test.text, from_bytes);
        EXPECT_EQ(from_bytes, QStringLiteral("kept|") + QString::fromUtf8(test.folded))
            << "appended after what was there";
    }
}

TEST(SearchTextTest, BytesThatAreNotUtf8FoldAsReplacementCharacters) {
    QString folded;
    qt::AppendFoldedForSearch(std::string("A\xFF"
                                          "B\xC3",
                                          4),
                              folded);
    EXPECT_EQ(folded, QStringLiteral("a\uFFFDb\uFFFD"));
}

}  // namespace
}  // namespace pelmora::testing
