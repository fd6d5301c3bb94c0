#pragma once
// A grade-coded table shown as a tree: the root row at the top, every other row under the row
// whose grade code is its own without the last step, each item reading "code - name".
// Trees are grouped by a match type: a writer that adds, renames or deletes a row calls the
// Match operations and every live tree of the group follows without reloading.
#include "foundation/core/TreeCtrl.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QSet>
#include <QString>

struct GradeItemData {
    long nID = -1;
    QString strCode; // the row's sCode (empty on the root)
    QString strName; // the row's sName (empty on the root)
};

class CGradeDbTreeCtrl : public CTreeCtrl {
    Q_OBJECT
public:
    // The tree belongs to the group of its match type from construction to destruction.
    explicit CGradeDbTreeCtrl(const QString& matchType, QWidget* parent = nullptr);
    ~CGradeDbTreeCtrl() override;

    QString m_strTable; // set by the owner before CreateTree
    QString m_strIDField = QStringLiteral("nID");
    QString m_strNameField = QStringLiteral("sName");
    QString m_strCodeField = QStringLiteral("sCode");
    QString m_strGradeField = QStringLiteral("sGrade");
    db::ConnectionPtr m_pConnection; // set by the owner before CreateTree
    db::RecordsetPtr m_pRecordset;   // set by the owner before CreateTree
    QString m_strRootText;           // the root item's text when not empty
    const QString m_strMatchType;

    // Fills the tree once: the root row (grade '') expanded, with every row below it. A table
    // without a root row gives an empty tree. A database error ends the process after its
    // message.
    void CreateTree();
    // Inserts items for every descendant row of the item's record below it (items already
    // there stay; a second call shows them twice). Within a level, rows follow sCode.
    void CreateItemChildsFromDb(QTreeWidgetItem* item);
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, long id, const QString& name,
                             const QString& code);
    // Deletes the item with its descendants and their records; 0 for no item.
    int DeleteItem(QTreeWidgetItem* item);
    // Depth first from the root, the root included; null when no item has the id.
    QTreeWidgetItem* FindItemByID(long id) const;
    long GetItemID(QTreeWidgetItem* item) const; // -1 for no item
    QString GetItemName(QTreeWidgetItem* item) const;
    QString GetItemCode(QTreeWidgetItem* item) const;

    // Applied to every live tree of this tree's match type (this one included); a tree
    // without the item named is left alone.
    void Match_AddItem(long parentID, long id, const QString& name, const QString& code);
    void Match_SetItemText(long id, const QString& name, const QString& code);
    void Match_DeleteItem(long id);
    void Match_CreateItemChildsFromDb(long id);
    // Match_AddItem for callers that hold no tree.
    static void static_Match_AddItem(const QString& matchType, long parentID, long id,
                                     const QString& name, const QString& code);

private:
    static void _Match_SetItemText(const QString& matchType, long id, const QString& name,
                                   const QString& code);
    static void _Match_DeleteItem(const QString& matchType, long id);
    static void _Match_CreateItemChildsFromDb(const QString& matchType, long id);
    // The live trees of a group, as a copy (an operation may end a tree's life); empty when
    // the group has none.
    static QList<CGradeDbTreeCtrl*> FindMatch(const QString& matchType);
    template <class Op> static void ForEachMatch(const QString& matchType, Op op);
    static bool IsLive(const QString& matchType, CGradeDbTreeCtrl* tree);

    QTreeWidgetItem* NewItem(long id, const QString& name, const QString& code) const;
    void OpenRs(const QString& sql);
    void LoadChildren(QTreeWidgetItem* item);
};
