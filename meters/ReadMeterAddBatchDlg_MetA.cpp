/*
 * Fills a grid with one row per requested room and stores the readings typed into its last column.
 * OnInitDialog sets up the columns and loads the rooms group by group; UpdateGridGroup adds the
 * rows, then looks up the rooms and their previous readings. The row data ties these steps
 * together: it holds the room id once the room was found, and 0 marks a row that cannot be saved.
 * m_written remembers what was stored per row, and both Save and the check on closing compare the
 * grid with it.
 */
#include "meters/ReadMeterAddBatchDlg_MetA.h"

#include "estate/editors/EditorForm.h"
#include "estate/editors/EstateRecord.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "meters/MeterReads.h"
#include "outside/database/ReadMeterTable.h"

#include <QStringList>
#include <algorithm>

namespace {
constexpr COLORREF kReadOnlyBack = RGB(225, 200, 253);
} // namespace

CReadMeterAddBatchDlg_MetA::CReadMeterAddBatchDlg_MetA(QWidget* pParent)
    : CBasePopDialog(IDD, pParent) {
    setWindowTitle(QStringLiteral("Dialog"));
    m_grid.SetDlgCtrlID(IDC_GRID);
    CEditorForm form(*this);
    form.Place(&m_grid, IDC_GRID, 4, 0, 332, 200);
    form.SetSize(340, 204);
}

CReadMeterAddBatchDlg_MetA::~CReadMeterAddBatchDlg_MetA() = default;

// HasUnsavedValues and Save look only at grid cells, so their callers run UpdateData(true) first
// to bring in the text still being typed. The other direction has nothing to do, because the grid
// holds its own values.
void CReadMeterAddBatchDlg_MetA::DoDataExchange(bool bSaveAndValidate) {
    // The cell under edit holds its text in the in-place editor until it is written back.
    if (bSaveAndValidate && m_grid.GetFocusRow() >= m_grid.GetFixRows())
        m_grid.SetFocusRow(m_grid.GetFocusRow());
}

bool CReadMeterAddBatchDlg_MetA::OnInitDialog() {
    CBasePopDialog::OnInitDialog();
    AddToolbarButton(7);
    AddToolbarButton(6);
    m_grid.CreateData();
    m_grid.SetInterface(this);
    m_grid.SetAllowEdit(true);
    m_grid.SetRows(1);
    m_grid.SetCols(6);
    m_grid.SetFixRows(1);
    m_grid.SetFixCols(1);
    m_grid.SetColWidth(0, 20);
    const char16_t* headers[] = {u"分区", u"大楼", u"房间号", u"上次读数", u"本次读数"};
    const short widths[] = {110, 110, 90, 100, 100};
    // Column 0 is the narrow marker column and has no header text, hence the shift by one:
    // COL_ROOM is 3 and takes headers[2] and widths[2].
    for (int col = COL_DISTRICT; col <= COL_VALUE; ++col) {
        m_grid.SetCellValue(0, col, QString::fromUtf16(headers[col - 1]));
        m_grid.SetColWidth(col, widths[col - 1]);
    }
    // Stops before COL_VALUE, the one column the user fills in.
    for (int col = COL_DISTRICT; col <= COL_PREV_VALUE; ++col) {
        m_grid.SetColReadOnly(col, true);
        m_grid.SetColNoFixBackColor(col, kReadOnlyBack);
    }
    const int n = m_arRoomID.size();
    // Keeps each SQL id list short. 120 rooms are read as 0 to 50, 50 to 100 and 100 to 120, the
    // end being exclusive.
    for (int first = 0; first < n; first += kGroupSize)
        UpdateGridGroup(first, std::min(first + kGroupSize, n));
    m_grid.ReDraw();
    return true;
}

// Appends rows for the entries from nFirst up to but not including nLast. Calling it again for the
// same range adds the rows again.
void CReadMeterAddBatchDlg_MetA::UpdateGridGroup(int nFirst, int nLast) {
    // Every entry gets its own row, in the order given, before anything is read; a room
    // listed twice fills both of its rows.
    QStringList ids;
    // Maps a room to its grid rows. With only the header present, the rooms 7, 9, 7 give 7 the
    // rows 1 and 3, and 9 the row 2.
    QHash<long, QVector<int>> rowsOf;
    int row = m_grid.GetRows();
    for (int i = nFirst; i < nLast; ++i) {
        ids << QString::number(m_arRoomID[i]);
        rowsOf[m_arRoomID[i]].append(row++);
    }
    m_grid.SetRows(row);
    const QString list = ids.join(QLatin1Char(','));
    if (list.isEmpty())
        return;
    WalkSharedQuery(
        QStringLiteral("SELECT Room.*, Room.nID AS nRoomID, Building.sName AS sBuilding, "
                       "District.sName AS sDistrict FROM (Room LEFT JOIN Building ON "
                       "Room.nBuildingID=Building.nID) LEFT JOIN District ON "
                       "Building.nDistrictID=District.nID WHERE Room.nID IN (%1)")
            .arg(list),
        [&](const db::RecordsetPtr& rs) {
            // The outer joins keep a room that has no building or district; only an id missing
            // from Room returns no row.
            const long room = rs->GetCollect("nRoomID").ToInt32();
            for (const int r : rowsOf.value(room)) {
                m_grid.SetCellValue(r, COL_ROOM, GetCollectStr(rs, "sCode"));
                m_grid.SetCellValue(r, COL_BUILDING, GetCollectStr(rs, "sBuilding"));
                m_grid.SetCellValue(r, COL_DISTRICT, GetCollectStr(rs, "sDistrict"));
                // Marks the row as belonging to an existing room; without it the row is passed
                // over when saving.
                m_grid.SetRowData(r, static_cast<quintptr>(room));
            }
        });
    // Opens the shared recordset again, so it has to wait until the walk above has closed it.
    const QHash<long, QString> prev = FindPrevReadings(m_nMeterTypeID, m_nPeriodID, list);
    for (auto it = prev.begin(); it != prev.end(); ++it)
        for (const int r : rowsOf.value(it.key()))
            if (m_grid.GetRowData(r) != 0)
                m_grid.SetCellValue(r, COL_PREV_VALUE, it.value());
}

void CReadMeterAddBatchDlg_MetA::OnTBExit() {
    // The grid loads its editors as the focus moves, which reads as typing to the frame; what
    // counts is whether a reading typed is not stored yet.
    UpdateData(true);
    // Set before the base handler runs, so that its question about closing rests on this result.
    SetDataChange(HasUnsavedValues());
    CBasePopDialog::OnTBExit();
}

bool CReadMeterAddBatchDlg_MetA::HasUnsavedValues() const {
    for (int row = m_grid.GetFixRows(); row < m_grid.GetRows(); ++row) {
        if (m_grid.GetRowData(row) == 0)
            continue;
        const QString value =
            WithoutSeparators(const_cast<CCorvaneGrid&>(m_grid).GetCellValue(row, COL_VALUE));
        const auto written = m_written.constFind(row);
        // A row already stored is unsaved when its text differs from the stored one, even if it
        // was cleared; a row not stored yet counts only if something was typed. Separators are
        // gone by now, so a stored "1200" equals a cell showing "1,200".
        if (written != m_written.cend() ? *written != value : !value.trimmed().isEmpty())
            return true;
    }
    return false;
}

// Stores row by row and stops at the first refusal. If row 2 of 3 is refused, row 1 is already in
// m_written, so the next save passes over it and resumes at row 2.
bool CReadMeterAddBatchDlg_MetA::Save() {
    UpdateData(true);
    CReadMeterTable table(ZTGetVariant().m_pConnection);
    int skipped = 0;
    for (int row = m_grid.GetFixRows(); row < m_grid.GetRows(); ++row) {
        const long room = static_cast<long>(m_grid.GetRowData(row));
        if (room < 1) {
            ++skipped;
            continue;
        }
        const QString value = WithoutSeparators(m_grid.GetCellValue(row, COL_VALUE));
        const auto written = m_written.constFind(row);
        if (written != m_written.cend() && *written == value)
            continue;
        long nID = -1;
        if (!OrFatal([&] { return table.Add(nID, m_nPeriodID, m_nMeterTypeID, room, value); })) {
            ShowTableOperateError(&table);
            return false;
        }
        // Recorded only after Add succeeded, so a refused row is tried again.
        m_written.insert(row, value);
    }
    // Rows without a room do not make the save fail; the user is told their number once the others
    // are stored.
    if (skipped > 0)
        platform::MessageBox(this,
                             QStringLiteral("有 %1 行的房间不存在，这些行没有保存。").arg(skipped),
                             QString(), platform::MsgIcon::Information);
    return true;
}
