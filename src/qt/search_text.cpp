#include <pelmora/qt/search_text.h>

#include <algorithm>
#include <iterator>

namespace pelmora::qt {
namespace {

// Letters that compatibility decomposition leaves whole (case folded already), and how a search spells them.
struct Spelling {
    char16_t letter;
    const char16_t* base;
};
constexpr Spelling kSpellings[] = {
    {u'\u00DF', u"ss"}, {u'\u00E6', u"ae"}, {u'\u00F0', u"d"}, {u'\u00F8', u"o"}, {u'\u00FE', u"th"},
    {u'\u0111', u"d"},  {u'\u0127', u"h"},  {u'\u0131', u"i"}, {u'\u0142', u"l"}, {u'\u0153', u"oe"},
    {u'\u0167', u"t"},
};

bool IsMark(QChar character) {
    const QChar::Category category = character.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

bool IsBlank(QChar character) { return character.isSpace() || character.category() == QChar::Other_Control; }

// Appends characters, each run of blanks as one blank.
class Folded {
public:
    explicit Folded(qsizetype size) { text_.reserve(size); }
    void Append(QChar character) {
        const bool blank = IsBlank(character);
        if (!blank || !after_blank_) text_.append(blank ? QChar(u' ') : character);
        after_blank_ = blank;
    }
    QString Take() { return std::move(text_); }

private:
    QString text_;
    bool after_blank_ = false;
};

}  // namespace

QString FoldedForSearch(QStringView text) {
    Folded folded(text.size());
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar character) { return character.unicode() < 0x80; });
    if (ascii) {
        // Most names are plain ASCII: lower case is their whole folding.
        for (const QChar character : text) folded.Append(character.toLower());
        return folded.Take();
    }
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD).toCaseFolded();
    for (const QChar character : decomposed) {
        if (IsMark(character)) continue;
        const auto spelling = std::find_if(std::begin(kSpellings), std::end(kSpellings),
                                           [&](const Spelling& entry) { return entry.letter == character.unicode(); });
        if (spelling == std::end(kSpellings)) {
            folded.Append(character);
            continue;
        }
        for (const char16_t* base = spelling->base; *base != u'\0'; ++base) folded.Append(QChar(*base));
    }
    return folded.Take();
}

}  // namespace pelmora::qt
