// Unsaved work on the screen, and edits the user's actions made to the facility, address and contact tables: what
// a host needs to know before it replaces the tables, stores them or closes.
#include <algorithm>

#include <pelmora/control/pelmora_impl.h>

namespace pelmora {

bool Pelmora::Impl::FacilityEditOpen() const {
    const std::string& caption = screen_.cmdAdd.Caption();
    return caption == "Save" || caption == "Update";
}

bool Pelmora::Impl::AnyContactEditOpen() const {
    // A tab's typed values stay parked in the working copy while its flag is set, whichever tab is shown.
    return std::ranges::any_of(contacts_.ContactEditing, [](bool editing) { return editing; });
}

bool Pelmora::Impl::HasPendingEdits() const { return FacilityEditOpen() || AnyContactEditOpen(); }

bool Pelmora::Impl::ActAsUser(ui::Widget& widget, const std::function<void()>& action) {
    if (!screen_.form.UserMoveFocus(widget)) return false;
    action();
    return true;
}

bool Pelmora::Impl::SavePendingEdits() {
    ui::Screen& s = screen_;
    const int shown_tab = s.TabStrip1.SelectedIndex();
    // Each step is the user's click; one that leaves its edit open (its check failed, or it was refused) ends the
    // call where it stands.
    for (int tab = 1; tab <= kContactTabCount; ++tab) {
        const auto index = static_cast<std::size_t>(tab - 1);
        if (!contacts_.ContactEditing[index]) continue;
        if (!ActAsUser(s.TabStrip1, [&] { s.TabStrip1.UserClickTab(tab); }) || contacts_.CurrentContactTab != tab ||
            !ActAsUser(s.cmdContactEdit, [&] { s.cmdContactEdit.UserClick(); }) || contacts_.ContactEditing[index]) {
            return false;
        }
    }
    if (FacilityEditOpen()) {
        if (!ActAsUser(s.cmdAdd, [&] { s.cmdAdd.UserClick(); }) || FacilityEditOpen()) return false;
    }
    if (s.TabStrip1.SelectedIndex() != shown_tab) {
        if (!ActAsUser(s.TabStrip1, [&] { s.TabStrip1.UserClickTab(shown_tab); })) return false;
    }
    return !HasPendingEdits();
}

void Pelmora::Impl::ReportPendingEdits() {
    const bool pending = HasPendingEdits();
    if (pending == pending_edits_reported_) return;
    pending_edits_reported_ = pending;
    if (owner_.on_pending_edits_changed) owner_.on_pending_edits_changed(pending);
}

Pelmora::Impl::EditMarks Pelmora::Impl::CurrentEditMarks() const {
    return {tables_.VendorFacilityArray.RowCount(), tables_.VendorFacilityAddressArray.RowCount(),
            tables_.VendorFacilityContactArray.RowCount(), FacilityEditOpen(), contacts_.ContactEditing};
}

void Pelmora::Impl::RunTableWriter(const std::function<void()>& handler) {
    const EditMarks before = CurrentEditMarks();
    RunEventHandler(handler);
    const EditMarks after = CurrentEditMarks();
    // A writer completes its write or changes nothing. Rows came or went (insert, delete), or an edit ended in
    // the one handler that ends it by saving it: cmdAdd's Save or Update, the contact Edit button's Save.
    bool edited = before.facility_rows != after.facility_rows || before.address_rows != after.address_rows ||
                  before.contact_rows != after.contact_rows || (before.facility_pending && !after.facility_pending);
    for (std::size_t tab = 0; tab < before.contact_editing.size(); ++tab) {
        edited = edited || (before.contact_editing[tab] && !after.contact_editing[tab]);
    }
    if (edited && owner_.on_tables_edited) owner_.on_tables_edited();
}

}  // namespace pelmora
