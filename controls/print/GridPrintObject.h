/*
 * Models a ruled table that is printed over several pages. Setters fill the tables and their
 * rules, CutPage turns the stored heights and rule widths into the body row that starts each page,
 * and JoinPage puts one CGridPageItem per slice on the pages. Table numbers 0 to 4 name real
 * tables; -1 stands for the page edge in the calls that take an upper and a lower table, while -2
 * and -3 are selectors for setters. Absent records mean the default applies, so a plain grid
 * stores little beyond its texts.
 */
#pragma once
// The ruled table print object: five tables sharing one set of columns (0 body, 1 first-page
// head, 2 last-page tail, 3 page head, 4 page foot), with cascading cell formats, combined
// cells, rule widths, pagination of the body by whole rows, and its page slices.
#include "controls/print/PrintFont.h"
#include "controls/print/PrintObject.h"
#include "platform/Colour.h"

#include <QString>
#include <functional>
#include <map>

namespace VQPrint {

class CGridACPtObj : public CPrintObject {
public:
    // A width counts only while set is true; otherwise the readers fall back to a group or default
    // width.
    struct LineData {
        bool set = false;
        int width = 0;
    };
    // Used where a rule has no row or column to belong to: the closing rules of a table and the
    // rules between two tables.
    struct LineGroup {
        // Entries may be null, as resizing the list creates empty slots; a null entry takes the
        // group's width.
        std::vector<std::unique_ptr<LineData>> segments;
        bool set = false;
        int width = 0;
        // Own width, else the group's, else the default; a segment beyond the list takes the
        // group's width.
        int SegmentWidth(int index, int defaultWidth) const;
    };
    struct FormatData {
        static constexpr BYTE kBack = 0x01;
        static constexpr BYTE kHorz = 0x20;
        static constexpr BYTE kVert = 0x40;
        BYTE flags = 0;
        BYTE alignments = 0;
        COLORREF back = 0;
        std::unique_ptr<CPrintFont> font;
        // The top flag bit, 0x80, is masked out, so a block with only that bit set and no font
        // still counts as empty.
        bool Empty() const { return (flags & 0x7F) == 0 && !font; }
    };
    struct CellData {
        QString text;
        std::unique_ptr<FormatData> format;
    };
    // Joins two independent settings, the height and the rule above the row. A record made just
    // for the rule leaves heightSet false, and the row keeps the default height.
    struct RowSizeData {
        bool heightSet = false;
        int height = 0;
        std::unique_ptr<LineData> topLine;
    };
    // A null size means default height and default top rule; cells has one entry per grid column.
    struct RowData {
        std::vector<CellData> cells;
        std::unique_ptr<RowSizeData> size;
        std::unique_ptr<FormatData> format;
    };
    struct ColSizeData {
        std::unique_ptr<LineData> leftLine;
    };
    struct ColData {
        std::unique_ptr<ColSizeData> size;
        std::unique_ptr<FormatData> format;
    };
    // ComCell fills this by position, so the order of the fields must not change without changing
    // that code as well.
    struct ComCellData {
        int left, top, right, bottom; // right and bottom exclusive
        int anchorCol, anchorRow;
        // Takes the row first, although the fields list columns first. For top 1, bottom 3, left
        // 0, right 3, row 2 with column 2 is inside and row 3 is outside.
        bool Contains(int row, int col) const {
            return row >= top && row < bottom && col >= left && col < right;
        }
    };
    // Rows are held by pointer and must not be null. cols follows the grid's column count, even in
    // a table without rows.
    struct TableData {
        std::vector<std::unique_ptr<RowData>> rows;
        std::vector<ColData> cols;
        std::vector<ComCellData> combined;
        // The rule under the last row, with one segment slot per column.
        LineGroup closingHorz;
        // The rule right of the last column, with one segment slot per row.
        LineGroup closingVert;
        int RowCount() const { return static_cast<int>(rows.size()); }
    };

    CGridACPtObj(int nTopMargin, int nBottomMargin);
    ~CGridACPtObj() override;

    void SetCols(int nCols);
    int GetCols() const { return m_nCols; }
    void SetColWidth(int nCol, double dWidth);
    void SetRows(int nRows, short nTable);
    int GetRows(short nTable) const;
    double GetDefaultRowHeight() const;
    void SetRowHeight(int nRow, double dHeight, short nTable);
    void SetCellValue(int nRow, int nCol, const QString& text, short nTable);

    void SetCellBackColor(int nRow, int nCol, COLORREF cr, short nTable);
    void SetRowBackColor(int nRow, COLORREF cr, short nTable);
    void SetColBackColor(int nCol, COLORREF cr, short nTable);
    void SetCellHorzAlignment(int nRow, int nCol, BYTE nAlign, short nTable);
    void SetRowHorzAlignment(int nRow, short nAlign, short nTable);
    void SetColHorzAlignment(int nCol, BYTE nAlign, short nTable);
    void SetRowVertAlignment(int nRow, BYTE nAlign, short nTable);
    void SetColVertAlignment(int nCol, BYTE nAlign, short nTable);
    void SetCellFontNumValue(int nRow, int nCol, int nSize, short nTable);
    void SetRowFontNumValue(int nRow, int nSize, short nTable);
    void SetColFontNumValue(int nCol, int nSize, short nTable);
    void SetCellFontFaceName(int nRow, int nCol, const QString& face, short nTable);
    void SetRowFontFaceName(int nRow, const QString& face, short nTable);
    void SetColFontFaceName(int nCol, const QString& face, short nTable);
    void SetCellFontWeight(int nRow, int nCol, long nWeight, short nTable);
    void SetRowFontWeight(int nRow, long nWeight, short nTable);
    void SetColFontWeight(int nCol, long nWeight, short nTable);
    void SetCurrentWorkTable(short nTable);
    void ComCell(int nRow1, int nCol1, int nRow2, int nCol2, int nAnchorRow, int nAnchorCol,
                 short nTable);

    // Rules.
    void SetHorzLineWidth(int nRow, double dWidth, short nTable);
    void SetVertLineWidth(int nCol, double dWidth, short nTable);
    // The pair is ordered, upper table first, and the width set here takes precedence over the
    // tables' own rules where the two meet.
    void SetHorzLineWidthBothTable(double dWidth, short nTableUp, short nTableDown);
    int GetHorzLineSectMicWidthBothTable(int nCol, short nTableUp, short nTableDown) const;
    // The widest segment over all columns; CutPage reserves this much height where two pieces
    // meet.
    int GetHorzLineMaxMicWidthBothTable(short nTableUp, short nTableDown) const;

    // Runs the pagination afresh from the current contents, so the bounds follow later changes to
    // rows, heights or rules.
    void GetExistPageBound(int& nFirst, int& nLast) const override;
    void JoinPage(PageList& pages, int n) override;

    // Pagination: the first page and the body row that begins each page.
    void CutPage(int& nFirstPage, std::vector<int>& starts) const;

    // Read side, for the page slices and for tests.
    const TableData* GetTable(short nTable) const;
    int GetColMicWidth(int nCol) const;
    int GetGridMicWidth() const;
    // The space reserved for rule j across the whole grid, as opposed to the width of that rule in
    // one table.
    int GetVertLineLayoutWidth(int j) const;
    int GetVertLineMaxMicWidth(int nCol) const;
    // Covers the rows and the rules between them, but not the rules above the first and below the
    // last row.
    int GetTableMicHeight(short nTable) const;
    int GetRowMicHeight(short nTable, int nRow) const;
    COLORREF GetCellBackColor(short nTable, int nRow, int nCol) const;
    int GetCellHorzAlignment(short nTable, int nRow, int nCol) const;
    int GetCellVertAlignment(short nTable, int nRow, int nCol) const;
    const CPrintFont& GetCellFont(short nTable, int nRow, int nCol) const;
    QString GetCellText(short nTable, int nRow, int nCol) const;
    const ComCellData* FindComCell(short nTable, int nRow, int nCol) const;
    // Segment widths within one table (rule i above row i, rule j left of column j).
    int HorzSegmentWidth(short nTable, int i, int col) const;
    int HorzRuleMaxWidth(short nTable, int i) const;
    int VertSegmentWidth(short nTable, int j, int row) const;
    int VertRuleMaxWidth(short nTable, int j) const;
    COLORREF GetDefaultBackColor() const { return m_crDefaultBack; }
    const CPrintFont& GetDefaultFont() const { return m_defaultFont; }

    int m_nTopMargin;
    int m_nBottomMargin;
    int m_nXOffset = 0;
    int m_nPaddingLeft = 500;
    int m_nPaddingRight = 500;
    int m_nPaddingTop = 500;
    int m_nPaddingBottom = 500;

private:
    using FontEdit = std::function<void(CPrintFont&)>;
    struct Attribute;

    int UnitToMic(double value) const;
    TableData* Table(short nTable);
    // The tables a selector names: 0..4, all five for -2, the work table for -3.
    std::vector<TableData*> Tables(short nTable, bool allowAll = true);
    bool ValidCell(const TableData& t, int row, int col) const;
    static short GetTableSerialValue(short nTable);
    static short SerialHeadTable(short a, short b);
    const LineGroup* GetLineGroupBothTable(short up, short down) const;

    void SetCellAttr(TableData& t, int row, int col, const Attribute& a, unsigned v);
    void SetRowAttr(TableData& t, int row, const Attribute& a, unsigned v);
    void SetColAttr(TableData& t, int col, const Attribute& a, unsigned v);
    void SetCellFont(TableData& t, int row, int col, const FontEdit& edit);
    void SetRowFont(TableData& t, int row, const FontEdit& edit);
    void SetColFont(TableData& t, int col, const FontEdit& edit);
    void EditOwnFont(std::unique_ptr<FormatData>& block, const FontEdit& edit);
    void RemoveOwnFont(std::unique_ptr<FormatData>& block);

    std::vector<int> m_colWidths;
    // The braces make a list of one element with value 10, so rule 0 exists before SetCols and
    // GetGridMicWidth can read it. The size stays at m_nCols + 1.
    std::vector<int> m_vertLayout{10};
    TableData m_tables[5];
    // Keyed by upper and lower table, so (0, 4) and (4, 0) are separate entries. A missing key
    // means the rule is taken from one of the two tables.
    std::map<std::pair<short, short>, std::unique_ptr<LineGroup>> m_lineGroups;
    short m_nWorkTable = 0;
    int m_nCols = 0;
    // Also the value SetRowHeight compares with to decide whether a row needs its own height.
    int m_nDefaultRowHeight = 6000;
    int m_nDefaultLineWidth = 10;
    COLORREF m_crDefaultBack;
    BYTE m_nDefaultHorzAlign = 0;
    BYTE m_nDefaultVertAlign = 0;
    CPrintFont m_defaultFont;
};

// One page's slice of a grid: body rows first..last with the heads, foot and tail around them.
class CGridPageItem : public CPrintPageItem {
public:
    // Both row numbers are inclusive. An empty body gives first row 0 and last row -1, so a loop
    // over the rows runs zero times while the other pieces still have a slice.
    CGridPageItem(CGridACPtObj* grid, CPrintPage* page, int top, int firstRow, int lastRow,
                  bool firstPage, bool lastPage)
        : CPrintPageItem(grid, page), m_nTop(top), m_pGrid(grid), m_nFirstRow(firstRow),
          m_nLastRow(lastRow), m_bFirstPage(firstPage), m_bLastPage(lastPage) {}
    void Draw(PrintDevice* dc, double zoom, RECT page, RECT clip) override;

    int GetTop() const { return m_nTop; }
    int GetFirstRow() const { return m_nFirstRow; }
    int GetLastRow() const { return m_nLastRow; }
    bool IsFirstPage() const { return m_bFirstPage; }
    bool IsLastPage() const { return m_bLastPage; }

private:
    int m_nTop;
    // A plain pointer to the grid that made the slice; the item does not own it.
    CGridACPtObj* m_pGrid;
    int m_nFirstRow;
    int m_nLastRow;
    bool m_bFirstPage;
    bool m_bLastPage;
};

} // namespace VQPrint
