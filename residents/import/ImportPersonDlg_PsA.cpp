#include "residents/import/ImportPersonDlg_PsA.h"

#include "foundation/core/DialogTemplate.h"
#include "outside/excel/ExcelApp.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"
#include "residents/import/ImportPersonPreviewDlg_PsA.h"
#include "residents/import/ImportText.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <algorithm>
#include <climits>

namespace {

unsigned char GridAlignOf(int excelAlign) {
    switch (excelAlign) {
    case excel::kAlignRight:
        return 2;
    case excel::kAlignLeft:
        return 1;
    default:
        return 0;
    }
}

} // namespace

CImportPersonDlg_PsA::CImportPersonDlg_PsA(QWidget* pParent) : CFoundationDialog(pParent) {
    DialogTemplate t(*this, m_controls, 420, 262);
    setWindowTitle(QStringLiteral("导入人员资料"));
    t.Place(new QLabel(QStringLiteral("选择需要导入的Excel文件")), 0, 7, 9, 100, 8);
    t.Place(&m_editPath, IDC_EDIT_PATH, 7, 19, 383, 13);
    auto* browse = new QPushButton(QStringLiteral("..."));
    t.Place(browse, IDC_BUTTON_PATH, 393, 19, 20, 13);
    t.Place(new QLabel(QStringLiteral("Excel表格内容")), 0, 7, 38, 100, 8);
    t.Place(&m_gridExcel, IDC_GRID_EXCEL, 7, 48, 290, 207);
    t.Place(new QGroupBox(QStringLiteral("人员数据在表格中的起始位置")), 0, 303, 38, 110, 196);
    t.Place(new QLabel(QStringLiteral("第一条数据所在行")), 0, 310, 52, 70, 8);
    t.Place(&m_editFirstRow, IDC_EDIT_FIRSTROW, 310, 62, 40, 13);
    t.Place(new QLabel(QStringLiteral("字段在表格列中的位置")), 0, 310, 82, 96, 8);
    t.Place(&m_gridField, IDC_GRID_FIELD, 310, 92, 96, 136);
    auto* start = new QPushButton(QStringLiteral("确定"));
    t.Place(start, IDC_BUTTON_OK, 303, 241, 50, 14);
    t.AddOkCancel(303, 363, 241);
    GetDlgItem(DialogTemplate::kOkId)->hide();
    m_editPath.setReadOnly(true);
    m_editFirstRow.setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), &m_editFirstRow));
    m_gridExcel.SetDlgCtrlID(IDC_GRID_EXCEL);
    m_gridField.SetDlgCtrlID(IDC_GRID_FIELD);
    connect(browse, &QPushButton::clicked, this, [this] { OnButtonPath(); });
    connect(start, &QPushButton::clicked, this, [this] { OnButtonOK(); });
    connect(&m_editFirstRow, &QLineEdit::textChanged, this, [this] { OnChangeEditFirstRow(); });
}

CImportPersonDlg_PsA::~CImportPersonDlg_PsA() = default;

bool CImportPersonDlg_PsA::OnInitDialog() {
    CFoundationDialog::OnInitDialog();
    m_editFirstRow.setText(QStringLiteral("2"));

    m_gridExcel.CreateData();
    m_gridExcel.SetSelectMode(0);
    m_gridExcel.SetRows(1);
    m_gridExcel.SetCols(1);
    m_gridExcel.SetFixRows(1);
    m_gridExcel.SetFixCols(1);
    m_gridExcel.SetColWidth(0, 20);

    m_gridField.CreateData();
    m_gridField.SetInterface(this);
    m_gridField.SetAllowEdit(true);
    m_gridField.SetRows(1);
    m_gridField.SetCols(2);
    m_gridField.SetFixRows(1);
    m_gridField.SetFixCols(1);
    m_gridField.SetColWidth(0, 70);
    m_gridField.SetColWidth(1, 80);
    m_gridField.SetCellValue(0, 1, QStringLiteral("列位置"));
    m_gridField.SetColCtrlType(1, 2);
    AddField(QStringLiteral("代码"), QStringLiteral("sCode"));
    AddField(QStringLiteral("姓名"), QStringLiteral("sName"));
    AddField(QStringLiteral("性别"), QStringLiteral("nSex"));
    AddField(QStringLiteral("职位"), QStringLiteral("nJobID"));
    AddField(QStringLiteral("部门"), QStringLiteral("nDepartID"));
    AddField(QStringLiteral("电话"), QStringLiteral("sTel"));
    AddField(QStringLiteral("籍贯"), QStringLiteral("sNative"));
    AddField(QStringLiteral("证件号码"), QStringLiteral("sIdentCode"));
    AddField(QStringLiteral("备注"), QStringLiteral("sRemark"));
    m_gridField.ReDraw();
    m_bInitialised = true;
    return true;
}

void CImportPersonDlg_PsA::AddField(const QString& name, const QString& field) {
    m_fieldRecords.push_back({field, -1, -1});
    const int row = m_gridField.GetRows();
    m_gridField.AddRow();
    m_gridField.SetCellValue(row, 0, name);
    m_gridField.SetRowData(row, reinterpret_cast<quintptr>(&m_fieldRecords.back()));
}

void CImportPersonDlg_PsA::OnButtonPath() {
    const QString path =
        platform::GetOpenFileName(this, QString(), QStringLiteral("Excel文件(*.xls)"));
    if (path.isEmpty())
        return;
    const platform::WaitCursor wait;
    const QString previous = m_strPath;
    m_strPath = path;
    m_editPath.setText(path);
    if (!LoadWorkbook(path)) {
        m_strPath = previous;
        m_editPath.setText(previous);
    }
}

bool CImportPersonDlg_PsA::LoadWorkbook(const QString& path) {
    BExcelApp excel;
    if (!excel.Create()) {
        platform::MessageBox(this, QStringLiteral("创建Excel服务失败!"));
        return false;
    }
    if (!excel.Open(path)) {
        platform::MessageBox(this, QStringLiteral("无法打开Excel文件“%1”：%2。")
                                       .arg(QDir::toNativeSeparators(path), excel.GetLastError()));
        return false;
    }
    int firstRow = 1, firstCol = 1, lastRow = 1, lastCol = 1;
    excel.GetUsedCells(firstRow, firstCol, lastRow, lastCol);
    const int fixRows = m_gridExcel.GetFixRows(), fixCols = m_gridExcel.GetFixCols();
    // Columns and their widths first: every new row is then made at its full width at once,
    // and a width is set while the grid has few rows to measure.
    m_gridExcel.SetCols(fixCols + lastCol - firstCol + 1);
    for (int c = firstCol; c <= lastCol; ++c) {
        const int col = fixCols + c - firstCol;
        const double pixels = excel.GetColWidth(c) * 6.666666666666667;
        m_gridExcel.SetColWidth(col, static_cast<short>(std::clamp(pixels, 0.0, 32767.0)));
        m_gridExcel.SetCellValue(0, col, QString::number(col));
    }
    m_gridExcel.SetRows(fixRows + lastRow - firstRow + 1);
    for (int r = firstRow; r <= lastRow; ++r) {
        const int row = fixRows + r - firstRow;
        for (int c = firstCol; c <= lastCol; ++c) {
            const int col = fixCols + c - firstCol;
            m_gridExcel.SetCellValue(row, col, excel.GetCellText(r, c));
            // Only cells that differ get attributes of their own: a sheet is mostly one kind.
            const unsigned char align = GridAlignOf(excel.GetCellHorzAlign(r, c));
            if (m_gridExcel.GetCellHorAlignment(row, col) != align)
                m_gridExcel.SetCellHorAlignment(row, col, align);
        }
        m_gridExcel.SetCellValue(row, 0, QString::number(row));
    }
    m_gridExcel.ReDraw();
    excel.Quit();
    UpdateExcelGridAllSelect();
    return true;
}

int CImportPersonDlg_PsA::GetFieldCol(int nRow) {
    const QString text = m_gridField.GetCellValue(nRow, 1).trimmed();
    if (text.isEmpty())
        return -1;
    // A text that is no number points nowhere: like 0, the row-number column.
    const long long value = std::max(personimport::DigitValue(text), 0);
    return static_cast<int>(std::min<long long>(m_gridExcel.GetFixCols() + value - 1, INT_MAX));
}

int CImportPersonDlg_PsA::GetDataFirstRow() {
    const int n = personimport::DigitValue(m_editFirstRow.text());
    if (n < 1)
        return -1;
    const long long row = static_cast<long long>(m_gridExcel.GetFixRows()) + n - 1;
    return row < m_gridExcel.GetRows() ? static_cast<int>(row) : -1;
}

void CImportPersonDlg_PsA::UpdateExcelGridSelect(int nRow) {
    const int col = GetFieldCol(nRow);
    const int first = GetDataFirstRow();
    if (first == -1 || col < m_gridExcel.GetFixCols() || col >= m_gridExcel.GetCols())
        return;
    for (int r = std::max(first, m_gridExcel.GetFixRows()); r < m_gridExcel.GetRows(); ++r)
        m_gridExcel.SetCellBackColor(r, col, kMappedColour);
}

void CImportPersonDlg_PsA::UpdateExcelGridAllSelect() {
    for (int r = m_gridExcel.GetFixRows(); r < m_gridExcel.GetRows(); ++r)
        for (int c = m_gridExcel.GetFixCols(); c < m_gridExcel.GetCols(); ++c)
            if (m_gridExcel.GetCellBackColor(r, c) != kPlainColour)
                m_gridExcel.SetCellBackColor(r, c, kPlainColour);
    for (int row = 1; row < m_gridField.GetRows(); ++row)
        UpdateExcelGridSelect(row);
    m_gridExcel.ReDraw();
}

void CImportPersonDlg_PsA::OnGridUpdateEdit(int nID) {
    if (nID == IDC_GRID_FIELD)
        UpdateExcelGridAllSelect();
}

void CImportPersonDlg_PsA::OnChangeEditFirstRow() {
    if (m_bInitialised)
        UpdateExcelGridAllSelect();
}

bool CImportPersonDlg_PsA::CheckMapping(Refusal& refusal) {
    if (m_gridExcel.GetRows() <= m_gridExcel.GetFixRows()) {
        refusal = {QStringLiteral("无任何数据，请指定有效的Excel文件。"), IDC_BUTTON_PATH, 0};
        return false;
    }
    if (GetDataFirstRow() == -1) {
        refusal = {QStringLiteral("没有选择任何数据。"), IDC_EDIT_FIRSTROW, 0};
        return false;
    }
    const int cols = m_gridExcel.GetCols();
    const int fixCols = m_gridExcel.GetFixCols();
    for (int row : {int(kRowCode), int(kRowName)}) {
        const QString name = m_gridField.GetCellValue(row, 0);
        const int col = GetFieldCol(row);
        QString text;
        if (col == -1)
            text = QStringLiteral("请指定“%1”的列位置。").arg(name);
        else if (col < fixCols)
            text = QStringLiteral("字段“%1”的列位置无效，列位置从1开始。").arg(name);
        else if (col >= cols)
            text = QStringLiteral("字段“%1”的列位置超出表格范围。").arg(name);
        if (!text.isEmpty()) {
            refusal = {text, IDC_GRID_FIELD, row};
            return false;
        }
    }
    for (int row = kRowSex; row <= kRowRemark; ++row) {
        const int col = GetFieldCol(row);
        if (col != -1 && col < fixCols) {
            refusal = {QStringLiteral("字段“%1”的列位置无效，列位置从1开始。")
                           .arg(m_gridField.GetCellValue(row, 0)),
                       IDC_GRID_FIELD, row};
            return false;
        }
    }
    // One workbook column feeds one field; the same number twice is a slip of the typing.
    for (int row = kRowName; row <= kRowRemark; ++row) {
        const int col = GetFieldCol(row);
        if (col == -1 || col >= cols)
            continue;
        for (int earlier = kRowCode; earlier < row; ++earlier)
            if (GetFieldCol(earlier) == col) {
                refusal = {QStringLiteral("字段“%1”与字段“%2”的列位置相同，一列只能对应一个字段。")
                               .arg(m_gridField.GetCellValue(row, 0),
                                    m_gridField.GetCellValue(earlier, 0)),
                           IDC_GRID_FIELD, row};
                return false;
            }
    }
    return true;
}

void CImportPersonDlg_PsA::ShowRefusal(const Refusal& refusal) {
    platform::MessageBox(this, refusal.text);
    QWidget* control = GetDlgItem(refusal.ctrlID);
    if (!control)
        return;
    control->setFocus();
    if (refusal.ctrlID == IDC_GRID_FIELD)
        m_gridField.SetFocusCell(refusal.fieldRow, 1);
}

void CImportPersonDlg_PsA::OnButtonOK() {
    Refusal refusal;
    if (!CheckMapping(refusal)) {
        ShowRefusal(refusal);
        return;
    }
    const int cols = m_gridExcel.GetCols();
    auto optional = [&](int row) {
        const int col = GetFieldCol(row);
        return col >= cols ? -1 : col;
    };
    CImportPersonPreviewDlg_PsA preview(this);
    preview.m_nFirstRow = GetDataFirstRow();
    preview.m_nFieldCols = {GetFieldCol(kRowCode), GetFieldCol(kRowName), optional(kRowSex),
                            optional(kRowDepart),  optional(kRowJob),     optional(kRowTel),
                            optional(kRowNative),  optional(kRowIdent),   optional(kRowRemark)};
    preview.m_pExcelGrid = &m_gridExcel;
    if (preview.DoModal() == platform::IDOK)
        done(platform::IDOK);
}
