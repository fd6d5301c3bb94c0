#include "foundation/domainctrl/HostivaQueryEdit.h"

#include "platform/MessageBox.h"
#include "platform/db/ComError.h"

#include <QFocusEvent>
#include <QKeyEvent>

CHostivaQueryEdit::CHostivaQueryEdit(db::ConnectionPtr& connection, QWidget* parent)
    : CButtonEdit(parent), m_pConnection(connection) {
    m_pRecordset.CreateInstance();
    m_popList.Create(width(), kPopListHeight, this);
    m_popList.SetInterface(this);
    // Separate timers: the select-all after gaining the focus and the first-line highlight
    // after a result never end each other.
    m_selectAllTimer.setSingleShot(true);
    m_selectAllTimer.setInterval(1);
    m_selectAllTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_selectAllTimer, &QTimer::timeout, this, [this] { selectAll(); });
    m_firstLineTimer.setSingleShot(true);
    m_firstLineTimer.setInterval(1);
    m_firstLineTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_firstLineTimer, &QTimer::timeout, this, [this] {
        if (m_popList.GetCount() > 0)
            m_popList.SetHitItem(0);
    });
    // Only the user's own edits are typing; a text set by code starts no search.
    connect(this, &QLineEdit::textEdited, this, &CHostivaQueryEdit::OnChange);
    m_receiverId = ztctrl::QueryThread::Process().Register(this);
    UpdateColour();
}

CHostivaQueryEdit::~CHostivaQueryEdit() {
    ztctrl::QueryThread::Process().Unregister(m_receiverId);
    m_popList.SetInterface(nullptr);
    ResetPopContent();
}

void CHostivaQueryEdit::SetSQL(const QString& sql) {
    m_strSQL = sql.trimmed();
}

void CHostivaQueryEdit::SetSQLOnly(const QString& sql) {
    m_strSQLOnly = sql.trimmed();
}

void CHostivaQueryEdit::AddField(const QString& field) {
    m_listField << field;
}

void CHostivaQueryEdit::SetPopListTextFormat(const QString& format) {
    m_strPopListTextFormat = format;
}

void CHostivaQueryEdit::SetTextFormat(const QString& format, bool bPopListToo) {
    m_strTextFormat = format;
    if (bPopListToo)
        m_strPopListTextFormat = format;
}

IHostivaQueryEdit* CHostivaQueryEdit::SetInterface(IHostivaQueryEdit* pInterface) {
    IHostivaQueryEdit* old = m_pInterface;
    m_pInterface = pInterface;
    return old;
}

void CHostivaQueryEdit::SetSelID(long nID, const QString& text) {
    m_strSelText = text;
    m_nSelID = nID;
    UpdateColour();
}

db::Variant CHostivaQueryEdit::GetSelCollect(const QString& field) const {
    if (m_listSelCollect.empty())
        return db::Variant::Null();
    for (int i = 0; i < m_listField.size() && std::size_t(i) < m_listSelCollect.size(); ++i)
        if (m_listField[i] == field)
            return m_listSelCollect[std::size_t(i)];
    return db::Variant::Null();
}

QString CHostivaQueryEdit::GetSelCollectStr(const QString& field) const {
    return GetSelCollect(field).ToString();
}

QString CHostivaQueryEdit::FillQuery(const QString& sqlTemplate, const QString& text) {
    QString quoted = text.trimmed();
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    // One pass: a typed "[Q]" inside the text is not replaced again.
    return QString(sqlTemplate).replace(QStringLiteral("[Q]"), quoted);
}

QString CHostivaQueryEdit::FormatValues(const QString& format, const QStringList& fields,
                                        const std::vector<db::Variant>& values) {
    // One pass over the format, so that a value holding "[sName]" is shown as it stands.
    QString out;
    out.reserve(format.size() + 32);
    qsizetype pos = 0;
    while (pos < format.size()) {
        const qsizetype open = format.indexOf(QLatin1Char('['), pos);
        if (open < 0) {
            out += QStringView(format).mid(pos);
            break;
        }
        out += QStringView(format).mid(pos, open - pos);
        const qsizetype close = format.indexOf(QLatin1Char(']'), open + 1);
        const int index =
            close < 0 ? -1 : int(fields.indexOf(format.mid(open + 1, close - open - 1)));
        if (index < 0) {
            out += QLatin1Char('[');
            pos = open + 1;
            continue;
        }
        if (std::size_t(index) < values.size())
            out += values[std::size_t(index)].ToString();
        pos = close + 1;
    }
    return out;
}

void CHostivaQueryEdit::Query(const QString& sql, const QStringList& fields) {
    // The pop-up list shows kMaxPopLines records: the thread reads no more than those.
    ztctrl::QueryThread::Process().Query(sql, fields, m_receiverId, kMaxPopLines);
}

void CHostivaQueryEdit::CreateQueryThread() {
    ztctrl::QueryThread::Process().Create();
}

bool CHostivaQueryEdit::Connect(const QString& connectString) {
    return ztctrl::QueryThread::Process().Connect(connectString);
}

void CHostivaQueryEdit::FreeConnect() {
    ztctrl::QueryThread::Process().Free();
}

void CHostivaQueryEdit::OnChange(const QString& windowText) {
    if (!m_bQueryOnChange)
        return;
    const QString text = windowText.trimmed();
    // An emptied edit names nothing, also after an exact lookup, which leaves the confirmed
    // text empty.
    if (text != m_strSelText || text.isEmpty()) {
        m_listSelCollect.clear();
        if (m_nSelID != -1) {
            m_nSelID = -1;
            if (m_pInterface)
                m_pInterface->On_HostivaQueryEdit_Changed(this, -1);
        }
        m_strSelText.clear();
    }
    if (text.isEmpty())
        m_popList.hide();
    else if (!m_strSQL.isEmpty())
        Query(FillQuery(m_strSQL, text), m_listField);
    UpdateColour();
}

void CHostivaQueryEdit::ResetPopContent() {
    m_popList.ResetContent();
    m_popItems.clear();
}

void CHostivaQueryEdit::OnQueryResult(const ztctrl::QueryValues& values) {
    ResetPopContent();
    const std::size_t stride = 1 + std::size_t(m_listField.size());
    for (std::size_t at = 0; at + stride <= values.size() && m_popItems.size() < kMaxPopLines;
         at += stride) {
        PopItemData item;
        item.nID = values[at].ToInt32();
        item.listCollect.assign(values.begin() + std::ptrdiff_t(at + 1),
                                values.begin() + std::ptrdiff_t(at + stride));
        const QString line = FormatValues(m_strPopListTextFormat, m_listField, item.listCollect);
        m_popItems.push_back(std::move(item));
        const int index = m_popList.AddString(line);
        m_popList.SetItemData(index, CZTPopListCtrl::DWORD(m_popItems.size() - 1));
    }
    if (values.empty()) {
        m_popList.hide();
    } else {
        const QPoint below = mapToGlobal(QPoint(0, height()));
        m_popList.Show(below.x(), below.y(), true);
        m_firstLineTimer.start();
    }
}

void CHostivaQueryEdit::SetTextQuietly(const QString& text) {
    m_bQueryOnChange = false;
    setText(text);
    selectAll();
    m_bQueryOnChange = true;
}

void CHostivaQueryEdit::On_ZTPopListCtrl_SelItem(CZTPopListCtrl* pList, int nItem) {
    const std::size_t index = pList->GetItemData(nItem);
    if (index >= m_popItems.size())
        return;
    const PopItemData item = m_popItems[index];
    const QString text = FormatValues(m_strTextFormat, m_listField, item.listCollect);
    SetTextQuietly(text);
    m_strSelText = text;
    m_listSelCollect = item.listCollect;
    const long old = m_nSelID;
    m_nSelID = item.nID;
    UpdateColour();
    if (m_pInterface) {
        m_pInterface->On_HostivaQueryEdit_SelPopItem(this, item.nID);
        if (old != m_nSelID)
            m_pInterface->On_HostivaQueryEdit_Changed(this, item.nID);
    }
}

void CHostivaQueryEdit::On_ZTPopListCtrl_Hide(CZTPopListCtrl*) {
    ResetPopContent();
}

void CHostivaQueryEdit::On_ZTPopListCtrl_CancelSel(CZTPopListCtrl*) {
    QueryOnly();
}

void CHostivaQueryEdit::QueryOnly() {
    const long old = m_nSelID;
    m_nSelID = -1;
    m_listSelCollect.clear();
    const QString text = this->text().trimmed();
    // Without an exact template there is nothing to look up: the entry stays unresolved.
    if (!text.isEmpty() && !m_strSQLOnly.isEmpty()) {
        try {
            m_pRecordset->Open(FillQuery(m_strSQLOnly, text), m_pConnection, db::adOpenStatic,
                               db::adLockOptimistic, db::adCmdText);
            bool single = false;
            if (!m_pRecordset->IsEOF()) {
                m_pRecordset->MoveNext();
                single = m_pRecordset->IsEOF();
                if (single)
                    m_pRecordset->MoveFirst();
            }
            if (single) {
                m_nSelID = m_pRecordset->GetCollect("nID").ToInt32();
                for (const QString& field : m_listField)
                    m_listSelCollect.push_back(m_pRecordset->GetCollect(field));
                SetTextQuietly(FormatValues(m_strTextFormat, m_listField, m_listSelCollect));
            }
            m_pRecordset->Close();
        } catch (const db::ComError& e) {
            platform::FatalMessage(ztctrl::DatabaseErrorText(e));
        }
    }
    UpdateColour();
    if (m_pInterface && m_nSelID != old)
        m_pInterface->On_HostivaQueryEdit_Changed(this, m_nSelID);
}

bool CHostivaQueryEdit::PreTranslateKeyDown(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_popList.GetHitItem() >= 0) {
            On_ZTPopListCtrl_SelItem(&m_popList, m_popList.GetHitItem());
            m_popList.hide();
        }
        return false; // Enter goes its normal way
    case Qt::Key_Down:
        if (!m_popList.isVisible())
            return false;
        if (m_popList.GetHitItem() < m_popList.GetCount() - 1)
            m_popList.SetHitItem(m_popList.GetHitItem() + 1);
        return true;
    case Qt::Key_Up:
        if (!m_popList.isVisible())
            return false;
        if (m_popList.GetHitItem() > 0)
            m_popList.SetHitItem(m_popList.GetHitItem() - 1);
        return true;
    default:
        return false;
    }
}

void CHostivaQueryEdit::keyPressEvent(QKeyEvent* event) {
    // A dialog that routes keys through its pre-translation has asked already; asking again
    // finds the list hidden or the highlight moved, so nothing happens twice.
    if (PreTranslateKeyDown(event)) {
        event->accept();
        return;
    }
    CButtonEdit::keyPressEvent(event);
}

void CHostivaQueryEdit::focusInEvent(QFocusEvent* event) {
    CButtonEdit::focusInEvent(event);
    m_selectAllTimer.start();
    UpdateColour();
}

void CHostivaQueryEdit::focusOutEvent(QFocusEvent* event) {
    CButtonEdit::focusOutEvent(event);
    // A context menu takes the focus for a moment only; the entry is not left.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    m_popList.hide();
    if (m_nSelID < 1)
        QueryOnly();
    UpdateColour();
}

void CHostivaQueryEdit::resizeEvent(QResizeEvent* event) {
    CButtonEdit::resizeEvent(event);
    m_popList.resize(width(), m_popList.height());
}

void CHostivaQueryEdit::hideEvent(QHideEvent* event) {
    // The list is a window of its own: it would stay up (holding the mouse) without this.
    m_popList.hide();
    CButtonEdit::hideEvent(event);
}

void CHostivaQueryEdit::UpdateColour() {
    const bool red = m_nSelID <= 0 && !hasFocus();
    if (red == m_bRed)
        return;
    m_bRed = red;
    if (red) {
        QPalette palette;
        palette.setColor(QPalette::Text, ToQColor(RGB(255, 0, 0)));
        palette.setColor(QPalette::Base, ToQColor(RGB(255, 255, 255)));
        setPalette(palette);
    } else {
        setPalette(QPalette());
    }
}
