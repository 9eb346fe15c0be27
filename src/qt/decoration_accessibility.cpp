/*
 * Hides widgets marked as decoration from the accessibility tree of a container. MarkDecoration
 * sets a dynamic property and IsDecoration reads it back. LeaveDecorationsOut registers a
 * replacement interface for the container. That interface lists the container's child widgets
 * except windows and marked ones, and builds the list again on every query, so marks and children
 * added later are seen. A group box is reported as a grouping and, when it has a title, as
 * labelling each listed child.
 */
#include <pelmora/qt/decoration_accessibility.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QList>
#include <QVariant>

namespace pelmora::qt {
namespace {

// Dynamic property name; a widget that was never marked reads false.
constexpr char kDecorationProperty[] = "pelmoraDecoration";

class DecorationFreeContainer : public QAccessibleWidget {
public:
    explicit DecorationFreeContainer(QWidget* container)
        : QAccessibleWidget(container, qobject_cast<QGroupBox*>(container) != nullptr ? QAccessible::Grouping
                                                                                      : QAccessible::Border) {}

    int childCount() const override { return static_cast<int>(Children().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = Children();
        // Indexes refer to the filtered list, the same list that indexOfChild searches, so the two
        // calls agree.
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index))
                                                     : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        // A null interface, or one that is not a widget, has no place in the list and gets -1.
        if (child == nullptr || child->object() == nullptr || !child->object()->isWidgetType()) return -1;
        return static_cast<int>(Children().indexOf(static_cast<QWidget*>(child->object())));
    }

    // A captioned group labels what it holds, as Qt's own group box interface says.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found = QAccessibleWidget::relations(match);
        const auto* group = qobject_cast<const QGroupBox*>(widget());
        // Relations from the base class are kept. Labelled pairs are added only when the match
        // asks for Labelled and the group has a non-empty title.
        if ((match & QAccessible::Labelled) && group != nullptr && !group->title().isEmpty()) {
            for (QWidget* child : Children()) {
                if (QAccessibleInterface* labelled = QAccessible::queryAccessibleInterface(child)) {
                    found.append({labelled, QAccessible::Labelled});
                }
            }
        }
        return found;
    }

private:
    QList<QWidget*> Children() const {
        QList<QWidget*> children;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            // Child windows are left out because they are separate top-level windows, not content
            // of the container.
            if (child != nullptr && !child->isWindow() && !IsDecoration(*child)) children.append(child);
        }
        return children;
    }
};

}  // namespace

void MarkDecoration(QWidget& widget) { widget.setProperty(kDecorationProperty, true); }

bool IsDecoration(const QWidget& widget) { return widget.property(kDecorationProperty).toBool(); }

void LeaveDecorationsOut(QWidget& container) {
    // Registered for the container, the interface is the one every query finds (Qt's accessibility cache answers
    // before any factory); the cache deletes it with the container.
    QAccessible::registerAccessibleInterface(new DecorationFreeContainer(&container));
}

}  // namespace pelmora::qt
