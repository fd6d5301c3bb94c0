#include "estate/lists/EstatePageDialog.h"

#include "estate/editors/EstatePurview.h"
#include "estate/editors/EstateRecord.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/LayerTable.h"
#include "outside/export/ExportExcel.h"
#include "outside/print/PrintDlg_Pri.h"
#include "platform/DialogUnits.h"
#include "platform/MessageBox.h"

CEstatePageDialog::CEstatePageDialog(int nIDTemplate, QWidget* pParent, int nPageType,
                                     std::vector<EstateColumn> columns)
    : CBasePageDialog(nIDTemplate, pParent, nPageType), m_columns(std::move(columns)) {
    m_pGrid = &m_grid;
    // The grid is both a member and a Qt child. Members are destroyed before the widget base
    // deletes its children, so the grid leaves the child list in time and is not deleted twice.
    m_grid.setParent(this);
    m_grid.SetDlgCtrlID(IDC_GRID);
    Controls().Bind(IDC_GRID, &m_grid);
}

CEstatePageDialog::~CEstatePageDialog() = default;

void CEstatePageDialog::SizeFromTemplate(int w, int h) {
    const platform::DialogBaseUnits units = platform::BaseUnitsOf(font());
    resize(platform::DluToPixelsX(w, units), platform::DluToPixelsY(h, units));
}

bool CEstatePageDialog::IsEditPurview() {
    return IsEstateEditPurview(this);
}

bool CEstatePageDialog::OnInitDialog() {
    CBasePageDialog::OnInitDialog();
    m_grid.CreateData();
    m_grid.SetSingleSelect(true);
    m_grid.SetRows(1);
    // Column 0 is the row header, so four described columns give five grid columns and grid column
    // 1 shows m_columns[0].
    const int cols = static_cast<int>(m_columns.size()) + 1;
    m_grid.SetCols(cols);
    m_grid.SetColWidth(0, 20);
    for (int col = 1; col < cols; ++col) {
        const EstateColumn& column = m_columns[col - 1];
        m_grid.SetColWidth(col, column.width);
        m_grid.SetCellValue(0, col, QString::fromUtf16(column.header));
        if (column.left)
            m_grid.SetColAlignment(col, 1);
    }
    // ReloadGrid and FocusRecord take the fixed row count as the index of the first data row.
    m_grid.SetFixRows(1);
    m_grid.SetFixCols(1);
    return true;
}

void CEstatePageDialog::ReloadGrid(const QString& sql, long nSelID) {
    const int fixed = m_grid.GetFixRows();
    // The old rows go first, so a query that fails to open leaves only the headings and no
    // outdated records.
    m_grid.SetRows(fixed);
    // This recordset is shared, also with the tree of the tree pages, so it is closed again after
    // the last row.
    db::RecordsetPtr& rs = ZTGetVariant().m_pRecordset;
    OrFatal([&] {
        rs->Open(sql, ZTGetVariant().m_pConnection, db::adOpenStatic, db::adLockOptimistic,
                 db::adCmdText);
        // With one fixed row and 12 records the grid gets 13 rows, and the loop below fills rows 1
        // to 12.
        m_grid.SetRows(fixed + static_cast<int>(rs->GetRecordCount()));
        // Columns by position: a name is looked up once per query, not once per cell.
        const db::FieldsPtr fields = rs->GetFields();
        // The first field of that name wins, ignoring case, so a joined field with the same name
        // needs an alias. The query has to return nID and each described field.
        auto indexOf = [&](const char* name) {
            for (int i = 0; i < fields->GetCount(); ++i)
                if (fields->GetItem(i)->GetName().compare(QLatin1String(name),
                                                          Qt::CaseInsensitive) == 0)
                    return i;
            return -1;
        };
        const int idIndex = indexOf("nID");
        std::vector<int> indexes;
        for (const EstateColumn& column : m_columns)
            indexes.push_back(indexOf(column.field));
        for (int row = fixed; !rs->IsEOF(); rs->MoveNext(), ++row) {
            const long id = rs->GetCollect(idIndex).ToInt32();
            m_grid.SetRowData(row, static_cast<quintptr>(id));
            for (std::size_t c = 0; c < m_columns.size(); ++c) {
                db::Variant value = rs->GetCollect(indexes[c]);
                // A column's own text function comes first and also receives NULL, so it must
                // handle that itself.
                const QString text = m_columns[c].text ? m_columns[c].text(value)
                                     : value.IsNull()  ? QString()
                                                       : std::move(value).ToString();
                m_grid.SetCellValue(row, static_cast<int>(c) + 1, text);
            }
            // When nSelID is not in the result, as with -1, no row is selected here.
            if (id == nSelID) {
                m_grid.SetFocusRow(row);
                m_grid.SetRowSelect(row);
                m_grid.VisibleRow(row);
            }
        }
        rs->Close();
    });
    m_grid.ReDraw();
}

long CEstatePageDialog::FocusRecord(int& row) const {
    row = m_grid.GetFocusRow();
    // In a grid of three rows with one fixed, rows 1 and 2 are accepted. The test for row 0 also
    // holds when nothing is fixed.
    if (row < m_grid.GetFixRows() || row <= 0 || row >= m_grid.GetRows())
        return -1;
    return static_cast<long>(m_grid.GetRowData(row));
}

void CEstatePageDialog::ShowNoRowToEdit() {
    platform::MessageBox(this, QStringLiteral("请在表格中选择需要修改的记录。"), QString(),
                         platform::MsgIcon::Information);
}

bool CEstatePageDialog::AskDelete() {
    return platform::MessageBox(this, QStringLiteral("是否删除选择的数据？"), QString(),
                                platform::MsgIcon::Question,
                                platform::MsgButtons::YesNo) == platform::IDYES;
}

// The right is checked first, then the row, and the question comes last, so the user is asked only
// about a delete that can go ahead. Without a data row it returns -1 with no message.
long CEstatePageDialog::FocusRecordToDelete(int& row) {
    if (!IsEditPurview())
        return -1;
    const long id = FocusRecord(row);
    return id < 0 || !AskDelete() ? -1 : id;
}

void CEstatePageDialog::AddRecordButtons() {
    for (unsigned id : {1u, 2u, 3u})
        AddToolbarButton(id);
    m_wndToolbar.AddSeparatorItem();
    AddToolbarButton(4);
    AddToolbarButton(20);
    m_wndToolbar.AddSeparatorItem();
}

// The row is dropped without rerunning the query, so the other rows keep their content and ids.
void CEstatePageDialog::RemoveGridRow(int row) {
    m_grid.RemoveRow(row);
    m_grid.ReDraw();
}

void CEstatePageDialog::DeleteFocusRecord(CBaseTable& records,
                                          const std::function<int(long)>& deleteRecord) {
    int row = 0;
    const long id = FocusRecordToDelete(row);
    if (id < 0)
        return;
    // A nonzero result counts as deleted. The records object must be the one deleteRecord uses,
    // since its error is shown otherwise.
    if (OrFatal([&] { return deleteRecord(id); }))
        RemoveGridRow(row);
    else
        ShowTableOperateError(&records);
}

void CEstatePageDialog::DeleteWithLayer(const char* table, CBaseTable& records,
                                        const std::function<int(long)>& deleteRecord) {
    int row = 0;
    const long id = FocusRecordToDelete(row);
    if (id < 0)
        return;
    CZTVariant& state = ZTGetVariant();
    db::ConnectionPtr& connection = state.m_pConnection;
    CLayerTable layers(connection);
    records.EnableCtnTrans(0);
    layers.EnableCtnTrans(0);
    CBaseTable* refused = nullptr;
    // The lambda returns true on every normal path, so a refusal travels through refused, and a
    // false ran means the work did not complete.
    const bool ran = OrFatal([&] {
        connection->BeginTrans();
        // The layer id is read before the delete, because the record that holds it is gone
        // afterwards. A NULL becomes -1, and then only the record is deleted.
        long layer = -1;
        // A record another user deleted meanwhile just leaves the grid.
        const bool found = ReadEstateRecord(table, id, [&](const db::RecordsetPtr& rs) {
            const db::Variant v = rs->GetCollect("nLayerID");
            layer = v.IsNull() ? -1 : v.ToInt32();
        });
        if (found && !deleteRecord(id))
            refused = &records;
        else if (found && layer > 0 && !layers.Delete(layer, 1))
            refused = &layers;
        // If the record with layer 7 is deleted but layer 7 is refused, the rollback brings the
        // record back too.
        if (found && !refused)
            connection->CommitTrans();
        else
            connection->RollbackTrans();
        return true;
    });
    if (!ran)
        return;
    // The message waits until the transaction has ended, so none stays open while the user reads
    // it.
    if (refused) {
        ShowTableOperateError(refused);
        return;
    }
    RemoveGridRow(row);
}

void CEstatePageDialog::OnTBPrint() {
    CPrintDlg_Pri dialog(nullptr);
    if (dialog.CreateGridPrint(&m_grid, GridTitle(), false, QString(), QString()))
        dialog.DoModal();
}

void CEstatePageDialog::OnTBExport() {
    const std::optional<QMap<int, int>> columns = ExportColumnMap();
    CExportExcel exporter(this);
    exporter.CreateExcelFileAndExportGrid(&m_grid, GridTitle(), columns ? &*columns : nullptr,
                                          QString());
}
