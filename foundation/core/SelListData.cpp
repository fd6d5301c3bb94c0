/*
 * Keeps the column entries, the query and the chosen rows of a list chooser, moving data from the
 * recordset into the grid and from the grid into the selection. Entries are added first, then
 * InitGrid lays out the header, UpdateGrid loads the rows and Select copies the chosen ones out.
 * Grid column 0 is a fixed column without an entry, which is why entry indexes and columns differ
 * by one.
 */
#include "foundation/core/SelListData.h"

#include "controls/grid/CorvaneGrid.h"
#include "foundation/core/ComErrorMessage.h"
#include "foundation/core/FieldHelpers.h"

#include <QSet>

CSelListData::CSelListData(db::ConnectionPtr& connection)
    : m_pConnection(&connection), m_pRecordset(db::CreateRecordset()) {}

CSelListData::~CSelListData() = default;

int CSelListData::AddField(const char* field, const char* caption, int width,
                           unsigned char alignment, FieldType type) {
    auto entry = std::make_unique<FieldEntry>();
    entry->caption = QString::fromUtf8(caption);
    entry->field = QString::fromUtf8(field);
    entry->type = type;
    entry->width = width;
    entry->alignment = alignment;
    m_fields.push_back(std::move(entry));
    return static_cast<int>(m_fields.size()) - 1;
}

void CSelListData::SetDecimalFieldTypeScale(int index, short scale) {
    // An index outside the entries is ignored. CellText uses the scale for FieldDecimal entries
    // only.
    if (index >= 0 && index < static_cast<int>(m_fields.size()))
        m_fields[index]->scale = scale;
}

void CSelListData::SetLongToStringFieldTypeValue(const QString& field, long value,
                                                 const QString& text) {
    // An unknown field is ignored, and when two entries share a field name only the first gets the
    // text.
    const int index = FindFieldSerial(field.toUtf8().constData());
    if (index >= 0)
        m_fields[index]->texts.insert(value, text);
}

int CSelListData::FindFieldSerial(const char* field) const {
    const QString name = QString::fromUtf8(field);
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i]->field == name)
            return static_cast<int>(i);
    return -1;
}

void CSelListData::NextSelPosition(POSITION& pos) const {
    // Position p stands for m_selection[p - 1], and 0 ends the walk: with three records, 1 leads
    // to 2, then 3, then 0. An out-of-range position also becomes 0.
    pos = pos > 0 && pos < static_cast<int>(m_selection.size()) ? pos + 1 : 0;
}

const CSelListData::SelRecord* CSelListData::RecordAt(POSITION pos) const {
    return pos > 0 && pos <= static_cast<int>(m_selection.size()) ? &m_selection[pos - 1] : nullptr;
}

long CSelListData::GetSelID(POSITION pos) const {
    const SelRecord* record = RecordAt(pos);
    return record ? record->id : -1;
}

QString CSelListData::GetCollect(POSITION pos, const char* field) const {
    const SelRecord* record = RecordAt(pos);
    const int index = FindFieldSerial(field);
    // RecordOfRow stores the texts in entry order, so an entry's index is also its text's index.
    // The size check covers an entry added after the choice was made.
    return record && index >= 0 && index < record->texts.size() ? record->texts[index] : QString();
}

void CSelListData::InitGrid() {
    CCorvaneGrid& grid = *m_pGrid;
    const int n = static_cast<int>(m_fields.size());
    grid.SetRows(1);
    grid.SetCols(n + 1);
    grid.SetFixRows(1);
    grid.SetFixCols(1);
    grid.SetColWidth(0, 20);
    for (int i = 1; i <= n; ++i) {
        const FieldEntry& entry = *m_fields[i - 1];
        grid.SetCellValue(0, i, entry.caption);
        grid.SetColWidth(i, static_cast<short>(entry.width));
        grid.SetColAlignment(i, entry.alignment);
    }
}

// The parts are joined as they stand, and an empty part drops its keyword too: "SELECT * FROM
// Building" with no condition and the ordering "sName" gives "SELECT * FROM Building ORDER BY
// sName".
QString CSelListData::ComposeSQL() const {
    QString sql = m_strSQL;
    if (!m_strWhere.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_strWhere;
    if (!m_strOrderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + m_strOrderBy;
    return sql;
}

void CSelListData::UpdateGrid() {
    try {
        FillGrid();
    } catch (const db::ComError& error) {
        FatalComError(error);
    }
    m_pGrid->ReDraw();
}

QString CSelListData::CellText(const FieldEntry& entry) const {
    const QByteArray field = entry.field.toUtf8();
    switch (entry.type) {
    case FieldText:
        return GetCollectStr(m_pRecordset, field.constData());
    case FieldDecimal:
        return GetCollectDecimalStr(m_pRecordset, field.constData(), entry.scale, false, true);
    case FieldDecimalStored:
        return GetCollectDecimalStr(m_pRecordset, field.constData(), -1, false, true);
    case FieldLongToString: {
        const db::Variant value = m_pRecordset->GetCollect(field.constData());
        // Both a null and a value without a registered text show as an empty cell.
        return value.IsNull() ? QString() : entry.texts.value(value.ToInt32());
    }
    }
    return QString();
}

void CSelListData::FillGrid() {
    db::Recordset& rs = *m_pRecordset;
    // A static cursor knows its record count at once, where a forward-only one would report -1.
    // The grid is sized from that count before the loop: 5 records make 6 rows with the header.
    rs.Open(ComposeSQL(), *m_pConnection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
    CCorvaneGrid& grid = *m_pGrid;
    const int count = static_cast<int>(rs.GetRecordCount());
    grid.SetRows(count + 1);
    const int n = static_cast<int>(m_fields.size());
    for (int r = 1; !rs.adoEOF; ++r, rs.MoveNext()) {
        // The key column must be in the query's result even if no entry shows it. RecordOfRow
        // reverses the casts on the row data, so a negative id keeps its sign.
        const long id = rs.GetCollect(m_strKeyField).ToInt32();
        grid.SetRowData(r, static_cast<quintptr>(static_cast<qintptr>(id)));
        for (int i = 1; i <= n; ++i)
            grid.SetCellValue(r, i, CellText(*m_fields[i - 1]));
    }
    rs.Close();
}

// The texts come from the grid, not the recordset, which FillGrid has already closed; a decimal is
// therefore kept as formatted.
CSelListData::SelRecord CSelListData::RecordOfRow(int row) const {
    SelRecord record{static_cast<long>(static_cast<qintptr>(m_pGrid->GetRowData(row))), {}};
    for (int i = 1; i <= static_cast<int>(m_fields.size()); ++i)
        record.texts << m_pGrid->GetCellValue(row, i);
    return record;
}

bool CSelListData::Select() {
    CCorvaneGrid& grid = *m_pGrid;
    const int focus = grid.GetFocusRow();
    // A grid holding just its header always ends here, before the earlier choice is cleared.
    if (focus < grid.GetFixRows() || focus >= grid.GetRows())
        return false;
    QList<QPoint> cells;
    grid.GetCellSelect(cells);
    // Several selected cells of one row count once, and the loop below restores grid order: cells
    // picked in rows 4, 2 and 2 give the records of row 2, then row 4. Starting at GetFixRows
    // leaves out header cells.
    QSet<int> rows;
    for (const QPoint& cell : cells)
        rows.insert(cell.y());

    m_selection.clear();
    for (int r = grid.GetFixRows(); r < grid.GetRows(); ++r)
        if (rows.contains(r))
            m_selection.push_back(RecordOfRow(r));
    if (m_selection.empty())
        m_selection.push_back(RecordOfRow(focus)); // a focus row without a selected cell
    // At least one record exists by now, so this is the id of the topmost chosen row, or of the
    // focus row.
    m_nSelID = GetSelID();
    return true;
}
