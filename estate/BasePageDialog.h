#pragma once
// The frame of every page the main window shows in a tab: a toolbar strip with the standard
// items and their handlers, a grid and maybe a tree in one of three layouts, the close request
// to the main window, and the column widths kept in GridColsWidth.ini.
#include "controls/grid/CorvaneGrid.h"
#include "outside/toolbar/SimulateToolbar.h"
#include "platform/ControlIds.h"

#include <QDialog>
#include <QString>
#include <QVector>
#include <memory>

class CBaseTable;

// WM_CLOSEPAGE: a page asks its parent (the main window) to close it.
class IPageHost {
public:
    virtual ~IPageHost() = default;
    virtual void OnClosePage(QWidget* page) = 0;
};

struct GridColsWidthInfo {
    QString section;
    CCorvaneGrid* grid = nullptr;
    QVector<int> widths;
};

class CBasePageDialog : public QDialog, public IBSimulateToolbar, public ICorvaneGrid {
    Q_OBJECT
public:
    static constexpr int kToolbarHeight = 51;

    CBasePageDialog(int nIDTemplate, QWidget* pParent, int nPageType);
    ~CBasePageDialog() override;

    virtual void OnTBExport() {}
    virtual void OnTBPrint() {}
    virtual void OnTBSave() {}
    virtual void UpdateSize(int cx, int cy);
    virtual void OnTBView() {}
    virtual void OnTBDelete() {}
    virtual void OnTBEdit() {}
    virtual void OnTBAdd() {}
    virtual void OnTBExit();
    // Creates the page as a hidden child of pParent and runs its set-up.
    virtual bool Create(QWidget* pParent);

    void AddToolbarButton(unsigned nID);
    void LoadGridColsWidth(CCorvaneGrid* grid, const QString& section);
    void ShowTableOperateError(CBaseTable* pTable, const QString& prefix = QString());

    void On_SimulateToolbar_ClickItem(BSimulateToolbar* pToolbar, int nIndex,
                                      unsigned nID) override;

    // Places the page; a hidden page is laid out at once too (Qt defers its resize event).
    void MoveWindow(int x, int y, int cx, int cy);

    // Ends the page window: saves the column widths first (the WM_DESTROY of a page).
    void DestroyWindow();

    platform::ControlIds& Controls() { return m_controls; }
    QWidget* GetDlgItem(int nID) const { return m_controls.Get(nID); }

    int m_nPageType;
    BSimulateToolbar m_wndToolbar;
    bool m_bInitDialog = false;
    CCorvaneGrid* m_pGrid = nullptr;
    short m_nLayout = 0;
    QWidget* m_pTree = nullptr;

protected:
    virtual bool OnInitDialog();
    void resizeEvent(QResizeEvent* event) override;
    void reject() override {} // Esc and Cancel never end a page
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SaveGridColsWidth();
    QString IniPath() const;

    platform::ControlIds m_controls;
    int m_nIDTemplate;
    bool m_bDestroyed = false;
    std::vector<std::unique_ptr<GridColsWidthInfo>> m_arrGridColsWidth;
};

// Reads a "Value" of GridColsWidth.ini: numbers clamped to 20..600, as the page applies them.
QVector<int> ParseGridColsWidth(const QString& value);
