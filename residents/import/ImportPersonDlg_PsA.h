#pragma once
// The first step of importing persons from a workbook: the workbook's first sheet in a grid,
// the column of each of nine person fields and the first data row, the chosen cells coloured,
// the checks of that mapping, then the preview and write (CImportPersonPreviewDlg_PsA). Ends
// with IDOK when the persons were imported.
#include "controls/grid/CorvaneGrid.h"
#include "controls/grid/ICorvaneGrid.h"
#include "foundation/core/FoundationDialog.h"
#include "platform/Colour.h"

#include <QLineEdit>
#include <deque>

class CImportPersonDlg_PsA : public CFoundationDialog, public ICorvaneGrid {
    Q_OBJECT
public:
    static constexpr int IDD = 22705;
    static constexpr int IDC_EDIT_PATH = 22722;
    static constexpr int IDC_BUTTON_PATH = 22723;
    static constexpr int IDC_GRID_EXCEL = 22724;
    static constexpr int IDC_GRID_FIELD = 22727;
    static constexpr int IDC_EDIT_FIRSTROW = 22728;
    static constexpr int IDC_BUTTON_OK = 22730;
    static constexpr COLORREF kMappedColour = RGB(255, 210, 220);
    static constexpr COLORREF kPlainColour = RGB(255, 255, 255);
    // The rows of the mapping grid.
    enum FieldRow {
        kRowCode = 1,
        kRowName,
        kRowSex,
        kRowJob,
        kRowDepart,
        kRowTel,
        kRowNative,
        kRowIdent,
        kRowRemark,
    };

    explicit CImportPersonDlg_PsA(QWidget* pParent = nullptr);
    ~CImportPersonDlg_PsA() override;

    void OnButtonPath();
    void OnChangeEditFirstRow();
    void OnButtonOK();
    void OnGridUpdateEdit(int nID) override;

    int GetFieldCol(int nRow);
    int GetDataFirstRow();
    void UpdateExcelGridSelect(int nRow);
    void UpdateExcelGridAllSelect();
    void AddField(const QString& name, const QString& field);

    QLineEdit m_editFirstRow;
    CCorvaneGrid m_gridField;
    CCorvaneGrid m_gridExcel;
    QString m_strPath;

protected:
    bool OnInitDialog() override;
    // Enter does not end the dialog: it ends with OK only after an import.
    void OnOK() override {}

private:
    struct FieldRecord {
        QString field;
        int nFirst = -1;
        int nSecond = -1;
    };
    // A refused mapping: the message and where the user corrects it.
    struct Refusal {
        QString text;
        int ctrlID = 0;
        int fieldRow = 0; // the mapping row, for the mapping grid
    };
    bool LoadWorkbook(const QString& path);
    bool CheckMapping(Refusal& refusal);
    void ShowRefusal(const Refusal& refusal);

    QLineEdit m_editPath;
    std::deque<FieldRecord> m_fieldRecords;
    bool m_bInitialised = false;
};
