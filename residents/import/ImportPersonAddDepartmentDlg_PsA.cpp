/*
 * Shows the missing department names in a grid, takes a code for each and stores them under the
 * root department. The caller fills m_arDepartName before DoModal, OnInitDialog lays out one grid
 * row per name, and OnOK writes the rows in a single transaction. Each new id waits in its row's
 * data until the commit and is then handed to CGradeDbTreeCtrl, which so hears of nothing that was
 * rolled back.
 */
#include "residents/import/ImportPersonAddDepartmentDlg_PsA.h"

#include "foundation/core/DatabaseWork.h"
#include "foundation/core/DialogTemplate.h"
#include "foundation/core/GradeDbTreeCtrl.h"
#include "foundation/core/ZTSQLTrans.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/DepartmentTable.h"
#include "platform/MessageBox.h"
#include "residents/import/PersonImportWrite.h"

#include <QLabel>

CImportPersonAddDepartmentDlg_PsA::CImportPersonAddDepartmentDlg_PsA(QWidget* pParent)
    : CFoundationDialog(pParent) {
    DialogTemplate t(*this, m_controls, 300, 200);
    setWindowTitle(QStringLiteral("新增部门"));
    auto* note =
        new QLabel(QStringLiteral("    以下部门在尚不存在，请为部门指定代码，然后点击“确定”"
                                  "将这些部门添加到数据库中。"));
    note->setWordWrap(true);
    t.Place(note, 0, 7, 7, 286, 20);
    t.Place(&m_grid, IDC_GRID, 7, 30, 286, 142);
    t.AddOkCancel(183, 243, 179);
    m_grid.SetDlgCtrlID(IDC_GRID);
}

CImportPersonAddDepartmentDlg_PsA::~CImportPersonAddDepartmentDlg_PsA() = default;

bool CImportPersonAddDepartmentDlg_PsA::OnInitDialog() {
    CFoundationDialog::OnInitDialog();
    m_grid.CreateData();
    m_grid.SetSelectMode(0);
    m_grid.SetSingleSelect(true);
    m_grid.SetAllowEdit(true);
    // Row 0 is the header, so name i stands in row i + 1: three names make four rows.
    m_grid.SetRows(1 + m_arDepartName.size());
    m_grid.SetCols(3);
    m_grid.SetFixRows(1);
    m_grid.SetFixCols(1);
    m_grid.SetColWidth(0, 20);
    m_grid.SetColWidth(1, 120);
    m_grid.SetColWidth(2, 120);
    m_grid.SetCellValue(0, 1, QStringLiteral("新增部门名称"));
    m_grid.SetCellValue(0, 2, QStringLiteral("指定部门代码"));
    // Only the code is open to typing: the name must stay the one the import looks up afterwards.
    m_grid.SetColReadOnly(1, true);
    m_grid.SetColNoFixBackColor(1, kNameColour);
    for (int i = 0; i < m_arDepartName.size(); ++i) {
        m_grid.SetCellValue(i + 1, 0, QString::number(i + 1));
        m_grid.SetCellValue(i + 1, 1, m_arDepartName[i]);
    }
    m_grid.ReDraw();
    return true;
}

void CImportPersonAddDepartmentDlg_PsA::OnOK() {
    db::ConnectionPtr& connection = ZTGetVariant().m_pConnection;
    const long root = personimport::RootDepartmentID(connection);
    // Without a root there is no parent to hand to Add, so this stops before a transaction is
    // opened.
    if (root < 1) {
        platform::MessageBox(this, QStringLiteral("套账数据中没有根部门，无法添加部门。"));
        return;
    }
    const bool stored = OrFatal([&] {
        CZTSQLTrans trans(connection, true);
        CDepartmentTable table(connection);
        for (int i = 1; i < m_grid.GetRows(); ++i) {
            long id = -1;
            if (!table.Add(id, m_grid.GetCellValue(i, 2), m_grid.GetCellValue(i, 1), root)) {
                // The first refused row undoes the whole batch. Rolling back before the message
                // keeps the transaction from staying open while the user reads it, and the ids of
                // the earlier rows are cleared because their records are gone.
                trans.Rollback();
                for (int r = 1; r < i; ++r)
                    m_grid.SetRowData(r, 0);
                platform::MessageBox(this,
                                     QStringLiteral("第 %1 行：%2").arg(i).arg(table.GetError()));
                m_grid.setFocus();
                m_grid.SetFocusCell(i, 2);
                return false;
            }
            m_grid.SetRowData(i, static_cast<quintptr>(id));
        }
        trans.Commit();
        return true;
    });
    if (!stored)
        return;
    for (int i = 1; i < m_grid.GetRows(); ++i)
        CGradeDbTreeCtrl::static_Match_AddItem(
            QStringLiteral("Department"), root, static_cast<long>(m_grid.GetRowData(i)),
            m_grid.GetCellValue(i, 1).trimmed(), m_grid.GetCellValue(i, 2).trimmed());
    done(platform::IDOK);
}
