#include "residents/import/ImportPersonPreviewDlg_PsA.h"

#include "foundation/core/DialogTemplate.h"
#include "foundation/core/ZTVariant.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"
#include "residents/import/ImportPersonAddDepartmentDlg_PsA.h"

#include <QLabel>

CImportPersonPreviewDlg_PsA::CImportPersonPreviewDlg_PsA(QWidget* pParent)
    : CFoundationDialog(pParent) {
    DialogTemplate t(*this, m_controls, 420, 262);
    setWindowTitle(QStringLiteral("导入人员资料"));
    t.Place(new QLabel(QStringLiteral("选取的数据内容")), 0, 7, 7, 100, 8);
    t.Place(&m_grid, IDC_GRID, 7, 17, 406, 217);
    t.AddOkCancel(303, 363, 241, QStringLiteral("导入"));
    m_grid.SetDlgCtrlID(IDC_GRID);
}

CImportPersonPreviewDlg_PsA::~CImportPersonPreviewDlg_PsA() = default;

bool CImportPersonPreviewDlg_PsA::IsMapped(int col) const {
    return m_pExcelGrid && col >= m_pExcelGrid->GetFixCols() && col < m_pExcelGrid->GetCols();
}

bool CImportPersonPreviewDlg_PsA::OnInitDialog() {
    CFoundationDialog::OnInitDialog();
    static const char* const kCaptions[] = {"代码", "姓名", "性别",     "部门", "职位",
                                            "电话", "籍贯", "证件号码", "备注"};
    const int excelRows = m_pExcelGrid ? m_pExcelGrid->GetRows() : m_nFirstRow;
    m_grid.CreateData();
    m_grid.SetSelectMode(0);
    m_grid.SetAllowEdit(true);
    m_grid.SetRows(std::max(1, excelRows - m_nFirstRow + 1));
    m_grid.SetCols(10);
    m_grid.SetFixRows(1);
    m_grid.SetFixCols(1);
    m_grid.SetColWidth(0, 20);
    for (int col = kColCode; col <= kColRemark; ++col) {
        m_grid.SetCellValue(0, col, QString::fromUtf8(kCaptions[col - 1]));
        const int source = m_nFieldCols[col - 1];
        const bool keepsDefault = col >= kColTel && col <= kColIdent;
        if (!keepsDefault && IsMapped(source))
            m_grid.SetColWidth(col, static_cast<short>(m_pExcelGrid->GetColWidth(source)));
    }
    for (int row = 1; row < m_grid.GetRows(); ++row)
        m_grid.SetCellValue(row, 0, QString::number(row));
    for (int col = kColCode; col <= kColRemark; ++col) {
        const int source = m_nFieldCols[col - 1];
        if (!IsMapped(source))
            continue;
        for (int r = m_nFirstRow; r < excelRows; ++r)
            m_grid.SetCellValue(r - m_nFirstRow + 1, col, m_pExcelGrid->GetCellValue(r, source));
    }
    m_grid.ReDraw();
    return true;
}

QVector<personimport::PersonRow> CImportPersonPreviewDlg_PsA::Rows() {
    QVector<personimport::PersonRow> rows;
    rows.reserve(m_grid.GetRows());
    for (int r = 1; r < m_grid.GetRows(); ++r) {
        auto cell = [&](int col) { return m_grid.GetCellValue(r, col); };
        rows.push_back({cell(kColCode), cell(kColName), cell(kColSex), cell(kColDepart),
                        cell(kColJob), cell(kColTel), cell(kColNative), cell(kColIdent),
                        cell(kColRemark)});
    }
    return rows;
}

void CImportPersonPreviewDlg_PsA::OnOK() {
    if (platform::MessageBox(this, QStringLiteral("是否开始导入数据？"), QString(),
                             platform::MsgIcon::Question,
                             platform::MsgButtons::YesNo) != platform::IDYES)
        return;
    db::ConnectionPtr& connection = ZTGetVariant().m_pConnection;
    if (personimport::RootDepartmentID(connection) < 1) {
        platform::MessageBox(this, QStringLiteral("套账数据中没有根部门，无法导入人员。"));
        return;
    }
    const QVector<personimport::PersonRow> rows = Rows();
    const QStringList missing = personimport::MissingDepartments(connection, rows);
    if (!missing.isEmpty()) {
        CImportPersonAddDepartmentDlg_PsA departments(this);
        departments.m_arDepartName = missing;
        if (departments.DoModal() != platform::IDOK)
            return;
    }
    QString refusal;
    bool written = false;
    {
        const platform::WaitCursor wait;
        written = personimport::WritePersons(connection, rows, refusal);
    }
    if (!written) {
        if (!refusal.isEmpty()) // empty: another user was writing, as the user has been told
            platform::MessageBox(this, refusal);
        return;
    }
    platform::MessageBox(this, QStringLiteral("数据导入成功。"), QString(),
                         platform::MsgIcon::Information);
    done(platform::IDOK);
}
