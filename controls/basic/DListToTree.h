#pragma once
// A list box that shows a tree: the host builds DListToTreeItem nodes, the list shows the visible
// ones one per row, indented by depth, with dotted tree lines and plus/minus boxes. The user
// expands and collapses nodes with the mouse or the Left and Right keys.
#include "platform/Colour.h"

#include <QListWidget>
#include <QString>
#include <QVector>
#include <memory>
#include <vector>

class DListToTreeItem {
public:
    bool m_bExpanded = false;
    QString m_strText;
    quintptr m_dwData = 0;
    std::vector<std::unique_ptr<DListToTreeItem>> m_children;
    DListToTreeItem* m_pParent = nullptr;
    short m_nLevel = 0;
};

class IListToTree {
public:
    virtual ~IListToTree() = default;
    virtual void On_ListToTree_DblClk(int nCtrlID) { (void)nCtrlID; }
};

class DListToTree : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kIndent = 17;
    static constexpr COLORREF kLineColour = RGB(132, 130, 132);

    explicit DListToTree(QWidget* parent = nullptr);
    ~DListToTree() override;

    void SetDlgCtrlID(int nID) { m_nID = nID; }
    int GetDlgCtrlID() const { return m_nID; }

    DListToTreeItem* InsertItem(const QString& text, quintptr data, DListToTreeItem* pParent,
                                DListToTreeItem* pBefore);
    DListToTreeItem* GetRootItem() const { return m_root.get(); }
    // Shows one row per top-level node on the empty list.
    void Begin();
    // Expands or collapses the node shown at row nRow; on return after expanding, nRow is the
    // row of the last row inserted.
    void Expand(DListToTreeItem* pItem, int& nRow, bool bExpand);
    // Expands the whole tree, whatever is expanded already.
    void ExpandAll();
    void AddBackColor(COLORREF clrBack) { m_backColours.append(clrBack); }
    quintptr GetTreeItemData(int nRow) const;
    void SetInterface(IListToTree* pInterface) { m_pInterface = pInterface; }

    // The node a row shows, or null.
    DListToTreeItem* NodeAt(int row) const;
    // Paints one row (the delegate calls it).
    void DrawRow(QPainter& painter, const QRect& rect, int row, bool selected) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void InsertRow(int row, DListToTreeItem* node);
    int LevelAt(int row) const;

    IListToTree* m_pInterface = nullptr;
    QVector<COLORREF> m_backColours;
    std::unique_ptr<DListToTreeItem> m_root;
    int m_nID = 0;
};
