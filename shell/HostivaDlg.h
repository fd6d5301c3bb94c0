#pragma once
// The program's main window: the menu "系统(&S)", the tab strip whose first tab holds the
// navigation page, and the page area below it. It owns every page it opens.
#include "estate/BasePageDialog.h"
#include "outside/navigation/PageOpener.h"
#include "outside/tab/ZTTabCtrl.h"
#include "platform/MessageBox.h"
#include "shell/PageTypes.h"
#include "shell/WindowPlacement.h"

#include <QDialog>
#include <QIcon>
#include <vector>

class QMenuBar;
class QAction;

class CHostivaDlg : public QDialog, public IZTTabCtrl, public IPageHost, public IPageOpener {
    Q_OBJECT
public:
    static constexpr int kPageTop = 24; // the pages start this far below the client's top
    static constexpr int kTemplateWidthDlu = 568;
    static constexpr int kTemplateHeightDlu = 397;
    static constexpr int ID_LOGOUT = 32774;
    static constexpr int ID_ABOUT = 32775;

    explicit CHostivaDlg(QWidget* pParent = nullptr,
                         const std::vector<PageType>& pageTypes = StandardPageTypes());
    ~CHostivaDlg() override;

    int DoModal() { return exec(); }

    // WM_OPENPAGE: the page of the type, or null (refused right, unknown or modal type, a
    // page that could not be created).
    CBasePageDialog* OnOpenPage(int nPageType, long nRoomID) override;
    // WM_CLOSEPAGE, posted by a page.
    void OnClosePage(QWidget* pPage) override;
    void On_ZTTabCtrl_Selchange(CZTTabCtrl* pTab, int nNewItem, int nOldItem) override;
    bool On_ZTTabCtrl_CloseItem(CZTTabCtrl* pTab, int nItem) override;

    void OnLogout();
    void OnAbout();
    void LayoutPages(int cx, int cy);
    void LoadWindowPlacement();
    void SaveWindowPlacement();

    CZTTabCtrl& TabCtrl() { return m_wndTab; }
    CBasePageDialog* PageOf(int nItem) const;
    QMenuBar* MenuBar() const { return m_pMenuBar; }
    QAction* Action(int id) const;
    // The client area: below the menu bar.
    QRect ClientRect() const;
    QRect PageArea() const;
    QString IniPath() const;

    // The size of the window as its template makes it.
    static QSize TemplateSize();

protected:
    bool OnInitDialog();
    void done(int r) override;
    // "退出(&X)", the close box and Esc end the window with IDCANCEL.
    void reject() override { done(platform::IDCANCEL); }
    void resizeEvent(QResizeEvent* event) override;

private:
    void DestroyPages();
    void DestroyPage(CBasePageDialog* page);

    CZTTabCtrl m_wndTab;
    QIcon m_hIcon;
    QMenuBar* m_pMenuBar = nullptr;
    std::vector<PageType> m_pageTypes;
    bool m_bDestroyed = false;
};

// The program's icon, drawn: a house.
QIcon ProgramIcon();
