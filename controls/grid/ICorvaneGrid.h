#pragma once
// Callbacks of the grid. Every body is empty (the two bool ones answer true), so an owner
// overrides only what it needs. Slots 0 to 10 receive the grid's control id, 11 and 12 the grid.
#include <QPoint>

class CCorvaneGrid;
using UINT = unsigned int;

class ICorvaneGrid {
public:
    virtual ~ICorvaneGrid() = default;
    virtual void OnGridRButtonUp(int nID, UINT nFlags, QPoint point) {
        (void)nID, (void)nFlags, (void)point;
    }
    virtual void OnGridChangeSel(int nID, int nPrevRow, int nPrevCol) {
        (void)nID, (void)nPrevRow, (void)nPrevCol;
    }
    virtual bool OnGridCanChangeSel(int nID, int nNewRow, int nNewCol) {
        (void)nID, (void)nNewRow, (void)nNewCol;
        return true;
    }
    virtual void OnGridDblClk(int nID, int nFocusRow) { (void)nID, (void)nFocusRow; }
    virtual void OnGridDeleteKey(int nID) { (void)nID; }
    virtual void OnGridKillFocus(int nID) { (void)nID; }
    virtual void OnGridReserved(int nID) { (void)nID; }
    virtual void OnGridUpdateEdit(int nID) { (void)nID; }
    virtual void OnGridButtonClick(int nID, int nFocusRow, int nFocusCol) {
        (void)nID, (void)nFocusRow, (void)nFocusCol;
    }
    virtual void OnGridVScroll(int nID, int nTopRow) { (void)nID, (void)nTopRow; }
    virtual void OnGridCheckChange(int nID, int nRow, int nCol, bool bCheck) {
        (void)nID, (void)nRow, (void)nCol, (void)bCheck;
    }
    virtual bool OnGridPreKeyDown(CCorvaneGrid* pGrid, UINT nChar) {
        (void)pGrid, (void)nChar;
        return true;
    }
    virtual void OnGridTextLinkClick(CCorvaneGrid* pGrid, int nRow, int nCol) {
        (void)pGrid, (void)nRow, (void)nCol;
    }
};
