/*
 * Puts a field's copied bytes on the Qt clipboard as decoded text, and returns the original bytes
 * when a paste finds that same text still there.
 */
#include <pelmora/qt/system_clipboard.h>

#include <QClipboard>
#include <QGuiApplication>

#include <pelmora/qt/shown_text.h>

namespace pelmora::qt {
namespace {

class QtClipboard : public ui::Clipboard {
public:
    std::string Text() const override {
        const QString text = QGuiApplication::clipboard()->text();
        // Before the first copy copied_ is null, so the clipboard's own text, encoded as UTF-8, is
        // returned.
        if (!copied_.isNull() && text == copied_) return copied_bytes_;
        return text.toStdString();
    }

    void SetText(const std::string& text) override {
        copied_bytes_ = text;
        copied_ = DecodedText(text);
        QGuiApplication::clipboard()->setText(copied_);
    }

private:
    std::string copied_bytes_;
    QString copied_;
};

}  // namespace

ui::Clipboard& SystemClipboard() {
    static QtClipboard clipboard;
    return clipboard;
}

}  // namespace pelmora::qt
