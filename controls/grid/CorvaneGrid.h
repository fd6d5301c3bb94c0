#pragma once
// The table control: rows x columns of text cells, the first rows and columns optionally
// fixed. Rows and columns count from 0 and include the fixed ones; a point of a selection list
// has x = column and y = row. No setter repaints: callers end a batch with ReDraw. An index
// outside the table is ignored (getters answer a default).
#include "controls/grid/GridEditVess.h"
#include "controls/grid/GridRecords.h"
#include "controls/grid/ICorvaneGrid.h"
#include "platform/Colour.h"
#include "platform/PreTranslate.h"
#include "platform/Rect.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QScrollBar;

class CCorvaneGrid : public QWidget, public platform::IPreTranslate {
    Q_OBJECT
public:
    // Scroll codes of the two bars, as the scroll handlers take them.
    enum ScrollCode {
        SB_LINEUP,
        SB_LINEDOWN,
        SB_PAGEUP,
        SB_PAGEDOWN,
        SB_THUMBPOSITION,
        SB_THUMBTRACK,
        SB_OTHER
    };
    static constexpr int kVScrollId = 1000;
    static constexpr int kHScrollId = 1001;
    static constexpr int kScrollBarSize = 16;
    // WM_USER+2 sent to the grid moves its focus cell as a navigation key does.
    static constexpr UINT WM_GRID_CHANGEPLACE = 0x0400 + 2;

    explicit CCorvaneGrid(QWidget* parent = nullptr);
    ~CCorvaneGrid() override;

    void SetDlgCtrlID(int id) { m_nID = id; }
    int GetDlgCtrlID() const { return m_nID; }

    void CreateData();
    void SetInterface(ICorvaneGrid* pInterface) { m_pInterface = pInterface; }
    // Replaces the in-place editor container (before CreateData).
    void SetEditVess(std::unique_ptr<IGridEditVess> vess);
    IGridEditVess* GetEditVess() const { return m_pEditVess.get(); }

    // Structure and sizes.
    void SetRows(int n);
    void SetCols(int n);
    int GetRows() const { return m_nRows; }
    int GetCols() const { return m_nCols; }
    void SetFixRows(int n);
    void SetFixCols(int n);
    int GetFixRows() const { return m_nFixRows; }
    int GetFixCols() const { return m_nFixCols; }
    void RemoveRow(int row);
    void AddRow() { SetRows(m_nRows + 1); }
    void AddRows(int n) { SetRows(m_nRows + n); }
    // A new empty row before `row` (appended at or beyond the end).
    void InsertRow(int row);
    // Swaps two rows' whole records; focus and selection stay where they are.
    void ExchangeRow(int a, int b);
    // Scrolls so that `row` is the top row (as far as the bar allows); returns the top row.
    int SetTopRow(int row);
    void SetRowHeight(int row, short h);
    short GetRowHeight(int row) const;
    void SetDefaultRowHeight(short h);
    short GetDefaultRowHeight() const { return m_nDefRowHeight; }
    void SetColWidth(int col, short w);
    int GetColWidth(int col) const;
    int GetColShowWidth(int col) const;
    void SetColHide(int col, bool hide);
    bool IsColHide(int col) const;
    void SetTextToSideDistance(short d) { m_nTextToSide = d; }

    // Content.
    void SetCellValue(int row, int col, const QString& text);
    QString GetCellValue(int row, int col);
    void SetRowData(int row, quintptr v);
    quintptr GetRowData(int row) const;
    void SetCellData(int row, int col, quintptr v);
    quintptr GetCellData(int row, int col) const;
    void SetColData(int col, quintptr v);
    quintptr GetColData(int col) const;

    // Column keys: a key names one column, a column may have several keys.
    void SetColKey(int col, const QString& key);
    int LookupCol(const QString& key) const;
    QString GetColKey(int col) const;

    // The statistics bar under the cells: one text per column.
    void UseStatBar(bool on);
    bool IsUseStatBar() const { return m_pStatBar != nullptr; }
    int GetStatBarHeight() const { return m_nStatBarHeight; }
    void SetStatBarColValue(int col, const QString& text);
    QString GetStatBarColValue(int col) const;
    void SetStatBarColAlignment(int col, unsigned char align);
    void CancelStatBarColAlignment(int col);
    unsigned char GetStatBarColAlignment(int col) const;

    // Colours.
    void SetRowFixBackColor(int row, COLORREF c);
    void SetRowNoFixBackColor(int row, COLORREF c);
    void SetColFixBackColor(int col, COLORREF c);
    void SetColNoFixBackColor(int col, COLORREF c);
    void SetRowFixTextColor(int row, COLORREF c);
    void SetRowNoFixTextColor(int row, COLORREF c);
    void SetColFixTextColor(int col, COLORREF c);
    void SetColNoFixTextColor(int col, COLORREF c);
    void SetCellBackColor(int row, int col, COLORREF c);
    void SetCellTextColor(int row, int col, COLORREF c);
    COLORREF GetCellBackColor(int row, int col) const;
    COLORREF GetCellTextColor(int row, int col) const;
    COLORREF GetRowNoFixBackColor(int row) const;
    COLORREF GetRowFixBackColor(int row) const;
    COLORREF GetRowNoFixTextColor(int row) const;
    COLORREF GetRowFixTextColor(int row) const;
    // The colour of a cell's lines: the fixed line colour for a fixed cell.
    COLORREF GetLineColor(int row, int col) const;

    // Alignment (0 centre, 1 left/top, 2 right/bottom) and signs.
    void SetColAlignment(int col, unsigned char a);
    unsigned char GetColAlignment(int col) const;
    void SetRowAlignment(int row, unsigned char a);
    unsigned char GetRowAlignment(int row) const;
    void SetCellHorAlignment(int row, int col, unsigned char a);
    void SetCellVerAlignment(int row, int col, unsigned char a);
    unsigned char GetCellHorAlignment(int row, int col) const;
    unsigned char GetCellVerAlignment(int row, int col) const;
    void SetRowSign(int row, unsigned char s);
    void SetColSign(int col, unsigned char s);
    void SetCellSign(int row, int col, unsigned char s);
    void RemoveCellSign(int row, int col) { SetCellSign(row, col, 0); }
    unsigned char GetCellSign(int row, int col) const;

    // Cell flags the rest of the system relies on.
    void SetColReadOnly(int col, bool on);
    void SetRowReadOnly(int row, bool on);
    void SetCellReadOnly(int row, int col, bool on);
    bool GetCellReadOnly(int row, int col) const;
    void SetColTextLink(int col, bool on);
    void SetRowTextLink(int row, bool on);
    void SetCellTextLink(int row, int col, bool on);
    bool GetCellShowTextLink(int row, int col) const;
    // Stored and reported only: nothing in the grid reacts to it.
    void SetRowDisable(int row, bool on);
    bool GetCellDisable(int row, int col) const;
    void SetCellUseCheck(int row, int col, bool on);
    bool IsCellUseCheck(int row, int col) const;
    void SetCellCheck(int row, int col, bool on);
    bool GetCellCheck(int row, int col) const;
    bool GetCellShowCheck(int row, int col) const;
    void SetCellFocusValue(int row, int col, const QString& text);
    void CancelCellFocusValue(int row, int col);
    bool IsCellBeingFocusValue(int row, int col) const;
    QString GetCellFocusValue(int row, int col) const;
    bool GetCellFocusValue(int row, int col, QString& out) const;
    void SetColCtrlType(int col, unsigned char type);
    unsigned char GetColCtrlType(int col) const;
    unsigned char GetCellCtrlType(int row, int col) const { return (void)row, GetColCtrlType(col); }
    // Row mode only: the items of a drop-list column ("A||B|": A, an empty item, B).
    void SetColDropListValue(int col, const QString& items);
    // Row mode only: the sign of a button column's button (1 arrow to a bar, 2 two dots).
    void SetColBtnCtrlSign(int col, short sign);
    bool PtOnCellShowText(QPoint pt, int row, int col) const;

    // Merged cells (directions 1 left, 2 right, 4 up, 8 down).
    void ComToCell(int row, int col, unsigned char dirs);
    void ComCell(int row, int col, unsigned char dirs, short unused = 0);
    unsigned char GetCellComStatus(int row, int col) const;
    void GetComFringeCell(int& row, int& col, unsigned char dir) const;
    bool IsComPertainCell(int row, int col) const;
    // Dissolves the whole merged block the cell belongs to.
    void UnComGroup(int row, int col);

    // Switches.
    void SetAllowEdit(bool on);
    bool IsAllowEdit() const { return m_bAllowEdit; }
    void SetSelectMode(short m) { m_nSelectMode = m; }
    short GetSelectMode() const { return m_nSelectMode; }
    void SetSingleSelect(bool on) { m_bSingleSelect = on; }
    void ShowSelect(bool on) { m_bShowSelect = on; }
    void SetSelectShowStyle(short s) { m_nSelectShowStyle = s; }
    void SetRButtonSelectMode(int m) { m_nRButtonSelectMode = m; }
    void SetAllowAdjustColWidth(bool on) { m_bAllowAdjustColWidth = on; }
    void ShowFrame(bool on);
    void ShowCellLine(bool on) { m_bShowCellLine = on; }
    void UseScrollBar(bool on);

    // Focus, selection and scrolling.
    int GetFocusRow() const { return m_nFocusRow; }
    int GetFocusCol() const { return m_nFocusCol; }
    int GetTopRow() const { return m_nTopRow; }
    int GetLeftCol() const { return m_nLeftCol; }
    int GetHorzOffset() const { return m_nHorzOffset; }
    void SetFocusRow(int row);
    // The focus cell moves without touching the selection or the scroll position.
    void SetFocusCell(int row, int col);
    void VisibleRow(int row);
    void NullSelect();
    void SetRowSelect(int row);
    void SetRowNoSelect(int row);
    void SetAreaSelect(int row1, int col1, int row2, int col2);
    bool IsCellSelect(int row, int col) const;
    void GetCellSelect(QList<QPoint>& list) const;
    void GetRowSelect(QList<int>& rows) const;

    void ReDraw();

    // Painting, as a function of a painter: the whole client area (frame, cells, corner).
    void Paint(QPainter& p);
    // The data area's picture, origin at the data area's top-left; returns the painted height.
    int Draw(QPainter& p);

    // Geometry (client coordinates).
    CRect GetCellRect(int row, int col) const;
    CRect GetDataArea() const { return m_rcArea; }
    int GetClientAreaWidth() const { return m_rcArea.Width(); }
    // The cell's rectangle in screen coordinates.
    CRect GetCellWindowRect(int row, int col) const;
    int GetRowsHeight(int a, int b) const;
    int GetColsWidth(int a, int b) const;
    int GetVisibleWholeBottomRow() const;
    int GetVisiblePartBottomRow() const;
    int GetVisibleWholeRightCol() const;
    int GetVisiblePartRightCol() const;
    int GetVisibleWholeRows() const;
    int GetVisibleWholeCols() const;
    // Hit test: x = column, y = row (see the mouse rules for the values outside the table).
    QPoint GetRowColOnMousePos(QPoint point) const;
    int GetLinkState() const { return m_nLinkState; }
    int GetResizeCol() const { return m_nResizeCol; }
    QScrollBar* VScrollBar() const { return m_pVScroll; }
    QScrollBar* HScrollBar() const { return m_pHScroll; }

    // Entry points of the scroll bars and the editor container.
    void OnVScroll(int code, int pos);
    void OnHScroll(int code, int pos);
    // Shift state of Tab: read from the keyboard unless given.
    int OnChangePlaceKeyDown(UINT nChar, int lParam = 0, std::optional<bool> shift = {});
    // The WM_GRID_CHANGEPLACE message: wParam is the virtual key; the result is 0.
    int OnGridChangePlace(UINT wParam) { return OnChangePlaceKeyDown(wParam, 0); }
    void OnEditVessKillFocus(QWidget* pNewFocus);
    void OnUpdateEditVess();
    void OnVessChangeFocus(int row, int col);
    void OnButtonCtrlClick();

    bool PreTranslateKeyDown(QKeyEvent* event) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    using Byte = grid::Byte;
    friend class GridPainter;

    // Records and blocks.
    bool ValidRow(int row) const { return row >= 0 && row < m_nRows; }
    bool ValidCol(int col) const { return col >= 0 && col < m_nCols; }
    bool ValidCell(int row, int col) const { return ValidRow(row) && ValidCol(col); }
    bool IsFixedCell(int row, int col) const { return row < m_nFixRows || col < m_nFixCols; }
    grid::CellData& Cell(int row, int col) const { return m_rows[row]->cells[col]; }
    grid::CellAttr* CellAttrOf(int row, int col) const { return Cell(row, col).attr.get(); }
    grid::CellAttr& EnsureCellAttr(int row, int col);
    grid::RowAttr& EnsureRowAttr(int row);
    grid::ColAttr& EnsureColAttr(int col);
    void TidyCellAttr(int row, int col);
    void TidyRowAttr(int row);
    void TidyColAttr(int col);
    std::unique_ptr<grid::RowData> NewRow() const;
    COLORREF ResolveTextColor(int row, int col, bool viaMain) const;
    void ReadSystemColours();

    // Scrolling and layout.
    void ConnectScrollBar(QScrollBar* bar, void (CCorvaneGrid::*handler)(int, int));
    // The bar position a line, page or thumb code leads to (page = positions per page).
    static std::optional<int> ScrollTarget(const QScrollBar* bar, int code, int pos, int page);
    void UpdateScrollBars();
    void PullTopRowBack();
    void SetRowToVisible(int row);
    void SetColToVisible(int col);
    void ResetAreaToFull() { m_rcArea = m_rcFull; }
    bool FocusInShownPart() const;
    int FixedWidth() const { return GetColsWidth(0, m_nFixCols - 1); }
    int FixedHeight() const { return GetRowsHeight(0, m_nFixRows - 1); }

    // Selection.
    int FindSelect(int row, int col) const;
    void SetCellSelect(int row, int col);
    void SetCellNoSelect(int row, int col);
    void SetCellTurnSelect(int row, int col);
    void SetRowTurnSelect(int row);
    void SetAreaTurnSelect(int row1, int col1, int row2, int col2);
    void SelectFocusAlone();

    // Editors.
    bool UnderEditor(int row, int col) const;
    void MoveEdit(int row, int col);
    void WriteBackEditors(int prevRow, int prevCol, bool withFocusValues);
    void LoadEditors(bool withFocusValues);
    void StoreEditorsDirect();
    void ReloadEditorsFromFocusRow();
    // Around a change that moves texts under the editors: what was typed goes into its cells
    // first, and the editors show the focus cell or row afterwards.
    void WriteBackBeforeRebuild();
    void ReloadAfterRebuild();
    // Places the editors over the focus cell when it is shown, else collapses them.
    void PlaceOrCollapseEditors();

    // Mouse.
    void OnSelectByMouse(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint point);
    void SetMouseCellWorkByMouseMove(QPoint point);
    void HitTestColBorder(QPoint point);
    void UpdateLinkCursor();
    void MainCellOf(int& row, int& col) const;

    // Merged cells.
    bool GetComMainCell(int& row, int& col) const;
    CRect GetComRect(int row, int col) const;
    void ComToCellOne(int row, int col, Byte d);
    bool NeighbourOf(int row, int col, Byte d, int& nRow, int& nCol) const;

    int m_nID = 0;
    std::vector<std::unique_ptr<grid::ColData>> m_cols;
    std::vector<std::unique_ptr<grid::RowData>> m_rows;
    short m_nSelectShowStyle = 0;
    int m_nLinkState = 0;
    int m_nLinkRow = -1;
    int m_nLinkCol = -1;
    int m_nRButtonSelectMode = 2;
    bool m_bAllowAdjustColWidth = false;
    int m_nResizeCol = -1;
    bool m_bDragging = false;
    bool m_bCaptured = false; // a click (editing off) started a drag selection
    int m_nDragMouseX = 0;
    int m_nDragMouseY = 0;
    int m_nDragLineX = 0;
    int m_nDragStartLineX = 0;
    int m_nStatBarHeight = 0;
    struct StatBarEntry {
        QString text;
        Byte align = 0;
        bool ownAlign = false;
    };
    std::unique_ptr<std::vector<StatBarEntry>> m_pStatBar;
    QHash<QString, int> m_colKeys;
    int m_nWheelDelta = 0;            // wheel units not yet turned into rows
    bool m_bFocusValueLoaded = false; // the focus cell's editor shows its focus value
    short m_nTextToSide = 2;
    QFont m_font;
    bool m_bSingleSelect = false;
    bool m_bSkipNextMouseMove = false;
    std::unique_ptr<IGridEditVess> m_pEditVess;
    short m_nSelectMode = 1;
    bool m_bAllowEdit = false;
    bool m_bShowSelect = true;
    ICorvaneGrid* m_pInterface = nullptr;
    int m_nAnchorCol = -1;
    int m_nAnchorRow = -1;
    int m_nFocusRow = -1;
    int m_nFocusCol = -1;
    int m_nHorzOffset = 0;
    CRect m_rcFull;
    int m_nLeftCol = 0;
    int m_nFixCols = 0;
    int m_nFixRows = 0;
    int m_nTopRow = 0;
    CRect m_rcArea;
    QScrollBar* m_pVScroll = nullptr;
    QScrollBar* m_pHScroll = nullptr;
    int m_nCols = 0;
    int m_nRows = 0;
    QList<QPoint> m_selection;
    int m_nMarginLeft = 2, m_nMarginRight = 2, m_nMarginTop = 2, m_nMarginBottom = 2;
    bool m_bShowFrame = true;
    bool m_bShowCellLine = true;
    bool m_bUseScrollBar = true;
    short m_nDefRowHeight = 16;
    Byte m_nDefVerAlignment = 0;
    COLORREF m_crText = 0, m_crFixText = 0;
    COLORREF m_crBack = 0, m_crFixBack = 0;
    COLORREF m_crLine = 0, m_crFixLine = 0;
    COLORREF m_crLink = 0xFF0000;
    // System colours, read once at construction.
    COLORREF m_crHighlight = 0, m_crHighlightText = 0, m_crInactiveBorder = 0;
    COLORREF m_crBtnShadow = 0, m_crBtnHighlight = 0, m_crDkShadow = 0, m_crLight = 0;
};
