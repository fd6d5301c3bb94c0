#pragma once
// The room charging templates: a tree of meter types, their templates and the templates'
// variables (the final result marked). New templates, new and changed variables and deletes
// are reached from its buttons; the tree is read again after every change.
#include <QDialog>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CRoomCFDlg_MetA : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 23705,
        IDC_TREE = 23720,
        IDC_BUTTON_ADD = 23721,
        IDC_BUTTON_EDIT = 23722,
        IDC_BUTTON_DELETE = 23723
    };
    // What an item of the tree stands for; its record id is the item's data.
    enum Level { MeterTypeLevel = 0, TemplateLevel = 1, VariableLevel = 2 };
    static constexpr int kIdRole = Qt::UserRole;
    static constexpr int kLevelRole = Qt::UserRole + 1;

    explicit CRoomCFDlg_MetA(QWidget* pParent = nullptr);
    ~CRoomCFDlg_MetA() override;

    int DoModal();
    void OnButtonAdd();
    void OnButtonEdit();
    void OnButtonDelete();

    QTreeWidget* Tree() const { return m_pTree; }
    // The item of a record of a level; null when the tree has none.
    QTreeWidgetItem* FindItem(Level level, long nID) const;

private:
    // Fills the tree; selects the item of (level, id), else the first template.
    void LoadTree(Level level = TemplateLevel, long nID = -1);
    long SelectedMeterType() const;

    QTreeWidget* m_pTree;
};
