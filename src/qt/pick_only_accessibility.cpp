#include <pelmora/qt/pick_only_accessibility.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace pelmora::qt {
namespace {

class PickedText : public QAccessibleWidget {
public:
    explicit PickedText(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name || kind == QAccessible::Value) return static_cast<QLineEdit*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.editable = false;
        return state;
    }
};

}  // namespace

void MarkPickOnly(QComboBox& combo) {
    QLineEdit* edit = combo.lineEdit();
    if (edit == nullptr) return;
    // Registered for the line edit, the interface is the one every query finds (Qt's accessibility cache answers
    // before any factory); the cache deletes it with the line edit.
    QAccessible::registerAccessibleInterface(new PickedText(edit));
}

}  // namespace pelmora::qt
