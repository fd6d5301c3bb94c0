#pragma once
// The tree control of the foundation's dialogs: one column without a header, lines and
// buttons at the root, one selected item at most. SelChanged is its selection-changed
// notification (the user's click or key, or SelectItem); the selected item is the one that
// is selected, not merely the one that has the caret.
#include <QTreeWidget>

class CTreeCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CTreeCtrl(QWidget* parent = nullptr);

    QTreeWidgetItem* GetRootItem() const { return topLevelItem(0); }
    QTreeWidgetItem* GetSelectedItem() const;
    // Selects the item (null: none) and makes it the caret item.
    void SelectItem(QTreeWidgetItem* item);
    // Shows the selection as strongly while another control has the focus.
    void ShowSelectionAlways();

signals:
    void SelChanged(QTreeWidgetItem* selected);
};

// An item that owns its record: the record goes with the item. Each tree gives its record
// type its own item type number.
template <class Record, int Kind> class CRecordTreeItem : public QTreeWidgetItem {
public:
    static constexpr int kType = QTreeWidgetItem::UserType + Kind;
    CRecordTreeItem(const QString& text, Record record)
        : QTreeWidgetItem(QStringList{text}, kType), m_record(std::move(record)) {}
    Record& Data() { return m_record; }
    // The record of an item of this kind; null for another item or none.
    static Record* Of(QTreeWidgetItem* item) {
        return item && item->type() == kType ? &static_cast<CRecordTreeItem*>(item)->m_record
                                             : nullptr;
    }

private:
    Record m_record;
};
