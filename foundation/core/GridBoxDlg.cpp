/*
 * Collects a table in m_engine while the caller fills it, then copies all of it into m_grid once,
 * in OnInitDialog. Row 0 holds the column captions, so item i lives in row i + 1; the constructor
 * makes that row before a setter can run.
 */
#include "foundation/core/GridBoxDlg.h"

#include "foundation/core/DialogTemplate.h"

#include <QPushButton>
#include <algorithm>

CGridBoxDlg::CGridBoxDlg(QWidget* parent) : CFoundationDialog(parent) {
    m_engine.SetRows(1);
    DialogTemplate t(*this, m_controls, 361, 243);
    t.Place(&m_grid, DialogTemplate::kGridId, 7, 7, 347, 208);
    t.AddOkCancel(155, 160, 222, QStringLiteral("关闭"), QStringLiteral("Cancel"));
    // AddOkCancel lays out both buttons; with Cancel hidden, the OK button with the closing
    // caption is the one left in view.
    GetDlgItem(DialogTemplate::kCancelId)->hide();
}

CGridBoxDlg::~CGridBoxDlg() = default;

void CGridBoxDlg::SetCols(int count) {
    m_engine.SetCols(count);
}

void CGridBoxDlg::SetColText(int col, const QString& text) {
    m_engine.SetCellText(0, col, text);
}

int CGridBoxDlg::AddItem() {
    return m_engine.AddRow() - 1;
}

void CGridBoxDlg::SetItemText(int item, int col, const QString& text) {
    m_engine.SetCellText(item + 1, col, text);
}

void CGridBoxDlg::SetColWidth(int col, int width) {
    m_engine.SetColWidth(col, width);
}

bool CGridBoxDlg::OnInitDialog() {
    const int rows = m_engine.GetRows();
    const int cols = m_engine.GetCols();
    m_grid.SetDlgCtrlID(DialogTemplate::kGridId);
    m_grid.CreateData();
    m_grid.SetRows(rows);
    m_grid.SetFixRows(1);
    m_grid.SetCols(cols);
    // The grid takes widths as short, so 40000 becomes 32767 instead of wrapping, and a negative
    // width becomes 0.
    for (int c = 0; c < cols; ++c)
        m_grid.SetColWidth(c, static_cast<short>(std::clamp(m_engine.GetColWidth(c), 0, 32767)));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            m_grid.SetCellValue(r, c, m_engine.GetCellText(r, c));
    return true;
}
