#pragma once
// A rectangle of rows x columns of equal cells, with per-cell drawing and mouse hooks for
// host subclasses. The counts live in the grid engine.
#include "outside/gridengine/BGridEngine.h"
#include "sketchpad/current/BSkpRectObj.h"

// The host's interface of a grid; the library only keeps the pointer.
class IBSkpGridObj {
public:
    virtual ~IBSkpGridObj() = default;
};

class BSkpGridObj : public BSkpRectObj {
    friend class BSketchpadCtrl;

public:
    // Rows and columns a record may carry; more would make painting and hit tests crawl.
    static constexpr int kMaxRecordCount = 1000;

    explicit BSkpGridObj(long id = 0);

    void SetRows(int rows);
    void SetCols(int cols);
    int GetRows() const { return m_gridEngine.GetRows(); }
    int GetCols() const { return m_gridEngine.GetCols(); }
    int GetSelRow() const { return m_nSelRow; }
    int GetSelCol() const { return m_nSelCol; }
    void SetRect(SkpRect rect) { m_rect = rect; }
    void GetCellRect(int row, int col, SkpRect& rc) const;
    // (0, 0) when there are no rows or no columns.
    SkpSize GetCellSize() const;
    IBSkpGridObj* SetInterface(IBSkpGridObj* grid);

    int SerializeLoad(platform::Archive& ar) override;
    int SerializeStore(platform::Archive& ar, long version) override;
    void InitRect(SkpPoint p1, SkpPoint p2) override;
    void OnLButtonDown(unsigned flags, SkpPoint local) override;
    using BSkpBaseObj::OnMouseMove;
    void OnMouseMove(unsigned flags, SkpPoint local) override;
    bool PtInObj(QPoint point) override;
    void GetRectFrame(SkpRect& rc) const override;
    void Draw(QPainter* dc, QPoint scroll) override;

    virtual void DrawCell(QPainter* dc, int row, int col, SkpRect cellRect, double angle,
                          SkpPoint centre);

protected:
    virtual void OnMouseMoveInCell(int row, int col, unsigned flags, SkpPoint cellLocal);
    virtual void OnLButtonDownInCell(int row, int col, unsigned flags, SkpPoint cellLocal);

    // The cell that contains the grid-local point (half open), or false.
    bool CellAt(SkpPoint local, int& row, int& col) const;

    int m_nHoverRow = -1;
    int m_nHoverCol = -1;
    int m_nSelRow = -1;
    int m_nSelCol = -1;
    BGridDataEngine m_gridEngine;
    IBSkpGridObj* m_pGridInterface = nullptr;
};
