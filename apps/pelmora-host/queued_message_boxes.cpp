#include "queued_message_boxes.h"

#include <string>

namespace pelmora::host {

int QueuedMessageBoxes::Show(std::string_view text, int style, std::string_view title) {
    std::string line = "msgbox " + std::to_string(style) + " " + QuotedValue(title) + " " + QuotedValue(text);
    if (style != kYesNoQuestion) {
        transcript_.Line(line);
        return kOk;
    }
    bool yes = false;
    if (!answers_.empty()) {
        yes = answers_.front();
        answers_.pop_front();
    }
    line += yes ? " -> yes" : " -> no";
    transcript_.Line(line);
    return yes ? kYes : kNo;
}

}  // namespace pelmora::host
