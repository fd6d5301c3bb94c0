// Rule widths of the grid print object: the rules inside each table, the closing rules, and
// the rules where two tables meet on a page.
#include "controls/print/GridPrintObject.h"

namespace VQPrint {

// Resolves rule widths from the most specific setting to the default, and supplies the heights
// that pagination adds up. Inside a table, a row owns the rule above it and a column the rule to
// its left; the closing rules use a LineGroup. Where two tables meet, an explicit group for the
// pair comes first, and otherwise a fixed ranking picks the table whose own edge rule is used.
// Setting a vertical rule also refreshes the shared column layout.
int CGridACPtObj::LineGroup::SegmentWidth(int index, int defaultWidth) const {
    if (index >= 0 && index < static_cast<int>(segments.size()) && segments[index] &&
        segments[index]->set)
        return segments[index]->width;
    return set ? width : defaultWidth;
}

int CGridACPtObj::HorzSegmentWidth(short nTable, int i, int col) const {
    const TableData* t = GetTable(nTable);
    if (!t || t->RowCount() == 0)
        return 0;
    // A rule above a row has one width for all columns, so col matters only for the closing rule,
    // reached when i equals the row count.
    if (i >= 0 && i < t->RowCount()) {
        const RowData& r = *t->rows[i];
        return r.size && r.size->topLine && r.size->topLine->set ? r.size->topLine->width
                                                                 : m_nDefaultLineWidth;
    }
    return t->closingHorz.SegmentWidth(col, m_nDefaultLineWidth);
}

int CGridACPtObj::HorzRuleMaxWidth(short nTable, int i) const {
    const TableData* t = GetTable(nTable);
    if (!t || m_nCols == 0)
        return 0;
    if (i >= 0 && i < t->RowCount()) {
        const RowData& r = *t->rows[i];
        return r.size && r.size->topLine && r.size->topLine->set ? r.size->topLine->width
                                                                 : m_nDefaultLineWidth;
    }
    // CutPage gets here for the rule under the last body row, where i equals the row count.
    return t->closingHorz.set ? t->closingHorz.width : m_nDefaultLineWidth;
}

int CGridACPtObj::VertSegmentWidth(short nTable, int j, int row) const {
    const TableData* t = GetTable(nTable);
    if (!t)
        return 0;
    // Rule m_nCols lies right of the last column and belongs to closingVert, which is indexed by
    // row.
    if (j >= 0 && j < m_nCols) {
        const ColData& c = t->cols[j];
        return c.size && c.size->leftLine && c.size->leftLine->set ? c.size->leftLine->width
                                                                   : m_nDefaultLineWidth;
    }
    return t->RowCount() > 0 ? t->closingVert.SegmentWidth(row, m_nDefaultLineWidth) : 0;
}

int CGridACPtObj::VertRuleMaxWidth(short nTable, int j) const {
    const TableData* t = GetTable(nTable);
    if (!t || t->RowCount() == 0)
        return 0;
    if (j >= 0 && j < m_nCols) {
        const ColData& c = t->cols[j];
        return c.size && c.size->leftLine && c.size->leftLine->set ? c.size->leftLine->width
                                                                   : m_nDefaultLineWidth;
    }
    return t->closingVert.set ? t->closingVert.width : m_nDefaultLineWidth;
}

int CGridACPtObj::GetTableMicHeight(short nTable) const {
    const TableData* t = GetTable(nTable);
    if (!t || t->RowCount() == 0)
        return 0;
    // Starts with row 0 alone because the outer rules are shared with neighbouring pieces and are
    // added by CutPage. Three default rows give 3 * 6000 + 2 * 10 = 18020.
    int height = GetRowMicHeight(nTable, 0);
    for (int i = 1; i < t->RowCount(); ++i)
        height += HorzRuleMaxWidth(nTable, i) + GetRowMicHeight(nTable, i);
    return height;
}

int CGridACPtObj::GetVertLineMaxMicWidth(int nCol) const {
    int width = 0;
    for (short t = 0; t < 5; ++t) {
        // Tables without rows print nothing, so their rules do not widen the shared layout.
        if (m_tables[t].RowCount() > 0)
            width = std::max(width, VertRuleMaxWidth(t, nCol));
    }
    return width;
}

// Goes through Table and not Tables, so only 0 to 4 work here and the selectors -2 and -3 do
// nothing.
void CGridACPtObj::SetHorzLineWidth(int nRow, double dWidth, short nTable) {
    TableData* t = Table(nTable);
    if (!t || nRow < 0)
        return;
    const int mic = UnitToMic(dWidth);
    if (nRow < t->RowCount()) {
        RowData& r = *t->rows[nRow];
        if (!r.size)
            r.size = std::make_unique<RowSizeData>();
        // Replaces any earlier rule; a size record created just above leaves heightSet false, so
        // the row height is untouched.
        r.size->topLine = std::make_unique<LineData>(LineData{true, mic});
    } else {
        t->closingHorz.set = true;
        t->closingHorz.width = mic;
    }
}

void CGridACPtObj::SetVertLineWidth(int nCol, double dWidth, short nTable) {
    // nCol may equal m_nCols, which names the closing rule; m_vertLayout has an entry for that as
    // well.
    if (nCol < 0 || nCol > m_nCols || nTable == -3)
        return;
    const int mic = UnitToMic(dWidth);
    for (TableData* t : Tables(nTable)) {
        if (nCol < m_nCols) {
            ColData& c = t->cols[nCol];
            if (!c.size)
                c.size = std::make_unique<ColSizeData>();
            c.size->leftLine = std::make_unique<LineData>(LineData{true, mic});
        } else {
            t->closingVert.set = true;
            t->closingVert.width = mic;
        }
    }
    // The columns are shared, so the layout takes the widest rule of the tables that have rows. A
    // width set while its table is still empty is stored but does not count here.
    m_vertLayout[nCol] = GetVertLineMaxMicWidth(nCol);
}

void CGridACPtObj::SetHorzLineWidthBothTable(double dWidth, short nTableUp, short nTableDown) {
    if (nTableUp < -1 || nTableUp > 4 || nTableDown < -1 || nTableDown > 4)
        return;
    auto& group = m_lineGroups[{nTableUp, nTableDown}];
    // Indexing the map inserts a null pointer for a new pair, so the group must be created before
    // use. Its segments start out null and take the group's width.
    if (!group) {
        group = std::make_unique<LineGroup>();
        group->segments.resize(m_nCols);
    }
    group->set = true;
    group->width = UnitToMic(dWidth);
}

const CGridACPtObj::LineGroup* CGridACPtObj::GetLineGroupBothTable(short up, short down) const {
    auto it = m_lineGroups.find({up, down});
    return it == m_lineGroups.end() ? nullptr : it->second.get();
}

// A ranking, not a table number: the lower value wins in SerialHeadTable. Heads, tail and foot
// rank before the body, and the page edge comes last.
short CGridACPtObj::GetTableSerialValue(short nTable) {
    switch (nTable) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
        return 3;
    case 0:
        return 4;
    case -1:
        return 5;
    default:
        return 0;
    }
}

short CGridACPtObj::SerialHeadTable(short a, short b) {
    return GetTableSerialValue(a) < GetTableSerialValue(b) ? a : b;
}

int CGridACPtObj::GetHorzLineSectMicWidthBothTable(int nCol, short up, short down) const {
    // A rule needs both neighbours, so an empty table on either side gives 0; the page edge, -1,
    // has no rows to check.
    if (up != -1 && GetRows(up) == 0)
        return 0;
    if (down != -1 && GetRows(down) == 0)
        return 0;
    if (const LineGroup* group = GetLineGroupBothTable(up, down))
        return group->SegmentWidth(nCol, m_nDefaultLineWidth);
    const short head = SerialHeadTable(up, down);
    // The page edge can win the ranking only when both sides are -1, and then no table has a rule
    // to offer.
    if (head == -1)
        return 0;
    // The winner below gives the rule above its first row, the winner above its closing rule. For
    // (0, 4) the foot ranks 3 against 4 and its top rule is used; for (3, 0) it is the closing
    // rule of table 3.
    if (head == down)
        return HorzSegmentWidth(down, 0, nCol);
    return HorzSegmentWidth(up, GetRows(up), nCol);
}

// Scans the columns because a group or closing rule may vary by segment; a grid without columns
// gives 0.
int CGridACPtObj::GetHorzLineMaxMicWidthBothTable(short up, short down) const {
    int width = 0;
    for (int c = 0; c < m_nCols; ++c)
        width = std::max(width, GetHorzLineSectMicWidthBothTable(c, up, down));
    return width;
}

} // namespace VQPrint
