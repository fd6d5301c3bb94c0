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
