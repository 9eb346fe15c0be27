/*
 * Turns a widget's view or the control's own state into the one-line texts that `show` prints.
 * Every text value goes through QuotedValue, QuotedList and BooleanWord, so it follows the
 * transcript's escaping. WidgetLine picks a form by the widget's kind, and CaretLine reports
 * anchor and caret. StateLine and ContactBufferLines read the control directly.
 */
#include "show_lines.h"

#include <pelmora/control/pelmora.h>
#include "transcript.h"

namespace pelmora::host {
namespace {

// Text boxes and combo boxes share this, so both print text, locked and back in the same order.
std::string TextInputFields(const WidgetView& view) {
    return "text=" + QuotedValue(view.text) + " locked=" + std::string(BooleanWord(view.locked)) +
           " back=" + std::to_string(view.back_color);
}

// Each row is quoted as a list of its own, so two rows print as [["a","b"],["c"]], and no rows
// give [].
std::string ListRows(const std::vector<WidgetView::ListRow>& rows) {
    std::string list = "[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) list += ',';
        list += QuotedList(rows[i]);
    }
    list += ']';
    return list;
}

std::string SelectedItemPosition(const Pelmora& control) {
    const auto& item = control.SelectedFacilityItem();
    if (!item) return "none";
    // An item that exists but has index 0 prints gone rather than 0; any other index prints as its
    // number, such as 3.
    if (item->Index() == 0) return "gone";
    return std::to_string(item->Index());
}

}  // namespace

std::optional<std::string> WidgetLine(std::string_view name, const WidgetView& view) {
    std::string line(name);
    line += ' ';
    using Kind = WidgetView::Kind;
    switch (view.kind) {
    case Kind::kTextBox: return line + TextInputFields(view);
    case Kind::kComboBox: return line + TextInputFields(view) + " items=" + QuotedList(view.items);
    case Kind::kCommandButton:
        return line + "caption=" + QuotedValue(view.caption) + " enabled=" + std::string(BooleanWord(view.enabled));
    case Kind::kLabel: return line + "caption=" + QuotedValue(view.caption);
    case Kind::kFrame: return line + "enabled=" + std::string(BooleanWord(view.enabled));
    case Kind::kListView: return line + "selected=" + std::to_string(view.selected) + " items=" + ListRows(view.rows);
    case Kind::kTabStrip: return line + "selected=" + std::to_string(view.selected);
    case Kind::kImage: break;
    }
    return std::nullopt;
}

std::string CaretLine(std::string_view name, const WidgetView& view) {
    std::string line = "caret " + std::string(name) + " " + std::to_string(view.anchor);
    // The second number appears only when caret and anchor differ: anchor 2 with caret 5 gives
    // `caret NAME 2 5`, and both at 4 give `caret NAME 4`.
    if (view.caret != view.anchor) line += " " + std::to_string(view.caret);
    return line;
}

std::string StateLine(const Pelmora& control) {
    std::string editing = "[";
    // One word per contact tab, in tab order, so two tabs with only the second being edited give
    // [false,true].
    for (std::size_t tab = 0; tab < control.ContactEditing().size(); ++tab) {
        if (tab > 0) editing += ',';
        editing += BooleanWord(control.ContactEditing()[tab]);
    }
    editing += ']';
    return "state SelectedFacilityID=" + QuotedValue(control.SelectedFacilityID()) +
           " SelectedFacilityItem=" + SelectedItemPosition(control) +
           " CurrentContactTab=" + std::to_string(control.CurrentContactTab()) + " ContactEditing=" + editing +
           " LastNewID=" + QuotedValue(control.LastNewID());
}

std::vector<std::string> ContactBufferLines(const Pelmora& control) {
    const DataArray& buffer = control.ContactBuffer();
    if (!buffer.IsMade()) return {"ContactBuffer none"};
    std::vector<std::string> lines;
    // A buffer that is made but has no rows yields no lines at all, unlike the `ContactBuffer
    // none` of one that is not made.
    for (int row = 0; row < buffer.RowCount(); ++row) {
        std::vector<std::string> cells;
        for (const Cell& cell : buffer.Row(row)) cells.push_back(cell.Text());
        lines.push_back("row " + std::to_string(row) + " " + QuotedList(cells));
    }
    return lines;
}

}  // namespace pelmora::host
