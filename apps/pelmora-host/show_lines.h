#pragma once
// The lines `show` prints: a widget's state, the control's selection and contact state, and its working copy of
// the contacts.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen_driver.h"

namespace pelmora {
class Pelmora;
}

namespace pelmora::host {

// `NAME text="..." locked=... back=...` and the other forms, by the widget's kind; nullopt for an image, which
// shows nothing that changes.
std::optional<std::string> WidgetLine(std::string_view name, const WidgetView& view);

// `caret NAME N` for a text box whose caret stands before character N with nothing selected, `caret NAME N M` for
// one with characters N to M selected and the caret at M.
std::string CaretLine(std::string_view name, const WidgetView& view);

// `state SelectedFacilityID="..." SelectedFacilityItem=N|none|gone CurrentContactTab=N ContactEditing=[...]
// LastNewID="..."`.
std::string StateLine(const Pelmora& control);

// `ContactBuffer none` before the working copy first exists; otherwise `row R ["a","b",...]` for each of its rows.
std::vector<std::string> ContactBufferLines(const Pelmora& control);

}  // namespace pelmora::host
