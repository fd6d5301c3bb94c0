#pragma once
// Shows a table of texts read-only. The caller fills columns, headers and rows before
// DoModal; the table waits in a grid engine (row 0 the header, rows 1 and on the items) and is
// copied into the grid when the dialog opens. "关闭" ends it with IDOK.
#include "controls/grid/CorvaneGrid.h"
#include "foundation/core/FoundationDialog.h"
#include "outside/gridengine/BGridEngine.h"

class CGridBoxDlg : public CFoundationDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 20009;
    explicit CGridBoxDlg(QWidget* parent = nullptr);
    ~CGridBoxDlg() override;

    // These act on the table; once the dialog is open they no longer change the grid.
    void SetCols(int count);
    void SetColText(int col, const QString& text);
    // The new item's index, counted from 0 below the header.
    int AddItem();
    void SetItemText(int item, int col, const QString& text);
    void SetColWidth(int col, int width);
    int GetItemCount() const { return m_engine.GetRows() - 1; }

    CCorvaneGrid m_grid;

protected:
    bool OnInitDialog() override;

private:
    BGridEngine m_engine;
};
