#include "foundation/core/GradeDbTreeCtrl.h"

#include "foundation/core/ComErrorMessage.h"
#include "foundation/core/FieldHelpers.h"

#include <QHash>

namespace {

using GradeTreeItem = CRecordTreeItem<GradeItemData, 2>;

QString ItemText(const QString& code, const QString& name) {
    return QStringLiteral("%1 - %2").arg(code, name);
}

// The registry of live trees by match type. Built on first use and never destroyed, so that a
// tree that outlives the statics of the library can still leave it.
QHash<QString, QSet<CGradeDbTreeCtrl*>>& MatchRegistry() {
    static auto* registry = new QHash<QString, QSet<CGradeDbTreeCtrl*>>;
    return *registry;
}

QTreeWidgetItem* FindFrom(QTreeWidgetItem* item, long id) {
    GradeItemData* g = GradeTreeItem::Of(item);
    if (g && g->nID == id)
        return item;
    for (int i = 0; i < item->childCount(); ++i)
        if (QTreeWidgetItem* found = FindFrom(item->child(i), id))
            return found;
    return nullptr;
}

} // namespace

CGradeDbTreeCtrl::CGradeDbTreeCtrl(const QString& matchType, QWidget* parent)
    : CTreeCtrl(parent), m_strMatchType(matchType) {
    MatchRegistry()[m_strMatchType].insert(this);
}

CGradeDbTreeCtrl::~CGradeDbTreeCtrl() {
    auto& registry = MatchRegistry();
    auto it = registry.find(m_strMatchType);
    if (it != registry.end()) {
        it->remove(this);
        if (it->isEmpty())
            registry.erase(it);
    }
    m_pRecordset.Release();
    m_pConnection.Release();
}

void CGradeDbTreeCtrl::OpenRs(const QString& sql) {
    m_pRecordset->Open(sql, m_pConnection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
}

QTreeWidgetItem* CGradeDbTreeCtrl::NewItem(long id, const QString& name,
                                           const QString& code) const {
    return new GradeTreeItem(ItemText(code, name), {id, code, name});
}

void CGradeDbTreeCtrl::CreateTree() {
    try {
        OpenRs(QStringLiteral("SELECT * FROM [%1] WHERE %2=''").arg(m_strTable, m_strGradeField));
        if (m_pRecordset->adoEOF) {
            m_pRecordset->Close();
            return;
        }
        const long id = m_pRecordset->GetCollect(m_strIDField).ToInt32();
        QString text = m_strRootText;
        if (text.isEmpty())
            text = m_pRecordset->GetCollect(m_strNameField).ToString();
        m_pRecordset->Close();
        auto* root = new GradeTreeItem(text, {id, QString(), QString()});
        addTopLevelItem(root);
        LoadChildren(root);
        root->setExpanded(true);
    } catch (const db::ComError& error) {
        FatalComError(error);
    }
}

void CGradeDbTreeCtrl::CreateItemChildsFromDb(QTreeWidgetItem* item) {
    try {
        LoadChildren(item);
    } catch (const db::ComError& error) {
        FatalComError(error);
    }
}

void CGradeDbTreeCtrl::LoadChildren(QTreeWidgetItem* item) {
    GradeItemData* top = GradeTreeItem::Of(item);
    if (!top)
        return;
    db::Recordset& rs = *m_pRecordset;
    OpenRs(QStringLiteral("SELECT * FROM [%1] WHERE %2=%3")
               .arg(m_strTable, m_strIDField)
               .arg(top->nID));
    if (rs.adoEOF) {
        rs.Close();
        return;
    }
    const QString grade = rs.GetCollect("sGrade").ToString();
    rs.Close();

    QHash<QString, QTreeWidgetItem*> byGrade{{grade, item}};
    OpenRs(QStringLiteral("SELECT * FROM [%1] WHERE %2 LIKE '%3_%' ORDER BY LEN(%2),%4")
               .arg(m_strTable, m_strGradeField, SQLQuoteStr(grade), m_strCodeField));
    try {
        const QByteArray nameField = m_strNameField.toUtf8();
        const QByteArray codeField = m_strCodeField.toUtf8();
        for (; !rs.adoEOF; rs.MoveNext()) {
            const QString rowGrade = rs.GetCollect("sGrade").ToString();
            QTreeWidgetItem* parent = byGrade.value(rowGrade.left(rowGrade.size() - 2));
            if (!parent)
                continue; // its parent row is missing: the row and its subtree stay out
            const long id = rs.GetCollect(m_strIDField).ToInt32();
            QTreeWidgetItem* child = NewItem(id, GetCollectStr(m_pRecordset, nameField.constData()),
                                             GetCollectStr(m_pRecordset, codeField.constData()));
            parent->addChild(child);
            byGrade.insert(rowGrade, child);
        }
    } catch (...) {
        rs.Close();
        throw;
    }
    rs.Close();
}

QTreeWidgetItem* CGradeDbTreeCtrl::AddItem(QTreeWidgetItem* parent, long id, const QString& name,
                                           const QString& code) {
    QTreeWidgetItem* item = NewItem(id, name, code);
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    return item;
}

int CGradeDbTreeCtrl::DeleteItem(QTreeWidgetItem* item) {
    if (!item || item->treeWidget() != this)
        return 0;
    delete item; // its children and every record go with it
    return 1;
}

QTreeWidgetItem* CGradeDbTreeCtrl::FindItemByID(long id) const {
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (QTreeWidgetItem* found = FindFrom(topLevelItem(i), id))
            return found;
    return nullptr;
}

long CGradeDbTreeCtrl::GetItemID(QTreeWidgetItem* item) const {
    GradeItemData* g = GradeTreeItem::Of(item);
    return g ? g->nID : -1;
}

QString CGradeDbTreeCtrl::GetItemName(QTreeWidgetItem* item) const {
    GradeItemData* g = GradeTreeItem::Of(item);
    return g ? g->strName : QString();
}

QString CGradeDbTreeCtrl::GetItemCode(QTreeWidgetItem* item) const {
    GradeItemData* g = GradeTreeItem::Of(item);
    return g ? g->strCode : QString();
}

QList<CGradeDbTreeCtrl*> CGradeDbTreeCtrl::FindMatch(const QString& matchType) {
    return MatchRegistry().value(matchType).values();
}

bool CGradeDbTreeCtrl::IsLive(const QString& matchType, CGradeDbTreeCtrl* tree) {
    auto it = MatchRegistry().constFind(matchType);
    return it != MatchRegistry().constEnd() && it->contains(tree);
}

template <class Op> void CGradeDbTreeCtrl::ForEachMatch(const QString& matchType, Op op) {
    for (CGradeDbTreeCtrl* tree : FindMatch(matchType))
        if (IsLive(matchType, tree))
            op(*tree);
}

void CGradeDbTreeCtrl::Match_AddItem(long parentID, long id, const QString& name,
                                     const QString& code) {
    static_Match_AddItem(m_strMatchType, parentID, id, name, code);
}

void CGradeDbTreeCtrl::static_Match_AddItem(const QString& matchType, long parentID, long id,
                                            const QString& name, const QString& code) {
    ForEachMatch(matchType, [&](CGradeDbTreeCtrl& tree) {
        if (QTreeWidgetItem* parent = tree.FindItemByID(parentID))
            tree.AddItem(parent, id, name, code);
    });
}

void CGradeDbTreeCtrl::Match_SetItemText(long id, const QString& name, const QString& code) {
    _Match_SetItemText(m_strMatchType, id, name, code);
}

void CGradeDbTreeCtrl::_Match_SetItemText(const QString& matchType, long id, const QString& name,
                                          const QString& code) {
    ForEachMatch(matchType, [&](CGradeDbTreeCtrl& tree) {
        QTreeWidgetItem* item = tree.FindItemByID(id);
        if (GradeItemData* data = GradeTreeItem::Of(item)) {
            item->setText(0, ItemText(code, name));
            data->strCode = code;
            data->strName = name;
        }
    });
}

void CGradeDbTreeCtrl::Match_DeleteItem(long id) {
    _Match_DeleteItem(m_strMatchType, id);
}

void CGradeDbTreeCtrl::_Match_DeleteItem(const QString& matchType, long id) {
    ForEachMatch(matchType,
                 [&](CGradeDbTreeCtrl& tree) { tree.DeleteItem(tree.FindItemByID(id)); });
}

void CGradeDbTreeCtrl::Match_CreateItemChildsFromDb(long id) {
    _Match_CreateItemChildsFromDb(m_strMatchType, id);
}

void CGradeDbTreeCtrl::_Match_CreateItemChildsFromDb(const QString& matchType, long id) {
    ForEachMatch(matchType, [&](CGradeDbTreeCtrl& tree) {
        if (QTreeWidgetItem* item = tree.FindItemByID(id))
            tree.CreateItemChildsFromDb(item);
    });
}
