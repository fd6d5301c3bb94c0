/*
 * Keeps one tab per open page, with the page's pointer stored as the tab's item data. OnOpenPage
 * creates pages from the table of page types, and the strip's selection callbacks show and hide
 * them. Closing a tab, a page's own request and the end of the window all lead to DestroyPage.
 * done() is the common exit: it saves the placement and destroys the pages before the modal loop
 * returns its result.
 */
#include "shell/HostivaDlg.h"

#include "foundation/core/ZTF.h"
#include "foundation/core/ZTVariant.h"
#include "outside/navigation/NavigationDlg_Nav.h"
#include "platform/DialogUnits.h"
#include "platform/MessageBox.h"
#include "shell/AboutDlg.h"
#include "shell/ProductInfo.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScreen>

namespace {

constexpr int kTabId = 1000;

QSize ScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a fixed size stands in, so the placement code still gets usable
    // limits.
    return screen ? screen->availableGeometry().size() : QSize(1024, 768);
}

} // namespace

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // The house is drawn on a 16-unit grid and scaled. At 48 pixels s is 3, which puts the
        // roof's top at (24, 4.5).
        const qreal s = size / 16.0;
        QPainterPath roof;
        roof.moveTo(1 * s, 8 * s);
        roof.lineTo(8 * s, 1.5 * s);
        roof.lineTo(15 * s, 8 * s);
        roof.closeSubpath();
        p.fillPath(roof, QColor(200, 60, 50));
        p.fillRect(QRectF(3 * s, 8 * s, 10 * s, 7 * s), QColor(70, 110, 190));
        p.fillRect(QRectF(7 * s, 10.5 * s, 2.5 * s, 4.5 * s), QColor(245, 225, 160));
        icon.addPixmap(pm);
    }
    return icon;
}

QSize CHostivaDlg::TemplateSize() {
    const platform::DialogBaseUnits units = platform::BaseUnitsOf(QApplication::font());
    return QSize(platform::DluToPixelsX(kTemplateWidthDlu, units),
                 platform::DluToPixelsY(kTemplateHeightDlu, units));
}

CHostivaDlg::CHostivaDlg(QWidget* pParent, const std::vector<PageType>& pageTypes)
    : QDialog(pParent), m_wndTab(this), m_hIcon(ProgramIcon()), m_pageTypes(pageTypes) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(product::DisplayName());
    setObjectName(QStringLiteral("HostivaDlg"));
    setSizeGripEnabled(false);
    m_wndTab.setObjectName(QStringLiteral("tab"));
    m_wndTab.EnableWindowKeys();

    m_pMenuBar = new QMenuBar(this);
    QMenu* system = m_pMenuBar->addMenu(QStringLiteral("系统(&S)"));
    QAction* logout = system->addAction(QStringLiteral("注销登陆"), this, &CHostivaDlg::OnLogout);
    logout->setData(ID_LOGOUT);
    system->addSeparator();
    QAction* about = system->addAction(QStringLiteral("关于(&A)..."), this, &CHostivaDlg::OnAbout);
    about->setData(ID_ABOUT);
    QAction* exit = system->addAction(QStringLiteral("退出(&X)"), this, &QDialog::reject);
    exit->setData(platform::IDCANCEL);

    resize(TemplateSize());
    // Comes last because it relies on the menu bar, whose height offsets ClientRect, and on the
    // members set above.
    OnInitDialog();
}

CHostivaDlg::~CHostivaDlg() {
    // After done() the item data is already 0 and this finds nothing. It does the work for a
    // window destroyed without having been ended through done().
    DestroyPages();
}

QAction* CHostivaDlg::Action(int id) const {
    for (QMenu* menu : m_pMenuBar->findChildren<QMenu*>())
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->data().toInt() == id)
                return action;
    return nullptr;
}

QString CHostivaDlg::IniPath() const {
    return ZTGetVariant().m_strAppPath + QStringLiteral("Hostiva.ini");
}

QRect CHostivaDlg::ClientRect() const {
    // The size hint is used because the bar has no final geometry before the first layout. With a
    // bar 22 high, an 800 by 600 window gives a client area of (0, 22, 800, 578) and a PageArea of
    // (0, 46, 800, 554).
    const int top = m_pMenuBar->sizeHint().height();
    return QRect(0, top, width(), height() - top);
}

QRect CHostivaDlg::PageArea() const {
    const QRect client = ClientRect();
    return QRect(0, client.y() + kPageTop, client.width(), client.height() - kPageTop);
}

bool CHostivaDlg::OnInitDialog() {
    setWindowIcon(m_hIcon);
    LoadWindowPlacement();

    m_wndTab.SetInterface(this);
    const int nav = m_wndTab.AddItem(QStringLiteral("导航主窗口"));
    m_wndTab.ShowItemCloseButton(nav, false);
    auto* navigation = new CNavigationDlg_Nav(nullptr);
    m_wndTab.SetItemData(nav,
                         reinterpret_cast<quintptr>(static_cast<CBasePageDialog*>(navigation)));
    navigation->Create(this);
    navigation->setGeometry(PageArea());
    navigation->show();
    // The strip's current tab is the navigation tab from the start.
    m_wndTab.SetCurSel(nav);

    CZTVariant& state = ZTGetVariant();
    // The strip borrows these bitmaps from the shared state, which therefore has to outlive the
    // window. InitInstance ensures this by leaving the window's scope before ZTDestroy.
    m_wndTab.m_pBmpSelected = state.m_bmpTab17.get();
    m_wndTab.m_pBmpNormal = state.m_bmpTab16.get();

    const QRect client = ClientRect();
    LayoutPages(client.width(), client.height());
    return true;
}

CBasePageDialog* CHostivaDlg::PageOf(int nItem) const {
    // Item data of 0 means that the tab has no page, so callers must check for null.
    return reinterpret_cast<CBasePageDialog*>(m_wndTab.GetItemData(nItem));
}

// cx and cy are the client size, without the menu bar. Hidden pages are resized too, so a page
// already fits when its tab is selected.
void CHostivaDlg::LayoutPages(int cx, int cy) {
    const int top = ClientRect().y();
    m_pMenuBar->setGeometry(0, 0, width(), top);
    m_wndTab.setGeometry(0, top, cx, CZTTabCtrl::kHeight);
    for (int i = 0; i < m_wndTab.GetItemCount(); ++i)
        if (CBasePageDialog* page = PageOf(i))
            page->setGeometry(0, top + kPageTop, cx, cy - kPageTop);
}

void CHostivaDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const QRect client = ClientRect();
    LayoutPages(client.width(), client.height());
}

CBasePageDialog* CHostivaDlg::OnOpenPage(int nPageType, long nRoomID) {
    // A type has at most one page open through here. An existing one is selected and returned as
    // it is; nRoomID is used only for a page created below.
    for (int i = 0; i < m_wndTab.GetItemCount(); ++i) {
        CBasePageDialog* page = PageOf(i);
        if (page && page->m_nPageType == nPageType) {
            m_wndTab.SetCurSel(i);
            return page;
        }
    }
    const PageType* row = FindPageType(m_pageTypes, nPageType);
    if (!row) {
        platform::MessageBox(this, QStringLiteral("该功能尚未实现。"));
        return nullptr;
    }
    // A modal type gets no tab, so the caller receives null even after a normal run.
    if (row->IsModal()) {
        row->runModal();
        return nullptr;
    }
    CZTVariant& state = ZTGetVariant();
    // Checked before a tab is added, so a refusal leaves the strip unchanged.
    if (!ZTF::IsPurview(state.m_pConnection, state.m_nOperatorID, row->right)) {
        platform::MessageBox(this, QString::fromUtf16(row->refusal));
        return nullptr;
    }
    const int item = m_wndTab.AddItem(QString::fromUtf16(row->title));
    CBasePageDialog* page = row->create();
    if (!page || !page->Create(this)) {
        // Not selected yet: removing the tab reports no selection change.
        m_wndTab.DeleteItem(item);
        if (page)
            DestroyPage(page);
        return nullptr;
    }
    // The pointer and the geometry must be set before the selection. The selection callback finds
    // the page through PageOf, and with no pointer there it would show nothing.
    m_wndTab.SetItemData(item, reinterpret_cast<quintptr>(page));
    page->setGeometry(PageArea());
    m_wndTab.SetCurSel(item);
    // Optional step, run once the page is registered and selected, so it may rely on the page
    // being in place.
    if (row->afterOpen)
        row->afterOpen(page, nRoomID);
    return page;
}

void CHostivaDlg::DestroyPage(CBasePageDialog* page) {
    page->DestroyWindow();
    delete page;
}

void CHostivaDlg::OnClosePage(QWidget* pPage) {
    for (int i = 0; i < m_wndTab.GetItemCount(); ++i) {
        CBasePageDialog* page = PageOf(i);
        if (page && page == pPage) {
            DestroyPage(page);
            m_wndTab.DeleteItem(i);
            return;
        }
    }
}

void CHostivaDlg::On_ZTTabCtrl_Selchange(CZTTabCtrl*, int nNewItem, int nOldItem) {
    // A negative index means no tab on that side. The new page is shown before the old one is
    // hidden, so the page area is not left empty in between.
    if (nNewItem >= 0)
        if (CBasePageDialog* page = PageOf(nNewItem))
            page->show();
    // Selecting the tab that is current already keeps its page in view.
    if (nOldItem >= 0 && nOldItem != nNewItem)
        if (CBasePageDialog* page = PageOf(nOldItem))
            page->hide();
}

bool CHostivaDlg::On_ZTTabCtrl_CloseItem(CZTTabCtrl*, int nItem) {
    if (CBasePageDialog* page = PageOf(nItem)) {
        // Cleared first, so that PageOf cannot return the page while it is being destroyed.
        m_wndTab.SetItemData(nItem, 0);
        DestroyPage(page);
    }
    return true;
}

void CHostivaDlg::OnLogout() {
    if (platform::MessageBox(this, QStringLiteral("是否注销登陆？"), QString(),
                             platform::MsgIcon::Question,
                             platform::MsgButtons::YesNo) == platform::IDYES)
        done(platform::IDOK);
}

void CHostivaDlg::OnAbout() {
    CAboutDlg about(this);
    about.DoModal();
}

void CHostivaDlg::LoadWindowPlacement() {
    const QSize size = TemplateSize();
    const QSize screen = ScreenSize();
    const WindowPlacement p = ReadWindowPlacement(IniPath(), size.width(), size.height(),
                                                  screen.width(), screen.height());
    // The normal rectangle is set before the maximized state, which gives the window a size to
    // return to when it is restored.
    setGeometry(p.normal.left, p.normal.top, p.normal.Width(), p.normal.Height());
    if (p.fullScreen)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void CHostivaDlg::SaveWindowPlacement() {
    WindowPlacement p;
    p.fullScreen = windowState() & Qt::WindowMaximized;
    // While maximized, geometry() is the enlarged rectangle. The normal one is stored instead,
    // unless Qt has no valid one to offer.
    const QRect normal = p.fullScreen && normalGeometry().isValid() ? normalGeometry() : geometry();
    // Right and bottom are exclusive: x 100 and width 800 store 900, whereas QRect::right() would
    // give 899.
    p.normal = {normal.x(), normal.y(), normal.x() + normal.width(), normal.y() + normal.height()};
    WriteWindowPlacement(IniPath(), p);
}

void CHostivaDlg::DestroyPages() {
    // Detached first, so the strip no longer calls back into the window while its pages go. The
    // tabs themselves remain, with their data cleared.
    m_wndTab.SetInterface(nullptr);
    for (int i = 0; i < m_wndTab.GetItemCount(); ++i)
        if (CBasePageDialog* page = PageOf(i)) {
            m_wndTab.SetItemData(i, 0);
            DestroyPage(page);
        }
}

void CHostivaDlg::done(int r) {
    // The end of the window: placement first, then every page, the navigation page too.
    if (!m_bDestroyed) {
        // Set before the work, so a nested or repeated call neither saves the placement again nor
        // destroys pages twice.
        m_bDestroyed = true;
        SaveWindowPlacement();
        DestroyPages();
    }
    QDialog::done(r);
}
