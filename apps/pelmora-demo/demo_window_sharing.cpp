// The window's shared use: other people's Stores noticed and shown, merged with the user's work, and a facility's
// history (demo_window.h says what the window does; this file holds the part that deals with other people).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLocale>
#include <QMenuBar>
#include <QPointer>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <pelmora/control/pelmora.h>
#include <pelmora/qt/pelmora_widget.h>

#include "change_watcher.h"
#include "demo_window.h"
#include "facility_search.h"
#include "history_view.h"
#include "host_panel.h"
#include "merge_dialog.h"
#include "stored_bar.h"
#include "table_writer.h"

namespace pelmora::demo {
namespace {

// While the window is busy or a question is open, news waits and is looked at again this often.
constexpr int kNewsRetryMs = 300;
constexpr int kStatusMessageMs = 10000;

// The facilities whose rows differ between the combined tables and the stored ones: what the next Store compares.
// An address or contact names its facility in its second column.
TouchedFacilities Differing(const VendorStore::VendorTables& combined, const VendorStore::VendorTables& stored) {
    TouchedFacilities touched;
    const auto compare = [&touched](const HostTable& mine, const HostTable& theirs, int facility_column) {
        QHash<QString, const QStringList*> by_key;
        for (const QStringList& row : theirs.rows) by_key.insert(row[0], &row);
        for (const QStringList& row : mine.rows) {
            const QStringList* stored_row = by_key.value(row[0]);
            if (stored_row == nullptr || *stored_row != row) touched.Add(row[facility_column].toStdString());
        }
    };
    compare(combined.facilities, stored.facilities, 0);
    compare(combined.addresses, stored.addresses, 1);
    compare(combined.contacts, stored.contacts, 1);
    return touched;
}

// A table's rows as the control reads them.
std::string HandedInText(const HostTable& table, const Separators& separators) {
    return table.ToText(separators).toStdString();
}

}  // namespace

void DemoWindow::CreateSharing() {
    choose_merge_ = [this](VendorMerge& merge, const QString& stored_by, const QString& stored_at) {
        MergeDialog dialog(merge, lookups_, VendorName(snapshot_.vendor), stored_by, stored_at, this);
        return dialog.exec() == QDialog::Accepted;
    };
    news_timer_ = new QTimer(this);
    news_timer_->setSingleShot(true);
    news_timer_->setInterval(kNewsRetryMs);
    connect(news_timer_, &QTimer::timeout, this, &DemoWindow::TakeNews);
    connect(stored_bar_, &StoredBar::reviewClicked, this, [this] { ReviewChanges(); });
    connect(stored_bar_, &StoredBar::reloadClicked, this, [this] { ReloadVendor(); });
    connect(stored_bar_, &StoredBar::storeClicked, this, [this] { StoreVendor(); });
    CreateHistoryAction();
}

void DemoWindow::CreateHistoryAction() {
    history_action_ = new QAction(tr("&History..."), this);
    history_action_->setObjectName(QStringLiteral("history"));
    history_action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    history_action_->setToolTip(tr("Shows who changed the selected facility, when, and what (%1)")
                                    .arg(history_action_->shortcut().toString(QKeySequence::NativeText)));
    connect(history_action_, &QAction::triggered, this, [this] { ShowHistory(); });
    // In the Edit menu, beside the facility's commands (the menu is made here while the window has none yet), and on
    // the tool bar.
    QMenu* edit = nullptr;
    QAction* view = nullptr;
    for (QAction* action : menuBar()->actions()) {
        if (action->menu() == nullptr) continue;
        if (action->text() == tr("&Edit")) edit = action->menu();
        if (action->text() == tr("&View")) view = action;
    }
    if (edit == nullptr) {
        edit = new QMenu(tr("&Edit"), this);
        menuBar()->insertMenu(view, edit);
    }
    // After the facility's own commands, before the first separator; on the tool bar after Reload.
    QAction* separator = nullptr;
    for (QAction* action : edit->actions()) {
        if (action->isSeparator()) {
            separator = action;
            break;
        }
    }
    edit->insertAction(separator, history_action_);
    if (auto* tools = findChild<QToolBar*>(QStringLiteral("vendorToolBar"))) {
        // Before the room that pushes the search field to the bar's far end.
        const QList<QAction*> actions = tools->actions();
        QAction* before = nullptr;
        for (qsizetype index = 1; index < actions.size(); ++index) {
            if (tools->widgetForAction(actions[index]) == search_) before = actions[index - 1];
        }
        tools->insertAction(before, history_action_);
    }
}

void DemoWindow::StartWatching() {
    // From the revisions the window read: a Store or deletion since then is told as soon as the watcher reads.
    QHash<QString, qint64> shown;
    for (const VendorInfo& vendor : vendors_) shown.insert(vendor.id, vendor.revision);
    shown.insert(snapshot_.vendor, snapshot_.revision);
    watcher_ = std::make_unique<ChangeWatcher>(location_, shown);
    connect(watcher_.get(), &ChangeWatcher::vendorStored, this,
            [this](const QString& vendor, qint64 revision, const QString& stored_by, const QString& stored_at) {
                OnVendorStored({vendor, revision, stored_by, stored_at});
            });
    connect(watcher_.get(), &ChangeWatcher::vendorGone, this, &DemoWindow::OnVendorGone);
    connect(watcher_.get(), &ChangeWatcher::troubled, panel_, [this](const QString& why) {
        panel_->LogError(tr("Other people's Stores are not noticed now: %1").arg(why));
    });
}

QString DemoWindow::WhenStored(const QString& utc_iso) {
    const QDateTime when = QDateTime::fromString(utc_iso, Qt::ISODate).toLocalTime();
    if (!when.isValid()) return tr("a moment ago");
    // The hour and minute, in the user's form ("14:02", "2:02 PM"); C's short form has seconds, which say nothing here.
    QString format = QLocale().timeFormat(QLocale::ShortFormat);
    format.remove(QStringLiteral(":ss"));
    const QString time = QLocale().toString(when.time(), format);
    if (when.date() == QDate::currentDate()) return tr("at %1").arg(time);
    return tr("on %1 at %2").arg(QLocale().toString(when.date(), QLocale::ShortFormat), time);
}

void DemoWindow::OnVendorStored(const StoreStamp& stamp) {
    for (VendorInfo& vendor : vendors_) {
        if (vendor.id != stamp.vendor) continue;
        vendor.revision = stamp.revision;
        vendor.last_stored = stamp.stored_at;
        vendor.last_stored_by = stamp.stored_by;
    }
    // The window's own Store comes back this way too: its revision is the one on screen.
    if (stamp.vendor != snapshot_.vendor || stamp.revision <= snapshot_.revision) return;
    UpdateStatus();  // who stored it last
    if (!news_ || news_->revision < stamp.revision) news_ = stamp;
    TakeNews();
}

void DemoWindow::TakeNews() {
    if (!news_) return;
    // Never under the user's question or while the database works: looked at again in a moment.
    if (IsBusy() || QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr) {
        news_timer_->start();
        return;
    }
    const StoreStamp news = *news_;
    news_.reset();
    if (news.vendor != snapshot_.vendor || news.revision <= snapshot_.revision) return;
    const QString name = VendorName(news.vendor);
    const QString by = news.stored_by.isEmpty() ? tr("someone else") : news.stored_by;
    panel_->LogNotification(tr("vendor %1 stored by %2 at revision %3").arg(news.vendor, by).arg(news.revision));
    if (HasUnsavedWork()) {
        stored_bar_->ShowStored(tr("%1 was stored by %2 %3 while you were changing it. Review combines their changes "
                                   "with yours; Reload shows theirs.")
                                    .arg(name, by, WhenStored(news.stored_at)));
        return;
    }
    // Nothing of the user's own on screen: the vendor as stored now, where the user was, the keyboard focus kept.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    const bool focus_outside = focused && !control_->isAncestorOf(focused);
    if (ShowVendor(news.vendor, CurrentPlace())) {
        statusBar()->showMessage(
            tr("%1 was stored by %2 %3: shown as stored now").arg(name, by, WhenStored(news.stored_at)),
            kStatusMessageMs);
    }
    if (focus_outside && focused) focused->setFocus(Qt::OtherFocusReason);
}

void DemoWindow::OnVendorGone(const QString& vendor) {
    if (vendor != snapshot_.vendor) {
        vendors_.removeIf([&vendor](const VendorInfo& info) { return info.id == vendor; });
        const QSignalBlocker blocker(vendor_box_);
        vendor_box_->removeItem(vendor_box_->findData(vendor));
        return;
    }
    const QString name = VendorName(vendor);
    if (!gone_vendors_.contains(vendor)) gone_vendors_.append(vendor);
    read_only_notice_ = tr("%1 was deleted from the database by someone else.").arg(name);
    stored_bar_->ShowNotice(
        tr("%1 was deleted from the database by someone else. What you see can no longer be stored: "
           "choose another vendor.")
            .arg(name));
    panel_->LogError(tr("vendor %1 is no longer stored").arg(vendor));
    UpdateStatus();
}

bool DemoWindow::ReviewChanges() {
    if (IsBusy()) return false;
    if (!read_only_notice_.isEmpty()) {
        ask_(QMessageBox::Information, tr("Nothing can be stored: %1").arg(read_only_notice_), QMessageBox::Ok);
        return false;
    }
    return FinishPendingEdits() && MergeWithStored(false);
}

bool DemoWindow::MergeWithStored(bool refused) {
    const QString vendor = snapshot_.vendor;
    const QString name = VendorName(vendor);
    const QString kept = tr("Your changes are still on the screen.");
    auto read = ReadBack();
    if (!read) {
        ask_(QMessageBox::Critical,
             tr("Your changes to %1 cannot be combined with what is stored: %2. %3").arg(name, read.error(), kept),
             QMessageBox::Ok);
        return false;
    }
    const ScreenPlace place = CurrentPlace();
    auto stored = RunBusy<LoadedVendor>(tr("Reading %1").arg(name),
                                        [vendor](FacilityStore& store, const auto&) { return store.Load(vendor); });
    if (!stored) {
        if (stored.kind() == Failure::Kind::kGone) {
            OnVendorGone(vendor);
        } else {
            ask_(QMessageBox::Critical,
                 tr("%1 cannot be read to combine your changes with it: %2. %3").arg(name, stored.error(), kept),
                 QMessageBox::Ok);
        }
        return false;
    }
    if (stored->snapshot.revision == snapshot_.revision) {  // nobody stored it meanwhile: nothing to combine
        stored_bar_->hide();
        return true;
    }
    // The three versions as rows, parsed from their texts only now: as loaded, as stored now, and the user's.
    const VendorStore::VendorTables theirs = stored->texts.Tables();
    const VendorStore::VendorTables mine = VendorTexts{std::move(read->facilities), std::move(read->addresses),
                                                       std::move(read->contacts), HostTable::Form::kReadBack}
                                               .Tables();
    auto merge = MergeVendor(merge_base_.Tables(mine), theirs, mine);
    if (!merge) {
        ask_(QMessageBox::Critical,
             tr("Your changes to %1 cannot be combined with what is stored: %2. %3").arg(name, merge.error(), kept),
             QMessageBox::Ok);
        return false;
    }
    const QString by = stored->snapshot.last_stored_by.isEmpty() ? tr("someone else") : stored->snapshot.last_stored_by;
    const QString when = WhenStored(stored->snapshot.last_stored);
    const QString stored_words = refused ? tr("%1 was stored by %2 %3 since you opened it, so your Store was not made.")
                                         : tr("%1 was stored by %2 %3 while you were changing it.");
    if (!merge->conflicts.isEmpty() && !choose_merge_(*merge, by, when)) {
        stored_bar_->ShowStored(
            stored_words.arg(name, by, when) + QLatin1Char(' ') +
            tr("Your changes are not stored. Review combines their changes with yours; Reload shows "
               "theirs."));
        return false;
    }
    const VendorStore::VendorTables combined = merge->Combined();
    // Every value came from the database or from the control, so none holds a separator.
    VendorTexts combined_texts{HandedInText(combined.facilities, separators_),
                               HandedInText(combined.addresses, separators_),
                               HandedInText(combined.contacts, separators_)};
    const auto handed = HandOverVendor(*control_, VendorToHand{stored->snapshot, std::move(combined_texts), QString()},
                                       name, may_write_);
    if (!handed) {
        panel_->LogError(handed.error());
        ask_(QMessageBox::Critical, tr("%1. %2").arg(handed.error(), kept), QMessageBox::Ok);
        return false;
    }
    TakeVendor(stored->snapshot, *handed);
    // The next Store compares the facilities the combined rows differ from the stored ones in, and a later merge
    // starts from those facilities' rows as stored now.
    touched_ = Differing(combined, theirs);
    merge_base_.KeepFrom(theirs, touched_);
    unstored_ = !touched_.Empty();
    // The facility the user was on, under its new key if it came back after someone deleted it.
    ScreenPlace again = place;
    const QString facility = QString::fromStdString(place.facility);
    for (const QStringList& row : combined.facilities.rows) {
        if (row[0] == RestoredKey(facility)) again.facility = row[0].toStdString();
    }
    ReturnTo(again);
    panel_->LogNotification(tr("vendor %1: combined with revision %2, %3 of theirs and %4 of yours by themselves, "
                               "%5 chosen")
                                .arg(vendor)
                                .arg(stored->snapshot.revision)
                                .arg(merge->taken_from_theirs)
                                .arg(merge->kept_from_mine)
                                .arg(merge->conflicts.size()));
    if (unstored_) {
        stored_bar_->ShowCombined(stored_words.arg(name, by, when) + QLatin1Char(' ') +
                                  tr("Their changes and yours are now combined on the screen, not yet stored: Store "
                                     "stores them."));
    }
    UpdateStatus();
    return true;
}

bool DemoWindow::ShowHistory() {
    if (IsBusy()) return false;
    const Pelmora& control = control_->control();
    if (!control.SelectedFacilityItem()) {
        ask_(QMessageBox::Information, tr("Select a facility in the list to see its history."), QMessageBox::Ok);
        return false;
    }
    const QString facility = QString::fromStdString(control.SelectedFacilityID());
    const QString title = tr("%1 (%2)").arg(QString::fromStdString(control.SelectedFacilityItem()->Text()), facility);
    if (!IsStoredNumber(facility)) {
        ask_(QMessageBox::Information, tr("%1 is not stored yet: its history begins with its first Store.").arg(title),
             QMessageBox::Ok);
        return false;
    }
    const auto history =
        RunBusy<QList<FieldChange>>(tr("Reading the history of %1").arg(title),
                                    [facility](FacilityStore& store, const auto&) { return store.History(facility); });
    if (!history) {
        ask_(QMessageBox::Critical, tr("The history of %1 cannot be read: %2.").arg(title, history.error()),
             QMessageBox::Ok);
        return false;
    }
    // Beside the window, not over it: the user may keep it open while working.
    auto* view = new HistoryView(title, *history, lookups_, this);
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->show();
    return true;
}

}  // namespace pelmora::demo
