#pragma once
// An estate page with the house tree beside its grid: the selected node picks the list query.
// The root is selected once the tree is filled, so the page lists everything from the start.
#include "estate/lists/EstatePageDialog.h"
#include "foundation/core/DerurTreeCtrl.h"

class CEstateTreePage : public CEstatePageDialog {
    Q_OBJECT
public:
    enum { IDC_TREE = 22001 };

    CEstateTreePage(int nIDTemplate, QWidget* pParent, int nPageType,
                    std::vector<EstateColumn> columns, bool bBuildings);
    ~CEstateTreePage() override;

    void UpdateGrid(long nSelID) override;
    // TVN_SELCHANGED of the tree.
    void OnSelchangedTree();

    // The list query of a node (type 0 root, 1 district, 3 building); false leaves it as it is.
    virtual bool QueryOfNode(short nType, long nID, QString& sql) const = 0;

    // The selected node: id and type (-1 and 0 when none), and its item.
    QTreeWidgetItem* SelectedNode(long& nID, short& nType) const;
    // "(" text ")" after a page's title: the node's own text, for a building its district's
    // text and its own joined by ".".
    QString NodeTitle() const;

    CDerurTreeCtrl m_tree;
    QString m_strSQL;

protected:
    bool OnInitDialog() override;

private:
    bool m_bBuildings;
};
