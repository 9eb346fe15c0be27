#pragma once
// SearchText: text folded for a search that ignores letter case and accents, so that "zurich" finds "Zürich"
// and "ÉCOLE" finds "école".
//
// Folding decomposes each character by compatibility (NFKD), drops the combining marks, folds the case, spells a
// few letters that do not decompose by their base letters (ø, ł, đ, æ, œ, ß ...), and turns every run of blanks,
// line breaks and other control characters into one blank. The empty text folds to the empty text.

#include <QString>
#include <QStringView>
#include <string_view>

namespace pelmora::qt {

// The folded form of `text`.
QString FoldedForSearch(QStringView text);
// Appends the folded form of the UTF-8 text `bytes` to `folded` (a byte that starts no valid sequence reads as
// U+FFFD). Plain ASCII, the usual case, is folded straight from the bytes.
void AppendFoldedForSearch(std::string_view bytes, QString& folded);

}  // namespace pelmora::qt
