/*
 * Shows the control's message boxes as application-modal QMessageBoxes and tracks whether one is
 * open. QtMessageBoxes::Show maps a style to an icon and buttons, runs the box's own event loop,
 * and turns the button pressed into the control's answer code. OpenBoxWatch wraps any MessageBoxes
 * and counts boxes open across each Show.
 */
#include <pelmora/qt/qt_message_boxes.h>

#include <QApplication>
#include <QMessageBox>

namespace pelmora::qt {
namespace {

// The explicit length is needed because a string_view need not end in a null.
QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

int QtMessageBoxes::Show(std::string_view text, int style, std::string_view title) {
    const bool question = IsQuestion(style);
    const QMessageBox::Icon icon = question                ? QMessageBox::Question
                                   : style == kExclamation ? QMessageBox::Warning
                                                           : QMessageBox::Information;
    const QString caption = title.empty() ? QApplication::applicationDisplayName() : FromUtf8(title);
    QMessageBox box(icon, caption, FromUtf8(text), question ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok,
                    parent_);
    box.setObjectName(QStringLiteral("PelmoraMessageBox"));
    // Messages name fields by captions the host may supply (the state verbiage): never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    if (question) {
        box.setDefaultButton(style == kYesNoQuestionNoDefault ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    }
    const int answer = box.exec();
    // The exec result is ignored for OK boxes, so closing one by any means answers OK.
    if (!question) return kOk;
    return answer == QMessageBox::Yes ? kYes : kNo;
}

int OpenBoxWatch::Show(std::string_view text, int style, std::string_view title) {
    ++open_;
    // The destructor lowers the count even if Show throws; a box opened from inside another's
    // modal loop raises it above one.
    struct Closed {
        int& open;
        ~Closed() { --open; }
    } closed{open_};
    return boxes_.Show(text, style, title);
}

}  // namespace pelmora::qt
