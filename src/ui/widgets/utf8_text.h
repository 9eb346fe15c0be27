#pragma once
/// \file
/// UTF-8 helpers for the text boxes: input limits count characters, not bytes.
///
/// A byte that starts no valid sequence (a stray continuation byte, a truncated or overlong sequence, an encoded
/// surrogate) counts as one character of its own, so every byte belongs to exactly one character.

#include <cstddef>
#include <string>
#include <string_view>

#include <pelmora/core_export.h>

namespace pelmora::ui {

/// The length in bytes of the character that starts at `position` (1 to 4); 0 at or past the end.
PELMORA_CORE_EXPORT std::size_t CharacterLengthAt(std::string_view text, std::size_t position);

/// The byte position where the last character starts; 0 for the empty text.
PELMORA_CORE_EXPORT std::size_t LastCharacterStart(std::string_view text);

/// The byte position where the character before the one at `position` starts; 0 at the start. `position` must be
/// where a character starts (or the end). Looks back at most four bytes.
PELMORA_CORE_EXPORT std::size_t PreviousCharacterStart(std::string_view text, std::size_t position);

/// The byte position where character `index` (0-based) starts; the end of the text for an index at or past the
/// last character, and 0 for a negative one.
PELMORA_CORE_EXPORT std::size_t CharacterStart(std::string_view text, int index);

/// The number of characters before byte position `position`, which must be where a character starts (or the end).
PELMORA_CORE_EXPORT int CharacterIndex(std::string_view text, std::size_t position);

/// The code point of the character that starts at `position`; -1 for a byte that starts no valid sequence.
PELMORA_CORE_EXPORT int CodePointAt(std::string_view text, std::size_t position);

/// Appends the UTF-8 form of `code_point`. Returns false and appends nothing for a surrogate or a value past
/// U+10FFFF.
PELMORA_CORE_EXPORT bool AppendCodePoint(std::string& text, int code_point);

}  // namespace pelmora::ui
