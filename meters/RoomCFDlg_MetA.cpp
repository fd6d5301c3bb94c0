/*
 * Shows the charging templates as a three-level tree and turns the selected item into an add, edit
 * or delete. Tree items carry their record id and level under two data roles, and the button
 * handlers decide from these what to act on. After a stored change the tree is not patched but
 * rebuilt by LoadTree, which then selects an item by level and id; item pointers taken earlier are
 * dead after that call. DoModal does the first load, so a dialog opened by exec alone would show
 * an empty tree.
 */
#include "meters/RoomCFDlg_MetA.h"

#include "estate/editors/EstateRecord.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "meters/CFDetAeDlg.h"
#include "meters/MeterReads.h"
#include "meters/RoomCFAeDlg_MetA.h"
#include "outside/database/MeterCFDetTable.h"
#include "outside/database/MeterRoomCFTable.h"
#include "platform/MessageBox.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QTreeWidgetItem* NewItem(const QString& text, CRoomCFDlg_MetA::Level level, long nID) {
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, CRoomCFDlg_MetA::kIdRole, static_cast<int>(nID));
    item->setData(0, CRoomCFDlg_MetA::kLevelRole, static_cast<int>(level));
    return item;
}

// Gives -1 for no item, which equals none of the Level values, so the handlers need no separate
// null check.
int LevelOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, CRoomCFDlg_MetA::kLevelRole).toInt() : -1;
}

long IdOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, CRoomCFDlg_MetA::kIdRole).toInt() : -1;
}

QPushButton* NewButton(const QString& text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default; without this, Enter pressed in the tree could
    // trigger one of them.
    button->setAutoDefault(false);
    return button;
}

} // namespace

CRoomCFDlg_MetA::CRoomCFDlg_MetA(QWidget* pParent) : QDialog(pParent), m_pTree(new QTreeWidget) {
    setWindowTitle(QStringLiteral("计费模板"));
    m_pTree->setHeaderHidden(true);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pTree, 1);
    auto* buttons = new QVBoxLayout;
    QPushButton* add = NewButton(QStringLiteral("新建计费模板"), "add");
    QPushButton* edit = NewButton(QStringLiteral("编辑"), "edit");
    QPushButton* remove = NewButton(QStringLiteral("删除"), "delete");
    QPushButton* close = NewButton(QStringLiteral("关闭"), "close");
    for (QPushButton* button : {add, edit, remove})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &CRoomCFDlg_MetA::OnButtonAdd);
    connect(edit, &QPushButton::clicked, this, &CRoomCFDlg_MetA::OnButtonEdit);
    connect(remove, &QPushButton::clicked, this, &CRoomCFDlg_MetA::OnButtonDelete);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 360);
}

CRoomCFDlg_MetA::~CRoomCFDlg_MetA() = default;

// The result is IDCANCEL however the dialog closes, because changes are stored while it is open
// and there is nothing left to confirm.
int CRoomCFDlg_MetA::DoModal() {
    LoadTree();
    exec();
    return platform::IDCANCEL;
}

// Works in two passes: templates first, noted by id in a hash, then the variables, which look up
// their template there. A meter type without templates gets no item, since the roots come from the
// template rows.
void CRoomCFDlg_MetA::LoadTree(Level level, long nID) {
    m_pTree->clear();
    QHash<long, QTreeWidgetItem*> templates;
    QTreeWidgetItem* root = nullptr;
    long rootType = 0;
    // The order by type puts templates of one type next to each other, which the grouping below
    // relies on. The left join keeps a template whose meter type row is gone; its root then has no
    // type name to show.
    WalkSharedQuery(QStringLiteral("SELECT MeterRoomCF.*, MeterType.sName AS sTypeName FROM "
                                   "MeterRoomCF LEFT JOIN MeterType ON "
                                   "MeterRoomCF.nMeterTypeID=MeterType.nID ORDER BY MeterType.nID"),
                    [&](const db::RecordsetPtr& rs) {
                        const long type = rs->GetCollect("nMeterTypeID").ToInt32();
                        // A new root starts when the type differs from the row before: types 1, 1,
                        // 2 give two roots. The null test covers the first row, whatever its type.
                        if (!root || type != rootType) {
                            root = NewItem(GetCollectStr(rs, "sTypeName"), MeterTypeLevel, type);
                            m_pTree->addTopLevelItem(root);
                            rootType = type;
                        }
                        const long id = rs->GetCollect("nID").ToInt32();
                        QTreeWidgetItem* item =
                            NewItem(GetCollectStr(rs, "sName"), TemplateLevel, id);
                        root->addChild(item);
                        templates.insert(id, item);
                    });
    WalkSharedQuery(QStringLiteral("SELECT * FROM MeterRoomCFDet ORDER BY nCFID, nID"),
                    [&](const db::RecordsetPtr& rs) {
                        // value() gives null for an id not in the hash, so a variable without a
                        // listed template is left out.
                        QTreeWidgetItem* owner = templates.value(rs->GetCollect("nCFID").ToInt32());
                        if (!owner)
                            return;
                        QString text = GetCollectStr(rs, "sName");
                        if (rs->GetCollect("bTarget").ToBool())
                            text += QStringLiteral("（最终计算结果）");
                        owner->addChild(
                            NewItem(text, VariableLevel, rs->GetCollect("nID").ToInt32()));
                    });
    m_pTree->expandAll();
    QTreeWidgetItem* select = FindItem(level, nID);
    // A root is created together with its first template, so child(0) exists whenever there is a
    // root.
    if (!select && m_pTree->topLevelItemCount() > 0)
        select = m_pTree->topLevelItem(0)->child(0);
    if (select)
        m_pTree->setCurrentItem(select);
}

QTreeWidgetItem* CRoomCFDlg_MetA::FindItem(Level level, long nID) const {
    // Ids come from three tables and may coincide, so the level has to match as well: type 1 and
    // template 1 are different items.
    for (QTreeWidgetItemIterator it(m_pTree); *it; ++it)
        if (LevelOf(*it) == level && IdOf(*it) == nID)
            return *it;
    return nullptr;
}

// Climbs from the selected item to its root, so a selected template or variable also yields its
// meter type; -1 when nothing is selected.
long CRoomCFDlg_MetA::SelectedMeterType() const {
    QTreeWidgetItem* item = m_pTree->currentItem();
    while (item && LevelOf(item) != MeterTypeLevel)
        item = item->parent();
    return item ? IdOf(item) : -1;
}

void CRoomCFDlg_MetA::OnButtonAdd() {
    CRoomCFAeDlg_MetA dialog(this);
    dialog.m_nMeterTypeID = SelectedMeterType();
    if (dialog.DoModal() == platform::IDOK)
        LoadTree(TemplateLevel, dialog.m_nID);
}

void CRoomCFDlg_MetA::OnButtonEdit() {
    QTreeWidgetItem* item = m_pTree->currentItem();
    const int level = LevelOf(item);
    if (level != TemplateLevel && level != VariableLevel) {
        platform::MessageBox(this, QStringLiteral("请选择计费模板（新建变量）或变量（修改）。"));
        return;
    }
    CRoomCFDetAeDlg_MetA editor(this);
    // A selected template opens the editor for a new variable (m_nID -1) under that template. A
    // selected variable opens itself, with the template id taken from its parent item.
    editor.m_nCFID = IdOf(level == VariableLevel ? item->parent() : item);
    editor.m_nID = level == VariableLevel ? IdOf(item) : -1;
    editor.DoModal();
    // Reloads only if the editor stored something, and selects the variable whose id the editor
    // holds at the end.
    if (editor.IsSavedDataChange())
        LoadTree(VariableLevel, editor.m_nID);
}

void CRoomCFDlg_MetA::OnButtonDelete() {
    QTreeWidgetItem* item = m_pTree->currentItem();
    const int level = LevelOf(item);
    if (level != TemplateLevel && level != VariableLevel) {
        platform::MessageBox(this, QStringLiteral("请选择需要删除的计费模板或变量。"));
        return;
    }
    if (platform::MessageBox(this, QStringLiteral("是否删除选择的数据？"), QString(),
                             platform::MsgIcon::Question,
                             platform::MsgButtons::YesNo) != platform::IDYES)
        return;
    db::ConnectionPtr& connection = ZTGetVariant().m_pConnection;
    const long id = IdOf(item);
    QString error;
    // The error text is copied out inside the lambda because the table object ends with it, while
    // the message is shown afterwards.
    const bool done = OrFatal([&] {
        if (level == VariableLevel) {
            CMeterRoomCFDetTable table(connection);
            const bool ok = table.Delete(id) != 0;
            error = table.GetError();
            return ok;
        }
        CMeterRoomCFTable table(connection);
        const bool ok = table.Delete(id) != 0;
        error = table.GetError();
        return ok;
    });
    if (!done) {
        if (!error.isEmpty()) // empty: another user was writing, as the user has been told
            platform::MessageBox(this, error);
        return;
    }
    // What stood under the deleted item keeps the selection nearby: its template or type.
    QTreeWidgetItem* parent = item->parent();
    // The parent's level and id are read before the reload destroys the items. If the last
    // template of a type was deleted, its root is gone too, and the selection falls back to the
    // first template.
    LoadTree(static_cast<Level>(LevelOf(parent)), IdOf(parent));
}
