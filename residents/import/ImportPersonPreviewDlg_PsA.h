#pragma once
// The second step of the person import: the mapped columns of the workbook grid, one row per
// person, open to corrections; "导入" adds the departments the data set lacks
// (CImportPersonAddDepartmentDlg_PsA) and then writes every person in one transaction.
#include "controls/grid/CorvaneGrid.h"
#include "foundation/core/FoundationDialog.h"
#include "residents/import/PersonImportWrite.h"

#include <array>

class CImportPersonPreviewDlg_PsA : public CFoundationDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 22706;
    static constexpr int IDC_GRID = 22724;
    // The preview columns, and the order of m_nFieldCols.
    enum Column {
        kColCode = 1,
        kColName,
        kColSex,
        kColDepart,
        kColJob,
        kColTel,
        kColNative,
        kColIdent,
        kColRemark,
    };

    explicit CImportPersonPreviewDlg_PsA(QWidget* pParent = nullptr);
    ~CImportPersonPreviewDlg_PsA() override;

    // Set by the workbook step before DoModal.
    int m_nFirstRow = 1;
    // The workbook grid column of each field (-1 not mapped), in the order of Column.
    std::array<int, 9> m_nFieldCols{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    CCorvaneGrid* m_pExcelGrid = nullptr;
    CCorvaneGrid m_grid;

    // The rows as the grid holds them now.
    QVector<personimport::PersonRow> Rows();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    bool IsMapped(int col) const;
};
