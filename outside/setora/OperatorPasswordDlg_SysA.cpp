/*
 * Asks for the old password and twice for the new one, then replaces the salt and hash in the
 * operator's row. OnOK checks the repetition first, without touching the database, and then does
 * the rest on the shared recordset of CZTVariant. A refusal leaves the dialog open with the cursor
 * in the field to correct; success ends in accept.
 */
#include "outside/setora/OperatorPasswordDlg_SysA.h"

#include "data/OperatorPassword.h"
#include "foundation/core/DatabaseWork.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "platform/MessageBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* PasswordEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// Shows the message, then selects the whole text of the field so that typing replaces it.
void Refuse(QWidget* parent, const QString& text, QLineEdit* focus) {
    platform::MessageBox(parent, text);
    focus->selectAll();
    focus->setFocus();
}

} // namespace

COperatorPasswordDlg_SysA::COperatorPasswordDlg_SysA(QWidget* pParent) : QDialog(pParent) {
    setWindowTitle(QStringLiteral("修改密码"));
    m_pOld = PasswordEdit(this, "oldPassword");
    m_pNew = PasswordEdit(this, "newPassword");
    m_pRepeat = PasswordEdit(this, "repeatPassword");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("原密码："), m_pOld);
    form->addRow(QStringLiteral("新密码："), m_pNew);
    form->addRow(QStringLiteral("确认新密码："), m_pRepeat);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    // Goes to OnOK and not to accept, so the dialog closes only after the password was stored.
    connect(buttons, &QDialogButtonBox::accepted, this, &COperatorPasswordDlg_SysA::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

COperatorPasswordDlg_SysA::~COperatorPasswordDlg_SysA() = default;

void COperatorPasswordDlg_SysA::OnOK() {
    if (m_pNew->text() != m_pRepeat->text()) {
        Refuse(this, QStringLiteral("两次输入的新密码不一致。"), m_pRepeat);
        return;
    }
    CZTVariant& state = ZTGetVariant();
    db::RecordsetPtr& rs = state.m_pRecordset;
    // False stands for a refusal that has already been shown, so nothing more is reported below.
    const bool stored = OrFatal([&] {
        // The optimistic lock makes the row editable; a read-only recordset would not take the new
        // values.
        rs->Open(QStringLiteral("SELECT * FROM Operator WHERE nID = %1").arg(state.m_nOperatorID),
                 state.m_pConnection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
        if (rs->adoEOF) {
            // The recordset is shared, so every return closes it, here and below before the
            // message box waits for the user.
            rs->Close();
            Refuse(this, QStringLiteral("找不到当前操作员。"), m_pOld);
            return false;
        }
        if (!datasets::VerifyOperatorPassword(m_pOld->text(), GetCollectStr(rs, "sPwdSalt"),
                                              GetCollectStr(rs, "sPwdHash"))) {
            rs->Close();
            Refuse(this, QStringLiteral("原密码不正确。"), m_pOld);
            return false;
        }
        const datasets::OperatorPasswordHash hash = datasets::HashOperatorPassword(m_pNew->text());
        // Salt and hash belong together: both go into one Update, since a hash checked with
        // another salt would never match.
        rs->PutCollect("sPwdSalt", db::Variant(hash.salt));
        rs->PutCollect("sPwdHash", db::Variant(hash.hash));
        rs->Update();
        rs->Close();
        return true;
    });
    if (!stored)
        return;
    platform::MessageBox(this, QStringLiteral("密码已修改。"), QString(),
                         platform::MsgIcon::Information);
    accept();
}
