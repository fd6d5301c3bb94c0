#pragma once
// A grid shaped for lists of records: one header row, a narrow marker column whose sign
// follows the focus row, and one record id per data row, kept in the row's data word or in a
// record of the owner's type that the grid owns.
#include "controls/grid/CorvaneGrid.h"
#include "controls/grid/ICorvaneGrid.h"

class CZTDataGrid : public CCorvaneGrid, public ICorvaneGrid {
    Q_OBJECT
public:
    // The base of the owner's per-row records; the grid deletes them.
    struct RowData {
        virtual ~RowData() = default;
        long nID = 0;
    };

    explicit CZTDataGrid(bool bRowAppendData = false, QWidget* parent = nullptr);
    ~CZTDataGrid() override;

    // Instead of the grid's: 1 header row, the marker column 20 pixels wide.
    void CreateData();
    // The owner's receiver of the edit notices; returns the previous one.
    ICorvaneGrid* SetInterface(ICorvaneGrid* pInterface);
    void SetDataRows(int nRows);
    void SetRowID(int row, long nID);
    long GetRowID(int row) const;
    // With row records only: the grid owns the record from now on.
    void SetRowAppendData(int row, RowData* pData) {
        SetRowData(row, reinterpret_cast<quintptr>(pData));
    }
    RowData* GetRowAppendData(int row) const { return reinterpret_cast<RowData*>(GetRowData(row)); }
    // Deletes the data rows' records and leaves only the fixed rows.
    void ResetContent();

    void OnGridChangeSel(int nID, int nPrevRow, int nPrevCol) override;
    void OnGridUpdateEdit(int nID) override;

private:
    void DeleteRecords(int firstRow);

    bool m_bRowAppendData;
    ICorvaneGrid* m_pInterface = nullptr;
};
