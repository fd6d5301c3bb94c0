/*
 * Lays out a fixed-size box in dialog units and opens its links through one replaceable function.
 * A click reaches OnHomePage or OnMail, which builds a URL from the product settings and passes it
 * to OpenUrl; a false result becomes a message box. The replacement is static, so it applies to
 * every instance and stays in force after a dialog closes.
 */
#include "shell/AboutDlg.h"

#include "platform/DialogUnits.h"
#include "platform/MessageBox.h"
#include "residents/link/LinkStatic.h"
#include "shell/HostivaDlg.h"
#include "shell/ProductInfo.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>

namespace {

CAboutDlg::UrlOpener& Opener() {
    // Starts empty, and OpenUrl takes an empty function to mean the desktop service. Being local
    // to the function, it is constructed on first use, whichever caller comes first.
    static CAboutDlg::UrlOpener opener;
    return opener;
}

bool OpenUrl(const QUrl& url) {
    return Opener() ? Opener()(url) : QDesktopServices::openUrl(url);
}

} // namespace

CAboutDlg::UrlOpener CAboutDlg::SetUrlOpener(UrlOpener opener) {
    // The old function is moved out for the caller to put back later. A moved-from std::function
    // has an unspecified state, so the assignment below must follow.
    UrlOpener old = std::move(Opener());
    Opener() = std::move(opener);
    return old;
}

CAboutDlg::CAboutDlg(QWidget* pParent) : QDialog(pParent) {
    setWindowTitle(QStringLiteral("关于 Hostiva"));
    // The same base units serve the window and its children, so the layout keeps its proportions
    // when the application font changes.
    const platform::DialogBaseUnits u = platform::BaseUnitsOf(QApplication::font());
    setFixedSize(platform::DluToPixelsX(243, u), platform::DluToPixelsY(127, u));

    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(32, 32));
    icon->setGeometry(platform::DluRect(11, 17, 21, 20, u));
    auto text = [&](const QString& s, int x, int y, int w) {
        auto* label = new QLabel(s, this);
        label->setGeometry(platform::DluRect(x, y, w, 10, u));
        return label;
    };
    text(product::Name() + QStringLiteral(" 4.00 版"), 45, 10, 160)->setObjectName("name");
    text(product::Notice(), 45, 37, 190)->setObjectName("notice");
    text(QStringLiteral("主  页："), 45, 58, 38);
    text(QStringLiteral("E-mail："), 45, 75, 38);

    auto link = [&](int id, const QString& s, int y, int w) {
        auto* label = new CLinkStatic(this);
        // The object name carries the control ID, for example "link1017" for the home page, so a
        // link can be found by name as well as through Link().
        label->setObjectName(QStringLiteral("link%1").arg(id));
        label->setText(s);
        label->SetNotify(true);
        label->setGeometry(platform::DluRect(84, y, w, 10, u));
        return label;
    };
    m_pHomePage = link(IDC_HOMEPAGE, product::HomePage(), 57, 150);
    m_pMail1 = link(IDC_MAIL1, product::FirstMail(), 75, 150);
    m_pMail2 = link(IDC_MAIL2, product::SecondMail(), 91, 150);
    connect(m_pHomePage, &CLinkStatic::clicked, this, &CAboutDlg::OnHomePage);
    // Both mail links share one handler, so each lambda supplies the ID that tells them apart.
    connect(m_pMail1, &CLinkStatic::clicked, this, [this] { OnMail(IDC_MAIL1); });
    connect(m_pMail2, &CLinkStatic::clicked, this, [this] { OnMail(IDC_MAIL2); });

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    ok->setGeometry(platform::DluRect(186, 106, 50, 14, u));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

CAboutDlg::~CAboutDlg() = default;

// The labels are children of the dialog and are deleted with it, so callers must not keep or
// delete the pointer. An unknown ID gives null.
CLinkStatic* CAboutDlg::Link(int id) const {
    switch (id) {
    case IDC_HOMEPAGE:
        return m_pHomePage;
    case IDC_MAIL1:
        return m_pMail1;
    case IDC_MAIL2:
        return m_pMail2;
    default:
        return nullptr;
    }
}

void CAboutDlg::OnHomePage() {
    if (!OpenUrl(QUrl(product::HomePage())))
        platform::MessageBox(this, QStringLiteral("打开网页时出错。"), QString(),
                             platform::MsgIcon::Stop);
}

// An ID other than IDC_MAIL1 selects the second address.
void CAboutDlg::OnMail(int id) {
    // The target is the program's setting, not whatever the label shows.
    const QString address = id == IDC_MAIL1 ? product::FirstMail() : product::SecondMail();
    if (!OpenUrl(QUrl(QStringLiteral("mailto:") + address)))
        platform::MessageBox(this, QStringLiteral("打开邮件错误。"), QString(),
                             platform::MsgIcon::Stop);
}
