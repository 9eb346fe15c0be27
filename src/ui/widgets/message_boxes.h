#pragma once
/// \file
/// MessageBoxes: the one way the control shows a modal message box and learns the user's answer.
///
/// The Qt front end shows a real modal box; tests and the script host answer from a queue and record what was
/// shown.

#include <string_view>

#include <pelmora/core_export.h>

namespace pelmora::ui {

/// Shows a modal message box and returns the user's answer; a front end implements it.
///
/// Show is called on the control's thread from inside an event handler, which waits for the answer.
class PELMORA_CORE_EXPORT MessageBoxes {
public:
    /// Styles: the buttons plus the icon.
    static constexpr int kInformation = 64;           ///< OK button, information icon
    static constexpr int kExclamation = 48;           ///< OK button, warning icon
    static constexpr int kYesNoQuestion = 36;         ///< Yes and No buttons, question icon
    static constexpr int kSecondButtonDefault = 256;  ///< Added to a style: the second button is the default.
    static constexpr int kYesNoQuestionNoDefault = kYesNoQuestion + kSecondButtonDefault;  ///< 292: No the default
    /// Whether a box of `style` asks Yes or No (either button the default).
    static constexpr bool IsQuestion(int style) { return style == kYesNoQuestion || style == kYesNoQuestionNoDefault; }
    // Answer codes.
    static constexpr int kOk = 1;   ///< OK.
    static constexpr int kYes = 6;  ///< Yes.
    static constexpr int kNo = 7;   ///< No.

    virtual ~MessageBoxes() = default;
    /// Shows `text` with `style` and `title` (empty: the toolkit's default title) and returns the answer code.
    virtual int Show(std::string_view text, int style, std::string_view title) = 0;
};

}  // namespace pelmora::ui
