/*
 * Runs the login dialog, which opens a data set on the program's shared connection and checks an
 * operator's password against it. Choosing an item in the data-set box opens it at once through
 * EnsureOpen, so that its operators can be listed; OnOK goes through EnsureOpen again and then
 * checks the data version and the password. Only a login that passes every check writes the data
 * path and operator id to the shared state and ends with IDOK, leaving the connection open for the
 * program. Cancelling closes it.
 */
#include "outside/entry/EntryDlg_Ety.h"

#include "data/OperatorPassword.h"
#include "foundation/core/ComErrorMessage.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTF.h"
#include "foundation/core/ZTVariant.h"
#include "platform/AppPath.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One holder for all dialogs. Being a local static, it is made on first use and does not depend on
// the initialisation order of other files.
CEntryDlg_Ety::OpenFilePresenter& Presenter() {
    static CEntryDlg_Ety::OpenFilePresenter presenter;
    return presenter;
}

QString AskFile(QWidget* parent, const QString& folder) {
    if (Presenter())
        return Presenter()(parent, folder);
    return QFileDialog::getOpenFileName(parent, QStringLiteral("选择套账文件"), folder,
                                        QStringLiteral("套账文件 (*.hdb);;所有文件 (*)"));
}

// The catalog of the server data set that Ado.ini's SERVER names.
const QString kServerCatalog = QStringLiteral("hostiva");
// An item of the data-set box that stands for the server data set, not a file.
constexpr int kServerRole = Qt::UserRole + 1;

void Message(QWidget* parent, const QString& text) {
    platform::MessageBox(parent, text, QString(), platform::MsgIcon::Stop);
}

} // namespace

// The holder is moved from first and is then in an unspecified state, so the assignment must
// follow even when the new presenter is empty.
CEntryDlg_Ety::OpenFilePresenter CEntryDlg_Ety::SetOpenFilePresenter(OpenFilePresenter presenter) {
    OpenFilePresenter old = std::move(Presenter());
    Presenter() = std::move(presenter);
    return old;
}

// "Data" is appended without a separator, so the folder must end in a slash: "C:/App/" gives
// "C:/App/Data", but "C:/App" would give "C:/AppData". A folder that does not exist yields an
// empty list.
QStringList CEntryDlg_Ety::ListDataSetFiles(const QString& programFolder) {
    QStringList files;
    const QDir dir(programFolder + QStringLiteral("Data"));
    for (const QFileInfo& info :
         dir.entryInfoList({QStringLiteral("*.hdb")}, QDir::Files | QDir::Readable, QDir::Name))
        files << info.absoluteFilePath();
    return files;
}

CEntryDlg_Ety::CEntryDlg_Ety(QWidget* pParent) : QDialog(pParent) {
    setWindowTitle(QStringLiteral("登录 Hostiva"));
    m_pDataSet = new QComboBox(this);
    m_pDataSet->setObjectName(QStringLiteral("dataSet"));
    m_pDataSet->setMinimumWidth(320);
    m_pBrowse = new QPushButton(QStringLiteral("浏览…"), this);
    m_pBrowse->setObjectName(QStringLiteral("browse"));
    // An auto-default button takes over Enter while it has the focus; without this, Enter there
    // would open the file dialog instead of pressing the OK button.
    m_pBrowse->setAutoDefault(false);
    m_pOperator = new QComboBox(this);
    m_pOperator->setObjectName(QStringLiteral("operator"));
    // Editable so that a name can be typed even when the list is empty because the operators could
    // not be read.
    m_pOperator->setEditable(true);
    m_pPassword = new QLineEdit(this);
    m_pPassword->setObjectName(QStringLiteral("password"));
    m_pPassword->setEchoMode(QLineEdit::Password);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_pDataSet, 1);
    fileRow->addWidget(m_pBrowse);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("套账文件："), fileRow);
    form->addRow(QStringLiteral("操作员："), m_pOperator);
    form->addRow(QStringLiteral("密码："), m_pPassword);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(m_pBrowse, &QPushButton::clicked, this, &CEntryDlg_Ety::OnBrowse);
    // Bound to OnOK and not to accept(), so a refused login leaves the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &CEntryDlg_Ety::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &CEntryDlg_Ety::OnCancel);

    if (!ZTGetVariant().m_strServer.isEmpty()) {
        m_pDataSet->addItem(
            QStringLiteral("服务器 %1 上的套账 %2").arg(ZTGetVariant().m_strServer, kServerCatalog),
            QString());
        // Index 0 is right only because the box was still empty. The flag marks the item as the
        // server, as its path data is empty.
        m_pDataSet->setItemData(0, true, kServerRole);
    }
    for (const QString& path : ListDataSetFiles(platform::ProgramFolder()))
        AddDataSet(path, false);
    // Connected only after filling, since the first item added becomes current and would already
    // fire the signal. The call below then opens that item once; with an empty box nothing is
    // opened.
    connect(m_pDataSet, &QComboBox::currentIndexChanged, this, &CEntryDlg_Ety::OnDataSetChanged);
    if (m_pDataSet->count() > 0)
        OnDataSetChanged();
    m_pPassword->setFocus();
}

// Does not close the shared connection: after a successful login it belongs to the running
// program. A dialog given up without OnCancel therefore leaves it open.
CEntryDlg_Ety::~CEntryDlg_Ety() = default;

// The path as given is the key and the native form is only shown, so a path already listed is
// reused, not added twice. Selecting the item that is already current fires no change and so opens
// nothing.
void CEntryDlg_Ety::AddDataSet(const QString& path, bool select) {
    int index = m_pDataSet->findData(path);
    if (index < 0) {
        m_pDataSet->addItem(QDir::toNativeSeparators(path), path);
        index = m_pDataSet->count() - 1;
    }
    if (select)
        m_pDataSet->setCurrentIndex(index);
}

void CEntryDlg_Ety::OnBrowse() {
    const QString folder = platform::ProgramFolder() + QStringLiteral("Data");
    const QString path = AskFile(this, folder);
    // Made absolute to match the form ListDataSetFiles returns; otherwise a listed file picked
    // here could appear a second time.
    if (!path.isEmpty())
        AddDataSet(QFileInfo(path).absoluteFilePath(), true);
}

// File items lack this role, and an empty box has no current item; both give an invalid variant,
// which reads as false.
bool CEntryDlg_Ety::ServerChosen() const {
    return m_pDataSet->currentData(kServerRole).toBool();
}

QString CEntryDlg_Ety::ChosenDataSet() const {
    // The server item has no path, so its label serves as the key that EnsureOpen compares. An
    // empty result thus means that nothing is chosen.
    if (ServerChosen())
        return m_pDataSet->currentText();
    return m_pDataSet->currentData().toString();
}

void CEntryDlg_Ety::OnDataSetChanged() {
    // Cleared before opening, so a data set that fails to open does not keep the operators of the
    // one before.
    m_pOperator->clear();
    const QString chosen = ChosenDataSet();
    if (!chosen.isEmpty() && EnsureOpen(chosen))
        FillOperators();
}

// Makes the shared connection open on the chosen data set and keeps it when it already is. The
// state is asked as well as the path, because other code can close the shared connection without
// this dialog knowing.
bool CEntryDlg_Ety::EnsureOpen(const QString& chosen) {
    CZTVariant& state = ZTGetVariant();
    if (!m_strOpenPath.isEmpty() && m_strOpenPath == chosen && state.m_pConnection &&
        state.m_pConnection->GetState() != 0)
        return true;
    // Also forgets the remembered path, so after a failed open the next call tries again instead
    // of trusting an old entry.
    CloseConnection();
    if (!state.m_pConnection)
        state.m_pConnection.CreateInstance();
    const bool opened = ServerChosen() ? ZTF::OpenDb_Net(state.m_pConnection, state.m_strServer,
                                                         state.m_strUser, kServerCatalog)
                                       : ZTF::OpenDb(state.m_pConnection, chosen);
    if (!opened)
        return false;
    m_strOpenPath = chosen;
    return true;
}

void CEntryDlg_Ety::FillOperators() {
    // A file that is no data set of ours has no operators; OK says what is wrong with it.
    try {
        db::RecordsetPtr rs = db::CreateRecordset();
        rs->Open(QStringLiteral("SELECT sName FROM Operator ORDER BY nID"),
                 ZTGetVariant().m_pConnection, db::adOpenStatic, db::adLockOptimistic,
                 db::adCmdText);
        // The first name added becomes current, which preselects the operator with the lowest nID.
        for (; !rs->adoEOF; rs->MoveNext())
            m_pOperator->addItem(GetCollectStr(rs, "sName"));
        rs->Close();
    } catch (const db::ComError&) {
        // An error may come halfway through the rows; a partial list is dropped.
        m_pOperator->clear();
    }
}

// An unknown name and a wrong password both return false, so the caller's message does not tell
// them apart. operatorID is written only on success. The name is trimmed but the password is not,
// as spaces may belong to it.
bool CEntryDlg_Ety::CheckOperator(long& operatorID) {
    const QString name = m_pOperator->currentText().trimmed();
    bool ok = false;
    try {
        db::RecordsetPtr rs = db::CreateRecordset();
        // The name is free text, so it goes through SQLQuoteStr before it stands between quotes.
        rs->Open(QStringLiteral("SELECT nID, sPwdSalt, sPwdHash FROM Operator WHERE sName='%1'")
                     .arg(SQLQuoteStr(name)),
                 ZTGetVariant().m_pConnection, db::adOpenStatic, db::adLockOptimistic,
                 db::adCmdText);
        if (!rs->adoEOF) {
            ok = datasets::VerifyOperatorPassword(
                m_pPassword->text(), GetCollectStr(rs, "sPwdSalt"), GetCollectStr(rs, "sPwdHash"));
            if (ok)
                operatorID = rs->GetCollect("nID").ToInt32();
        }
        rs->Close();
    } catch (const db::ComError& e) {
        FatalComError(e);
    }
    return ok;
}

void CEntryDlg_Ety::OnOK() {
    const QString path = ChosenDataSet();
    if (path.isEmpty()) {
        Message(this, QStringLiteral("请选择套账文件。"));
        m_pDataSet->setFocus();
        return;
    }
    if (m_pOperator->currentText().trimmed().isEmpty()) {
        Message(this, QStringLiteral("请输入操作员。"));
        m_pOperator->setFocus();
        return;
    }
    // Usually finds the connection open from the selection; if that attempt failed, this is the
    // retry. No message is added here, as opening a file reports its own failure.
    if (!EnsureOpen(path))
        return;
    int version = 0;
    if (!ZTF::DbTestAndGetVer(ZTGetVariant().m_pConnection, version))
        return;
    // Tested before the password, so a file of version 400 gets the upgrade message (400 < 510)
    // whichever operator was entered.
    if (version < kCurrentDataVersion) {
        Message(this, QStringLiteral("套账文件的数据版本为 %1，本程序需要版本 %2。\n"
                                     "请先将数据文件升级到当前版本。")
                          .arg(version)
                          .arg(kCurrentDataVersion));
        return;
    }
    if (version > kCurrentDataVersion) {
        Message(this,
                QStringLiteral("套账文件的数据版本为 %1，比本程序更新，无法打开。").arg(version));
        return;
    }
    long operatorID = -1;
    if (!CheckOperator(operatorID)) {
        Message(this, QStringLiteral("操作员或密码错误。"));
        m_pPassword->clear();
        m_pPassword->setFocus();
        return;
    }
    CZTVariant& state = ZTGetVariant();
    // A server data set has no file; its name is what the login showed.
    state.m_strDataPath = path;
    // Written last, so a refused login leaves the previous operator id and data path untouched.
    state.m_nOperatorID = operatorID;
    done(platform::IDOK);
}

// Closes the connection but keeps its object, which EnsureOpen opens again. With no connection, or
// a closed one, it only forgets the path.
void CEntryDlg_Ety::CloseConnection() {
    CZTVariant& state = ZTGetVariant();
    if (state.m_pConnection && state.m_pConnection->GetState() != 0)
        state.m_pConnection->Close();
    m_strOpenPath.clear();
}

// Escape and the window's close button get here too, through reject(). It ends with done(), since
// calling reject() would lead straight back here.
void CEntryDlg_Ety::OnCancel() {
    CloseConnection();
    done(platform::IDCANCEL);
}
