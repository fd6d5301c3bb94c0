/*
 * Draws, hit-tests and stores a rectangle split into equal cells, shown turned about its centre.
 * The counts come from the grid engine, and the cell size is worked out from them and m_rect on
 * each use, so drawing and hit tests follow a change of either at once. Mouse points go through
 * CellAt, which finds the hover or selected cell before the cell hook runs with a point measured
 * from that cell's corner. Loading changes the object only after the whole record has been read.
 */
#include "sketchpad/current/BSkpGridObj.h"

#include "platform/Archive.h"
#include "sketchpad/current/SkpBodyReader.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

BSkpGridObj::BSkpGridObj(long id) : BSkpRectObj(SKP_OBJ_GRID, id) {
    m_gridEngine.SetRows(2);
    m_gridEngine.SetCols(5);
}

void BSkpGridObj::SetRows(int rows) {
    m_gridEngine.SetRows(rows);
    InvalidateOwner();
}

void BSkpGridObj::SetCols(int cols) {
    m_gridEngine.SetCols(cols);
    InvalidateOwner();
}

SkpSize BSkpGridObj::GetCellSize() const {
    const int rows = GetRows(), cols = GetCols();
    // Keeps the divisions below from dividing by zero. With 2 rows and 5 columns, a 100 by 40
    // rectangle gives cells of 20 by 20.
    if (rows < 1 || cols < 1)
        return SkpSize();
    return SkpSize(m_rect.Width() / cols, m_rect.Height() / rows);
}

void BSkpGridObj::GetCellRect(int row, int col, SkpRect& rc) const {
    const SkpSize cell = GetCellSize();
    // Relative to the grid's own corner, not the work area. The right side of a cell and the left
    // side of the next come from the same product, so neighbours meet without a gap.
    rc = SkpRect(col * cell.cx, row * cell.cy, (col + 1) * cell.cx, (row + 1) * cell.cy);
}

// Swaps the pointer and hands back the previous one. Neither object is deleted here, so ownership
// stays with the caller.
IBSkpGridObj* BSkpGridObj::SetInterface(IBSkpGridObj* grid) {
    IBSkpGridObj* old = m_pGridInterface;
    m_pGridInterface = grid;
    return old;
}

int BSkpGridObj::SerializeStore(platform::Archive& ar, long version) {
    if (!StoreBodyHead(ar, version))
        return 0;
    WriteRect(ar);
    ar.WriteInt32(GetRows());
    ar.WriteInt32(GetCols());
    return 1;
}

int BSkpGridObj::SerializeLoad(platform::Archive& ar) {
    double angle = 0;
    SkpRect rect;
    int rows = 0, cols = 0;
    // The values are read into locals, so a record that fails halfway leaves the angle, rectangle
    // and counts as they were.
    const int ok = SkpLoadBody([&] {
        SkpRequire(ar.ReadInt32() == 1);
        angle = SkpReadBaseBody(ar);
        rect = ReadRect(ar);
        rows = ar.ReadInt32();
        cols = ar.ReadInt32();
        SkpRequire(rows >= 1 && rows <= kMaxRecordCount && cols >= 1 && cols <= kMaxRecordCount);
    });
    if (ok) {
        m_dAngle = angle;
        m_rect = rect;
        m_gridEngine.SetRows(rows);
        m_gridEngine.SetCols(cols);
    }
    return ok;
}

void BSkpGridObj::InitRect(SkpPoint p1, SkpPoint p2) {
    // Normalizing lets the two points be any opposite corners. CellAt needs this, as it refuses
    // cells of negative size.
    m_rect = SkpRect(p1.x, p1.y, p2.x, p2.y).Normalized();
}

bool BSkpGridObj::CellAt(SkpPoint local, int& row, int& col) const {
    const int rows = GetRows(), cols = GetCols();
    const SkpSize cell = GetCellSize();
    // Written as negated comparisons so that a NaN cell size is refused too.
    if (rows < 1 || cols < 1 || !(cell.cx > 0) || !(cell.cy > 0))
        return false;
    // Only the cells next to the computed one can hold the point; scan those in order.
    const auto guess = [](double v, double size, int count) {
        // Clamped while still a double, because converting a value outside the range of int is
        // undefined. With 5 columns of width 20, x = 45 gives column 2 and x = 500 gives 25, cut
        // to 4.
        return static_cast<int>(std::clamp(std::floor(v / size), 0.0, count - 1.0));
    };
    const int r0 = guess(local.y, cell.cy, rows), c0 = guess(local.x, cell.cx, cols);
    // The division can round to the other side of an edge that GetCellRect gets by multiplying, so
    // the neighbours are tried and its rectangle decides.
    for (int r = std::max(r0 - 1, 0); r <= std::min(r0 + 1, rows - 1); ++r) {
        for (int c = std::max(c0 - 1, 0); c <= std::min(c0 + 1, cols - 1); ++c) {
            SkpRect rc;
            GetCellRect(r, c, rc);
            if (rc.PtInRect(local)) {
                row = r;
                col = c;
                return true;
            }
        }
    }
    return false;
}

void BSkpGridObj::OnMouseMove(unsigned flags, SkpPoint local) {
    // Cleared first, so a move outside every cell leaves no hover cell behind.
    m_nHoverRow = m_nHoverCol = -1;
    int r, c;
    if (!CellAt(local, r, c))
        return;
    m_nHoverRow = r;
    m_nHoverCol = c;
    const SkpSize cell = GetCellSize();
    OnMouseMoveInCell(r, c, flags, local - SkpPoint(c * cell.cx, r * cell.cy));
}

void BSkpGridObj::OnLButtonDown(unsigned flags, SkpPoint local) {
    // The cell under the press, not the last hover cell: the mouse may have left the grid
    // and come back without a move over it.
    int r, c;
    if (!CellAt(local, r, c)) {
        m_nSelRow = m_nSelCol = -1;
        return;
    }
    m_nSelRow = r;
    m_nSelCol = c;
    const SkpSize cell = GetCellSize();
    OnLButtonDownInCell(r, c, flags, local - SkpPoint(c * cell.cx, r * cell.cy));
}

bool BSkpGridObj::PtInObj(QPoint point) {
    // Turns the point back by the angle instead of turning the rectangle, so a plain unrotated
    // test is enough.
    const QPoint q = CircumPoint(SkpPoint(point), GetCenterPt(), -m_dAngle);
    return m_rect.Normalized().PtInRect(SkpPoint(q));
}

void BSkpGridObj::GetRectFrame(SkpRect& rc) const {
    rc = m_rect;
}

void BSkpGridObj::Draw(QPainter* dc, QPoint scroll) {
    const SkpRect r = DeviceRect(scroll);
    const SkpPoint m = r.CenterPoint();
    const int rows = GetRows(), cols = GetCols();
    // Taken from m_rect, but valid for r as well: DeviceRect shifts the rectangle without resizing
    // it.
    const SkpSize cell = GetCellSize();
    dc->save();
    dc->setRenderHint(QPainter::Antialiasing);
    FullRect(dc, r, RGB(232, 238, 247), RGB(0, 0, 0), m, m_dAngle);
    // Only the inner dividers: 5 columns need 4 lines. Both ends are turned about the centre, so
    // the lines follow the rotated frame.
    for (int c = 1; c < cols; ++c) {
        const double x = r.left + c * cell.cx;
        DrawLine(dc, CircumPoint(SkpPoint(x, r.top), m, m_dAngle),
                 CircumPoint(SkpPoint(x, r.bottom), m, m_dAngle), RGB(0, 0, 0));
    }
    for (int row = 1; row < rows; ++row) {
        const double y = r.top + row * cell.cy;
        DrawLine(dc, CircumPoint(SkpPoint(r.left, y), m, m_dAngle),
                 CircumPoint(SkpPoint(r.right, y), m, m_dAngle), RGB(0, 0, 0));
    }
    // Each cell rectangle is passed unrotated, with the angle and the grid's centre, so an
    // override of DrawCell has to do the turning itself. Painter changes made in one cell carry
    // over to the next, but end at the restore below.
    for (int row = 0; row < rows; ++row)
        for (int c = 0; c < cols; ++c)
            DrawCell(dc, row, c,
                     SkpRect(r.left + c * cell.cx, r.top + row * cell.cy,
                             r.left + (c + 1) * cell.cx, r.top + (row + 1) * cell.cy),
                     m_dAngle, m);
    dc->restore();
}

void BSkpGridObj::DrawCell(QPainter*, int, int, SkpRect, double, SkpPoint) {}
void BSkpGridObj::OnMouseMoveInCell(int, int, unsigned, SkpPoint) {}
void BSkpGridObj::OnLButtonDownInCell(int, int, unsigned, SkpPoint) {}
