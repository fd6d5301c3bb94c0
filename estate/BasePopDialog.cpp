/*
 * Runs an editor dialog modally and guards unsaved input on the way out. DoModal performs the
 * set-up, connects the controls' change signals to OnUserChange and enters the event loop; user
 * edits then set m_bDataChange. Closing without an explicit save leads to OnTBExit, which asks
 * about pending changes, while the save commands clear the mark first. Both routes finish in
 * EndDialog, which also works during set-up, before the loop has started. Set-up and data exchange
 * raise their own flags so that filling controls is not taken for editing.
 */
#include "estate/BasePopDialog.h"

#include "estate/FrameColours.h"
#include "estate/TableRefusal.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/BaseTable.h"
#include "platform/db/Recordset.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
constexpr int kToolbarId = 100;
}

CBasePopDialog::CBasePopDialog(int nIDTemplate, QWidget* pParent)
    : QDialog(pParent), m_nIDTemplate(nIDTemplate) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(kEditorBackColour));
    setPalette(pal);
}

CBasePopDialog::~CBasePopDialog() = default;

int CBasePopDialog::DoModal() {
    m_nEndResult = 0;
    m_bInSetUp = true;
    OnInitDialog();
    m_bInSetUp = false;
    // Set-up may already have called EndDialog. The stored result is returned and the dialog is
    // never shown; 0 means it was not ended.
    if (m_nEndResult != 0)
        return m_nEndResult;
    // Connected after OnInitDialog, so that controls created there are found as well.
    TrackChangesOfChildren();
    platform::PreTranslateFilter keys(this);
    m_bInModalLoop = true;
    const int result = exec();
    m_bInModalLoop = false;
    // exec returns 0 for a plain rejection, which callers get as IDCANCEL.
    return result == 0 ? platform::IDCANCEL : result;
}

// done only has a loop to leave while exec is running. Before that the result is stored for
// DoModal to pick up after set-up.
void CBasePopDialog::EndDialog(int nResult) {
    if (m_bInModalLoop)
        done(nResult);
    else
        m_nEndResult = nResult;
}

bool CBasePopDialog::OnInitDialog() {
    // Controls are filled before the toolbar exists, so a DoDataExchange implementation cannot
    // rely on it here.
    UpdateData(false);
    CZTVariant& state = ZTGetVariant();
    m_wndToolbar.Create(this, 0, 0, width(), kToolbarHeight, kToolbarId);
    m_wndToolbar.SetInterface(this);
    m_wndToolbar.SetBackBitmap(state.m_bmpToolbarBack.get());
    m_wndToolbar.SetImageList(&state.m_ilToolbar);
    m_wndToolbar.SetBackColor(kToolbarBackColour);
    if (!m_strCaption.isEmpty())
        setWindowTitle(m_strCaption);
    return true;
}

void CBasePopDialog::DoDataExchange(bool) {}

bool CBasePopDialog::UpdateData(bool bSaveAndValidate) {
    // Setting control values fires the same signals as typing; OnUserChange ignores them while
    // this flag is up.
    m_bInDataExchange = true;
    DoDataExchange(bSaveAndValidate);
    m_bInDataExchange = false;
    return true;
}

bool CBasePopDialog::Save() {
    // False means not saved, and the callers then keep the dialog open. A derived editor has to
    // return true for its save commands to close it.
    return false;
}

void CBasePopDialog::AddToolbarButton(unsigned nID) {
    const ToolbarItem* item = FindToolbarItem(nID, kEditorToolbarItems);
    if (item)
        m_wndToolbar.AddItem(QString::fromUtf16(item->text), item->id, item->image, item->colour);
}

void CBasePopDialog::SetCaption(const QString& text) {
    m_strCaption = text;
    // A caption set earlier than set-up is only stored; OnInitDialog applies it to the window
    // title.
    if (isVisible() || m_bInSetUp)
        setWindowTitle(text);
    // The caption is also painted inside the dialog by paintEvent, so a repaint is needed.
    update();
}

void CBasePopDialog::On_SimulateToolbar_ClickItem(BSimulateToolbar* pToolbar, int, unsigned nID) {
    if (pToolbar != &m_wndToolbar)
        return;
    switch (nID) {
    case 6:
        OnTBExit();
        break;
    case 7:
        OnTBSave_x();
        break;
    case 14:
        OnTBSaveAndExit();
        break;
    default:
        break;
    }
}

// With no pending change the dialog closes at once. Otherwise Cancel keeps it open, No discards
// the input, and Yes closes only if Save succeeds. The result is IDCANCEL even after a successful
// save here, so m_bSaved is what tells that data was written.
void CBasePopDialog::OnTBExit() {
    if (m_bDataChange) {
        const int answer =
            platform::MessageBox(this, QStringLiteral("数据已修改，是否保存？"), QString(),
                                 platform::MsgIcon::Question, platform::MsgButtons::YesNoCancel);
        if (answer == platform::IDCANCEL)
            return;
        if (answer == platform::IDYES) {
            if (!Save())
                return;
            m_bDataChange = false;
            m_bSaved = true;
        }
    }
    EndDialog(platform::IDCANCEL);
}

void CBasePopDialog::OnTBSave_x() {
    if (!Save())
        return;
    // Cleared only after Save succeeded; a failed save leaves the change mark set, and a later
    // exit still asks.
    m_bDataChange = false;
    m_bSaved = true;
    OnOK();
}

void CBasePopDialog::OnTBSaveAndExit() {
    if (!Save())
        return;
    m_bDataChange = false;
    m_bSaved = true;
    // Goes through OnTBExit, which asks nothing because the mark was just cleared. The result is
    // therefore IDCANCEL, where OnTBSave_x ends with IDOK.
    OnCancel();
}

void CBasePopDialog::OnOK() {
    // On the way from OnTBSave_x, Save has already returned by this point, so Save cannot count on
    // this exchange for its values.
    UpdateData(true);
    EndDialog(platform::IDOK);
}

void CBasePopDialog::OnCancel() {
    OnTBExit();
}

void CBasePopDialog::reject() {
    // The close box and every other cancel go through the close question.
    OnCancel();
}

void CBasePopDialog::closeEvent(QCloseEvent* event) {
    // Ignored so that Qt does not close the window itself; OnCancel decides, and the user may
    // choose to stay.
    event->ignore();
    OnCancel();
}

void CBasePopDialog::keyPressEvent(QKeyEvent* event) {
    // Enter and Esc are handled before any control sees them; nothing reaches QDialog's
    // default-button and reject handling.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Makes Enter act like Tab and swallows Esc, so neither key can close the editor. True marks the
// key as handled.
bool CBasePopDialog::PreTranslateKeyDown(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        FocusNextControl();
        return true;
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

void CBasePopDialog::FocusNextControl() {
    QWidget* current = focusWidget();
    if (!current) {
        focusNextChild();
        return;
    }
    // The next control in tab order that belongs to this dialog and takes the focus.
    QWidget* next = current->nextInFocusChain();
    // Qt's focus chain is a ring through the whole window, so the walk ends on returning to the
    // start, and focus then stays where it was. Toolbar parts are skipped, as are hidden or
    // disabled controls, those Tab does not reach, and those that hand their focus to a proxy.
    while (next && next != current) {
        if (isAncestorOf(next) && next->isVisibleTo(this) && next->isEnabled() &&
            (next->focusPolicy() & Qt::TabFocus) && !m_wndToolbar.isAncestorOf(next) &&
            next->focusProxy() == nullptr) {
            // The Tab reason makes a line edit select its text, as it does when the user presses
            // Tab.
            next->setFocus(Qt::TabFocusReason);
            return;
        }
        next = next->nextInFocusChain();
    }
}

void CBasePopDialog::ShowTableOperateError(CBaseTable* pTable, const char* pszPrefix) {
    ShowTableOperateError(pTable, pszPrefix ? QString::fromUtf8(pszPrefix) : QString());
}

void CBasePopDialog::ShowTableOperateError(CBaseTable* pTable, const QString& prefix) {
    ShowTableRefusal(this, m_controls, pTable, prefix);
}

// Refills the box with one entry per row, ordered by the code field. Code 01 with name Main shows
// as "01 - Main", and the row's id is stored as the item's data, so callers can read the choice
// back without parsing the label.
void CBasePopDialog::FullDbToComboBox(QComboBox& box, db::ConnectionPtr& connection,
                                      const char* table, long nSelID, const char* idField,
                                      const char* codeField, const char* nameField) {
    box.clear();
    try {
        db::RecordsetPtr rs = db::CreateRecordset();
        rs->Open(QStringLiteral("SELECT * FROM [%1] ORDER BY [%2]").arg(table, codeField),
                 connection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
        while (!rs->IsEOF()) {
            const long id = rs->GetCollect(idField).ToInt32();
            box.addItem(rs->GetCollect(codeField).ToString() + QStringLiteral(" - ") +
                            rs->GetCollect(nameField).ToString(),
                        QVariant::fromValue<qlonglong>(id));
            // The new item is the last one, hence count minus 1. If several rows carry nSelID, the
            // last of them ends up selected.
            if (id == nSelID)
                box.setCurrentIndex(box.count() - 1);
            rs->MoveNext();
        }
        rs->Close();
    } catch (const db::ComError& e) {
        platform::FatalMessage(e.ErrorMessage() + QStringLiteral("\r\n\r\n") + e.Description());
    }
}

void CBasePopDialog::OnUserChange() {
    // Only changes outside set-up and data exchange count as the user's.
    if (!m_bInDataExchange && !m_bInSetUp)
        m_bDataChange = true;
}

// Connects a control's change signal by its type; other kinds, such as check boxes, are left
// alone. UniqueConnection makes a second call for the same control harmless, so a derived dialog
// may call this itself before DoModal covers all children.
void CBasePopDialog::TrackChangesOf(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        connect(edit, &QLineEdit::textChanged, this, &CBasePopDialog::OnUserChange,
                Qt::UniqueConnection);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // Two signals are needed: one for picking an entry, the other for typing into an editable
        // box.
        connect(combo, &QComboBox::currentIndexChanged, this, &CBasePopDialog::OnUserChange,
                Qt::UniqueConnection);
        connect(combo, &QComboBox::editTextChanged, this, &CBasePopDialog::OnUserChange,
                Qt::UniqueConnection);
    } else if (auto* date = qobject_cast<QDateTimeEdit*>(control)) {
        connect(date, &QDateTimeEdit::dateTimeChanged, this, &CBasePopDialog::OnUserChange,
                Qt::UniqueConnection);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        connect(plain, &QPlainTextEdit::textChanged, this, &CBasePopDialog::OnUserChange,
                Qt::UniqueConnection);
    } else if (auto* text = qobject_cast<QTextEdit*>(control)) {
        connect(text, &QTextEdit::textChanged, this, &CBasePopDialog::OnUserChange,
                Qt::UniqueConnection);
    }
}

void CBasePopDialog::TrackChangesOfChildren() {
    // The search is recursive, so controls nested in group boxes or other containers are tracked
    // too.
    for (QWidget* child : findChildren<QWidget*>()) {
        if (m_wndToolbar.isAncestorOf(child))
            continue;
        // The line edit inside a combo box or a date edit is that control's business.
        QWidget* parent = child->parentWidget();
        if (qobject_cast<QLineEdit*>(child) &&
            (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent)))
            continue;
        TrackChangesOf(child);
    }
}

// Draws the caption band directly under the toolbar, then its lower line and the centred bold
// text. The text comes from m_strCaption, not the window title, so an empty caption leaves a blank
// band.
void CBasePopDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(QRect(0, kToolbarHeight, width(), kCaptionBottom - kToolbarHeight),
               ToQColor(kCaptionBandColour));
    p.setPen(ToQColor(kCaptionLineColour));
    p.drawLine(0, kCaptionBottom, 999, kCaptionBottom);
    QFont bold = font();
    bold.setBold(true);
    bold.setPixelSize(14);
    p.setFont(bold);
    p.setPen(ToQColor(kCaptionTextColour));
    p.drawText(QRect(0, kToolbarHeight, width(), 92 - kToolbarHeight),
               Qt::AlignCenter | Qt::TextSingleLine, m_strCaption);
}
