#pragma once
// The about box: the program icon, the product name with its version, the notice line and
// three links (home page and two mail addresses) opened through the desktop.
#include <QDialog>
#include <QUrl>
#include <functional>

class CLinkStatic;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDC_MAIL2 = 1015;
    static constexpr int IDC_MAIL1 = 1016;
    static constexpr int IDC_HOMEPAGE = 1017;

    explicit CAboutDlg(QWidget* pParent = nullptr);
    ~CAboutDlg() override;

    int DoModal() { return exec(); }

    // Opens a link; false when the desktop could not. Tests replace it; an empty function
    // restores QDesktopServices. Returns the previous one.
    using UrlOpener = std::function<bool(const QUrl&)>;
    static UrlOpener SetUrlOpener(UrlOpener opener);

    CLinkStatic* Link(int id) const;
    void OnHomePage();
    void OnMail(int id);

private:
    CLinkStatic* m_pMail2 = nullptr;
    CLinkStatic* m_pMail1 = nullptr;
    CLinkStatic* m_pHomePage = nullptr;
};
