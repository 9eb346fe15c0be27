#pragma once
// QueuedMessageBoxes: message boxes that print themselves into the transcript and answer questions from a queue.
//
// The answer to a Yes/No question is the next one queued by the script (`answer yes`), or No when none is queued.
// Every box is printed as `msgbox STYLE "TITLE" "TEXT"`, a question with ` -> yes` or ` -> no` after it.

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include <pelmora/ui/widgets/message_boxes.h>
#include "transcript.h"

namespace pelmora::host {

// The transcript line of a message box; `answer` is set for a question.
std::string MessageBoxLine(std::string_view text, int style, std::string_view title, std::optional<bool> answer);

class QueuedMessageBoxes : public ui::MessageBoxes {
public:
    // `transcript` must outlive the boxes.
    explicit QueuedMessageBoxes(Transcript& transcript) : transcript_(transcript) {}

    int Show(std::string_view text, int style, std::string_view title) override;

    // Queues the answer the user gives to the next question.
    void QueueAnswer(bool yes) { answers_.push_back(yes); }
    // The user's answer to a box of `style`: for a question the next queued answer (taken off the queue), No when
    // none is queued; nullopt for a box that asks nothing. A front end that shows real boxes answers with this.
    std::optional<bool> AnswerFor(int style);

private:
    Transcript& transcript_;
    std::deque<bool> answers_;
};

}  // namespace pelmora::host
