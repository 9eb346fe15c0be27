#pragma once
// HistoryView: a facility's history, the newest first: when each change was stored, who stored it, the field (its
// address's and contacts' fields named as such), the value before and after. A row a Store added shows "(added)"
// before its values. Values are shown as the screen shows them (a type or country by its name), whole, with line
// breaks kept; a long one wraps in its cell, and its tooltip holds it too.

#include <QDialog>
#include <QList>

#include "store_history.h"

class QTableWidget;

namespace pelmora::demo {

struct Lookups;

class HistoryView : public QDialog {
    Q_OBJECT

public:
    HistoryView(const QString& facility_title, const QList<FieldChange>& changes, const Lookups& lookups,
                QWidget* parent = nullptr);

    QTableWidget& table() { return *table_; }

private:
    QTableWidget* table_ = nullptr;
};

}  // namespace pelmora::demo
