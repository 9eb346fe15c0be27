#pragma once
/// \file
/// Numbers spelled in text: the numeric value of a text, its decimal text, and "plain numbers".
///
/// The numeric value of a text is the number spelled by its leading characters: blanks skipped, an optional sign,
/// digits, an optional decimal point with digits. A text that does not begin with a number has the value 0
/// ("", "N", "x1"). The decimal text of a number has no leading zeros, no plus sign, no decimal point for a whole
/// number and no trailing zeros after one. A text is a plain number when it is the decimal text of its own numeric
/// value: 17 and -2.5 are; 17N, 017, +17, 17.0, " 17" and the empty text are not. The host's own keys are plain
/// numbers; the temporary keys the control makes never are.

#include <optional>
#include <string>
#include <string_view>

#include <pelmora/core_export.h>

namespace pelmora {

/// The numeric value of `text`: the number its leading characters spell, or 0 when it begins with none.
PELMORA_CORE_EXPORT double NumericValue(std::string_view text);

/// The decimal text of `value`; negative zero gives "0".
PELMORA_CORE_EXPORT std::string DecimalText(double value);

/// Whether `text` is a plain number: the decimal text of its own numeric value. Decided on the characters, so it
/// stays exact for digit strings longer than a double holds.
PELMORA_CORE_EXPORT bool IsPlainNumber(std::string_view text);

/// The decimal text of the numeric value of `text` plus one ("1" for a text that does not begin with a number),
/// counted on its decimal digits exactly, however many, fraction included: "9007199254740993" gives
/// "9007199254740994", "9007199254740993.5" gives "9007199254740994.5", "007" gives "8", "-1" gives "0", "-0.25"
/// gives "0.75", "2.50" gives "3.5".
PELMORA_CORE_EXPORT std::string DecimalTextPlusOne(std::string_view text);

/// The value of a text that, without surrounding blanks, is wholly a number (22, 022, " 22 ", -3.5); nullopt
/// when anything else is left over (22x) or there is no number at all (the empty text).
PELMORA_CORE_EXPORT std::optional<double> NumberInText(std::string_view text);

}  // namespace pelmora
