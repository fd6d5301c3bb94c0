/*
 * Uses the base grid's per-row data word in one of two ways, fixed at construction: as the id
 * itself, or as a pointer to a record that is deleted here. CreateData makes the grid its own
 * event receiver, so that selection changes move the marker sign and edit notices go on to the
 * owner's receiver. Shrinking, resetting and destruction delete the records while their rows still
 * exist.
 */
#include "foundation/domainctrl/ZTDataGrid.h"

#include <algorithm>

CZTDataGrid::CZTDataGrid(bool bRowAppendData, QWidget* parent)
    : CCorvaneGrid(parent), m_bRowAppendData(bRowAppendData) {}

CZTDataGrid::~CZTDataGrid() {
    DeleteRecords(0);
}

void CZTDataGrid::DeleteRecords(int firstRow) {
    // Without row records the word holds a plain id, which must not be deleted as a pointer.
    if (!m_bRowAppendData)
        return;
    for (int r = firstRow; r < GetRows(); ++r) {
        delete GetRowAppendData(r);
        // A zeroed word keeps a later pass from deleting the same record twice.
        SetRowData(r, 0);
    }
}

void CZTDataGrid::CreateData() {
    CCorvaneGrid::CreateData();
    // The base version must be named, as this class's own SetInterface only stores the owner's
    // receiver.
    CCorvaneGrid::SetInterface(this);
    SetRows(1);
    SetCols(1);
    SetFixRows(1);
    SetFixCols(1);
    SetColWidth(0, 20);
}

ICorvaneGrid* CZTDataGrid::SetInterface(ICorvaneGrid* pInterface) {
    ICorvaneGrid* previous = m_pInterface;
    m_pInterface = pInterface;
    return previous;
}

void CZTDataGrid::SetRowID(int row, long nID) {
    if (!m_bRowAppendData)
        SetRowData(row, static_cast<quintptr>(nID));
    else if (RowData* data = GetRowAppendData(row))
        data->nID = nID;
}

long CZTDataGrid::GetRowID(int row) const {
    if (!m_bRowAppendData)
        return static_cast<long>(GetRowData(row));
    const RowData* data = GetRowAppendData(row);
    return data ? data->nID : 0;
}

void CZTDataGrid::SetDataRows(int nRows) {
    // The records of rows that go are freed with them.
    DeleteRecords(GetFixRows() + std::max(nRows, 0));
    SetRows(GetFixRows() + nRows);
}

void CZTDataGrid::ResetContent() {
    DeleteRecords(GetFixRows());
    SetRows(GetFixRows());
}

void CZTDataGrid::OnGridChangeSel(int nID, int nPrevRow, int nPrevCol) {
    (void)nID, (void)nPrevCol;
    const int row = GetFocusRow();
    if (row == nPrevRow)
        return;
    // A negative previous row means there is no sign to remove.
    if (nPrevRow >= 0)
        RemoveCellSign(nPrevRow, 0);
    SetCellSign(row, 0, 1);
}

void CZTDataGrid::OnGridUpdateEdit(int nID) {
    if (m_pInterface)
        m_pInterface->OnGridUpdateEdit(nID);
}
