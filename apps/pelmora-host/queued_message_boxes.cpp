/*
 * Prints every message box as one transcript line and answers each question with the answer at the
 * front of the queue, so answers are used in the order the script queued them and a question past
 * the last queued answer gets No.
 */
#include "queued_message_boxes.h"

namespace pelmora::host {

std::string MessageBoxLine(std::string_view text, int style, std::string_view title, std::optional<bool> answer) {
    std::string line = "msgbox " + std::to_string(style) + " " + QuotedValue(title) + " " + QuotedValue(text);
    if (answer) line += *answer ? " -> yes" : " -> no";
    return line;
}

std::optional<bool> QueuedMessageBoxes::AnswerFor(int style) {
    if (!IsQuestion(style)) return std::nullopt;
    bool yes = false;
    if (!answers_.empty()) {
        yes = answers_.front();
        answers_.pop_front();
    }
    return yes;
}

int QueuedMessageBoxes::Show(std::string_view text, int style, std::string_view title) {
    const std::optional<bool> answer = AnswerFor(style);
    transcript_.Line(MessageBoxLine(text, style, title, answer));
    // A box that asks nothing returns kOk; a question returns kYes or kNo, the same answer its
    // transcript line shows.
    if (!answer) return kOk;
    return *answer ? kYes : kNo;
}

}  // namespace pelmora::host
