#include <pelmora/qt/search_text.h>

#include <algorithm>
#include <iterator>

#include <pelmora/qt/shown_text.h>

namespace pelmora::qt {
namespace {

// Letters that compatibility decomposition leaves whole (case folded already), and how a search spells them.
struct Spelling {
    char16_t letter;
    const char16_t* base;
};
// clang-format off
constexpr Spelling kSpellings[] = {
    {u'\u00DF', u"ss"}, {u'\u00E6', u"ae"}, {u'\u00F0', u"d"}, {u'\u00F8', u"o"}, {u'\u00FE', u"th"},
    {u'\u0111', u"d"},  {u'\u0127', u"h"},  {u'\u0131', u"i"}, {u'\u0142', u"l"}, {u'\u0153', u"oe"},
    {u'\u0167', u"t"},
};
// clang-format on

bool IsMark(QChar character) {
    const QChar::Category category = character.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

bool IsBlank(QChar character) { return character.isSpace() || character.category() == QChar::Other_Control; }

// Appends characters to a text, each run of blanks as one blank.
class Folded {
public:
    explicit Folded(QString& text) : text_(text) {}
    void Append(QChar character) {
        const bool blank = IsBlank(character);
        if (!blank || !after_blank_) text_.append(blank ? QChar(u' ') : character);
        after_blank_ = blank;
    }

private:
    QString& text_;
    bool after_blank_ = false;
};

bool IsAscii(QChar character) { return character.unicode() < 0x80; }

void AppendFolded(QStringView text, QString& out) {
    Folded folded(out);
    if (std::all_of(text.begin(), text.end(), IsAscii)) {
        // Most names are plain ASCII: lower case is their whole folding.
        for (const QChar character : text) folded.Append(character.toLower());
        return;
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
}

}  // namespace

QString FoldedForSearch(QStringView text) {
    QString folded;
    folded.reserve(text.size());
    AppendFolded(text, folded);
    return folded;
}

void AppendFoldedForSearch(std::string_view bytes, QString& folded) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char byte) { return (byte & 0x80) == 0; });
    if (!ascii) {
        AppendFolded(DecodedText(bytes), folded);
        return;
    }
    // Written straight into the text: a list of thousands is folded at the first keystroke of a search.
    const qsizetype start = folded.size();
    folded.resize(start + static_cast<qsizetype>(bytes.size()));
    QChar* const begin = folded.data() + start;
    QChar* out = begin;
    bool after_blank = false;
    for (const char byte : bytes) {
        const bool blank = byte <= ' ' || byte == '\x7F';  // blanks and control characters, as IsBlank says
        if (!blank)
            *out++ = QLatin1Char(byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte);
        else if (!after_blank)
            *out++ = QLatin1Char(' ');
        after_blank = blank;
    }
    folded.truncate(start + (out - begin));
}

}  // namespace pelmora::qt
