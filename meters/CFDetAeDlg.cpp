/*
 * Edits one variable of a charging template: its name, its expression and its final-result flag.
 * OnInitDialog loads a stored variable and lists the template's other variables, InsertFrom puts a
 * listed name into the expression, and SaveWith writes the result through the table object that
 * the derived class supplies. UpdateData(true) copies the widgets into the members and
 * UpdateData(false) copies them back, so a step that changes one member in an open dialog has to
 * read all of them first.
 */
#include "meters/CFDetAeDlg.h"

#include "estate/editors/EditorForm.h"
#include "estate/editors/EstateRecord.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "meters/MeterReads.h"
#include "meters/ReferenceInsert.h"
#include "outside/database/MeterCFDetTable.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

// detTable is kept as a pointer, not copied, so the text must outlive the dialog; the derived
// classes pass string literals.
CCFDetAeDlg::CCFDetAeDlg(int nIDTemplate, QWidget* pParent, const char* detTable,
                         QStringList systemVariables)
    : CBasePopDialog(nIDTemplate, pParent),
      m_pOtherDetButton(new QPushButton(QStringLiteral("<<"))),
      m_pSysParamButton(new QPushButton(QStringLiteral("<<"))), m_pOtherDets(new QListWidget),
      m_pSysParams(new QListWidget), m_detTable(detTable),
      m_systemVariables(std::move(systemVariables)), m_pName(new QLineEdit),
      m_pExpress(new QPlainTextEdit),
      m_pTarget(new QCheckBox(QStringLiteral("该变量为最终计算结果"))) {
    CEditorForm form(*this);
    form.AddLabel(QStringLiteral("变量名称"), 10, 0, 40);
    form.Place(m_pName, IDC_NAME, 52, 0, 120);
    form.AddLabel(QStringLiteral("计算表达式"), 10, 18, 40);
    form.Place(m_pExpress, IDC_EXPRESS, 52, 18, 120, 64);
    form.Place(m_pTarget, IDC_TARGET, 52, 86, 130, 10);
    QLabel* note =
        form.AddLabel(QStringLiteral("（一个计费模板只能设置一个最终计算结果）"), 52, 96, 160);
    note->setWordWrap(true);
    form.AddLabel(QStringLiteral("已有变量"), 206, 0, 80);
    form.Place(m_pOtherDets, IDC_OTHER_DETS, 206, 10, 90, 46);
    form.Place(m_pOtherDetButton, IDC_BUTTON_OTHER_DET, 180, 26, 20, 14);
    form.AddLabel(QStringLiteral("系统变量"), 206, 60, 80);
    form.Place(m_pSysParams, IDC_SYS_PARAMS, 206, 70, 90, 34);
    form.Place(m_pSysParamButton, IDC_BUTTON_SYS_PARAM, 180, 80, 20, 14);
    // Qt can let Enter press an auto-default button of a dialog; with this off, Enter in the name
    // field does not insert a reference.
    m_pOtherDetButton->setAutoDefault(false);
    m_pSysParamButton->setAutoDefault(false);
    form.SetSize(304, 112);
}

CCFDetAeDlg::~CCFDetAeDlg() = default;

void CCFDetAeDlg::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_strName = m_pName->text();
        m_strExpress = m_pExpress->toPlainText();
        m_bTarget = m_pTarget->isChecked();
    } else {
        m_pName->setText(m_strName);
        // setPlainText moves the caret to the start and clears the undo history, so an unchanged
        // expression is left alone.
        if (m_pExpress->toPlainText() != m_strExpress)
            m_pExpress->setPlainText(m_strExpress);
        m_pTarget->setChecked(m_bTarget);
    }
}

bool CCFDetAeDlg::OnInitDialog() {
    CBasePopDialog::OnInitDialog();
    AddToolbarButton(7);
    AddToolbarButton(6);
    m_pSysParams->addItems(m_systemVariables);
    // An id below 1 means a new variable, which belongs to the template in m_nCFID set by the
    // caller. For a stored one the template id comes from its record, so this must run before the
    // query below uses it.
    if (m_nID > 0) {
        const bool found =
            ReadEditedRecord(*this, m_detTable, m_nID, [this](const db::RecordsetPtr& rs) {
                m_strName = GetCollectStr(rs, "sName");
                m_strExpress = GetCollectStr(rs, "sExpress");
                m_nCFID = rs->GetCollect("nCFID").ToInt32();
                m_bTarget = rs->GetCollect("bTarget").ToBool();
            });
        if (!found)
            return true;
        UpdateData(false);
    }
    // Leaves out the variable being edited, so it is not offered as a reference to itself. For a
    // new variable the id is still -1 and the template's stored variables are all listed.
    WalkSharedQuery(
        QString::asprintf("SELECT * FROM %s WHERE nCFID=%ld AND nID<>%ld", m_detTable, m_nCFID,
                          m_nID),
        [this](const db::RecordsetPtr& rs) { m_pOtherDets->addItem(GetCollectStr(rs, "sName")); });
    return true;
}

// Builds the reference from the first selected item, for example [x] for the item x between square
// brackets, and replaces the expression text as a whole.
void CCFDetAeDlg::InsertFrom(QListWidget* list, QChar open, QChar close) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return;
    const QString reference = open + selected.first()->text() + close;
    // Takes in what was typed since the last exchange; otherwise UpdateData(false) below would put
    // older texts back over it.
    UpdateData(true);
    // The selection has to be read before the new text is written, because setPlainText resets it.
    const QTextCursor cursor = m_pExpress->textCursor();
    const InsertedReference inserted =
        InsertReference(m_strExpress, cursor.selectionStart(), cursor.selectionEnd(), reference);
    m_strExpress = inserted.text;
    UpdateData(false);
    // Selects the inserted reference: with start 4 and length 5, the anchor goes to 4 and the
    // caret to 9. Focus then returns to the expression so that typing can go on there.
    QTextCursor select(m_pExpress->document());
    select.setPosition(inserted.start);
    select.setPosition(inserted.start + inserted.length, QTextCursor::KeepAnchor);
    m_pExpress->setTextCursor(select);
    m_pExpress->ensureCursorVisible();
    m_pExpress->setFocus(Qt::OtherFocusReason);
}

// Adds when m_nID is below 1 and edits otherwise. Since Add leaves the new id in m_nID, a second
// save from the same dialog edits that row instead of adding another. Edit is not given the
// template id, so a variable stays in its template.
bool CCFDetAeDlg::SaveWith(CMeterCFDetTable& table) {
    UpdateData(true);
    // Ties the table's error numbers to the controls they concern; the numbers must match those
    // the table class uses.
    table.AttachErrorCtrlID(1, IDC_NAME);
    table.AttachErrorCtrlID(2, IDC_EXPRESS);
    table.AttachErrorCtrlID(3, IDC_TARGET);
    const int done = OrFatal([&] {
        return m_nID > 0 ? table.Edit(m_nID, m_strName, m_strExpress, m_bTarget)
                         : table.Add(m_nID, m_nCFID, m_strName, m_strExpress, m_bTarget);
    });
    // Zero means the table refused the data, and the table object then holds the error to show.
    if (done)
        return true;
    ShowTableOperateError(&table);
    return false;
}

CRoomCFDetAeDlg_MetA::CRoomCFDetAeDlg_MetA(QWidget* pParent)
    : CCFDetAeDlg(IDD, pParent, "MeterRoomCFDet",
                  {QStringLiteral("当月走表量"), QStringLiteral("当月房间入住总量")}) {
    setWindowTitle(QStringLiteral("Dialog"));
    connect(m_pOtherDetButton, &QPushButton::clicked, this,
            &CRoomCFDetAeDlg_MetA::OnButtonOtherDet);
    connect(m_pSysParamButton, &QPushButton::clicked, this,
            &CRoomCFDetAeDlg_MetA::OnButtonSysParam);
    // The slot takes no item. It works from the list's selection, which the first click of a
    // double-click has already set.
    connect(m_pOtherDets, &QListWidget::itemDoubleClicked, this,
            &CRoomCFDetAeDlg_MetA::OnButtonOtherDet);
    connect(m_pSysParams, &QListWidget::itemDoubleClicked, this,
            &CRoomCFDetAeDlg_MetA::OnButtonSysParam);
}

CRoomCFDetAeDlg_MetA::~CRoomCFDetAeDlg_MetA() = default;

void CRoomCFDetAeDlg_MetA::OnButtonOtherDet() {
    InsertFrom(m_pOtherDets, QLatin1Char('['), QLatin1Char(']'));
}

void CRoomCFDetAeDlg_MetA::OnButtonSysParam() {
    InsertFrom(m_pSysParams, QLatin1Char('<'), QLatin1Char('>'));
}

// Reading goes by the table name given to the constructor and writing through this object, so the
// two must refer to the same table.
bool CRoomCFDetAeDlg_MetA::Save() {
    CMeterRoomCFDetTable table(ZTGetVariant().m_pConnection);
    return SaveWith(table);
}

// Passes no system variables and connects neither insert button, so the list of other variables is
// for reading only.
CPersonCFDetAeDlg_MetA::CPersonCFDetAeDlg_MetA(QWidget* pParent)
    : CCFDetAeDlg(IDD, pParent, "MeterPersonCFDet", {}) {
    setWindowTitle(QStringLiteral("人员计费模板项目"));
}

CPersonCFDetAeDlg_MetA::~CPersonCFDetAeDlg_MetA() = default;

bool CPersonCFDetAeDlg_MetA::Save() {
    CMeterPersonCFDetTable table(ZTGetVariant().m_pConnection);
    return SaveWith(table);
}
