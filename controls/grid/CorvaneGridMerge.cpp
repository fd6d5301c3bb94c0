// Merged cells: each cell records to which neighbours it is joined and whether it is its
// block's main cell; a block is what the joins connect.
#include "controls/grid/CorvaneGrid.h"

#include <QSet>
#include <functional>

using namespace grid;

namespace {

constexpr Byte kDirs[] = {DirLeft, DirRight, DirUp, DirDown};

constexpr Byte Opposite(Byte d) {
    switch (d) {
    case DirLeft:
        return DirRight;
    case DirRight:
        return DirLeft;
    case DirUp:
        return DirDown;
    default:
        return DirUp;
    }
}

// Moves a direction from the low four bits to the high four of bits3, where the joins are kept.
// The low four hold other flags, Main among them, which is why masks with 0x0F drop the joins
// alone.
constexpr Byte JoinBit(Byte d) {
    return static_cast<Byte>(d << 4);
}

} // namespace

// Writes nRow and nCol even when it returns false; they are then outside the grid and must not be
// used.
bool CCorvaneGrid::NeighbourOf(int row, int col, Byte d, int& nRow, int& nCol) const {
    nRow = row + (d == DirDown) - (d == DirUp);
    nCol = col + (d == DirRight) - (d == DirLeft);
    return ValidCell(nRow, nCol);
}

// Gives the joins, with 0x80 added for the main cell, and 0 for an invalid or unjoined cell.
unsigned char CCorvaneGrid::GetCellComStatus(int row, int col) const {
    if (!ValidCell(row, col))
        return 0;
    const CellAttr* a = CellAttrOf(row, col);
    if (!a || !(a->flags & CellAttr::Member))
        return 0;
    return static_cast<unsigned char>(a->Joins() | ((a->bits3 & CellAttr::Main) ? 0x80 : 0));
}

bool CCorvaneGrid::IsComPertainCell(int row, int col) const {
    const unsigned char status = GetCellComStatus(row, col);
    const CellAttr* a = ValidCell(row, col) ? CellAttrOf(row, col) : nullptr;
    return a && (a->flags & CellAttr::Member) && !(status & 0x80);
}

// Moves row and col in place to the last cell reachable in a straight line over joins in dir. A
// cell without such a join stays where it is, so the result can be used without a check.
void CCorvaneGrid::GetComFringeCell(int& row, int& col, unsigned char dir) const {
    if (!ValidCell(row, col))
        return;
    for (;;) {
        const CellAttr* a = CellAttrOf(row, col);
        if (!a || !(a->flags & CellAttr::Member) || !(a->bits3 & JoinBit(dir)))
            return;
        int nr, nc;
        if (!NeighbourOf(row, col, dir, nr, nc))
            return;
        row = nr, col = nc;
    }
}

// Changes row and col only on success; on false they still name the starting cell.
bool CCorvaneGrid::GetComMainCell(int& row, int& col) const {
    if (!ValidCell(row, col))
        return false;
    // Joins are recorded on both sides, so without this set the search would run back and forth
    // between two cells for ever.
    QSet<quint64> visited;
    // Depth first over the joins, left, right, up, down, as the blocks were walked always.
    std::function<bool(int, int)> search = [&](int r, int c) {
        const quint64 key = (static_cast<quint64>(r) << 32) | static_cast<quint32>(c);
        if (visited.contains(key))
            return false;
        const CellAttr* a = CellAttrOf(r, c);
        if (a && (a->bits3 & CellAttr::Main)) {
            row = r, col = c;
            return true;
        }
        visited.insert(key);
        if (!a)
            return false;
        for (Byte d : kDirs) {
            int nr, nc;
            if ((a->bits3 & JoinBit(d)) && NeighbourOf(r, c, d, nr, nc) && search(nr, nc))
                return true;
        }
        return false;
    };
    return search(row, col);
}

// Measures from the given cell along its own row and column. In a block of columns 2 to 4 and rows
// 2 to 3, with cells of 50 by 20, any cell finds left 2, right 4, top 2 and bottom 3, giving 150
// by 40.
CRect CCorvaneGrid::GetComRect(int row, int col) const {
    int r = row, left = col;
    GetComFringeCell(r, left, DirLeft);
    r = row;
    int right = col;
    GetComFringeCell(r, right, DirRight);
    int top = row, c = col;
    GetComFringeCell(top, c, DirUp);
    int bottom = row;
    c = col;
    GetComFringeCell(bottom, c, DirDown);
    const CRect origin = GetCellRect(top, left);
    return CRect(origin.left, origin.top, origin.left + GetColsWidth(left, right),
                 origin.top + GetRowsHeight(top, bottom));
}

// Joins a cell towards its neighbours so that the main cell lies on the neighbour's side; ComCell
// makes the given cell the main one instead. Joining (1,1) to the right makes (1,2) main, and then
// joining (1,2) to the right passes that on to (1,3).
void CCorvaneGrid::ComToCell(int row, int col, unsigned char dirs) {
    if (!ValidCell(row, col))
        return;
    // One direction at a time: a later direction then walks a block that really exists.
    for (Byte d : kDirs)
        if (dirs & d)
            ComToCellOne(row, col, d);
}

void CCorvaneGrid::ComToCellOne(int row, int col, Byte d) {
    int nr, nc;
    if (!NeighbourOf(row, col, d, nr, nc))
        return;
    int fr = row, fc = col;
    CellAttr& x = EnsureCellAttr(row, col);
    if (x.flags & CellAttr::Member) {
        // The cell already belongs to a block, so the new join is made at the block's edge. Its
        // old main cell gives up the role, because the neighbour's side will provide one.
        GetComFringeCell(fr, fc, d);
        int mr = fr, mc = fc;
        if (!GetComMainCell(mr, mc))
            mr = fr, mc = fc;
        if (CellAttr* m = CellAttrOf(mr, mc))
            m->bits3 &= static_cast<Byte>(~CellAttr::Main);
        EnsureCellAttr(fr, fc).bits3 |= JoinBit(d);
    } else {
        // Starts with this single join; bits left over from an earlier block are dropped.
        x.bits3 = static_cast<Byte>((x.bits3 & 0x0F & ~CellAttr::Main) | JoinBit(d));
        x.flags |= CellAttr::Member;
    }
    if (!NeighbourOf(fr, fc, d, nr, nc))
        return;
    CellAttr& n = EnsureCellAttr(nr, nc);
    // A neighbour already in a block keeps its joins and that block's main cell. A new one becomes
    // main itself.
    if (n.flags & CellAttr::Member) {
        n.bits3 |= JoinBit(Opposite(d));
    } else {
        n.flags |= CellAttr::Member;
        n.bits3 = static_cast<Byte>((n.bits3 & 0x0F) | CellAttr::Main | JoinBit(Opposite(d)));
    }
}

// Makes the given cell the main one. On unjoined cells, (1,1) with right and down gives (1,2) a
// join to the left, (2,1) a join upwards, and (1,1) both counterparts and the Main flag.
void CCorvaneGrid::ComCell(int row, int col, unsigned char dirs, short unused) {
    (void)unused;
    if (!ValidCell(row, col))
        return;
    bool anyNeighbour = false;
    for (Byte d : kDirs) {
        if (!(dirs & d))
            continue;
        int nr, nc;
        if (!NeighbourOf(row, col, d, nr, nc))
            continue;
        anyNeighbour = true;
        int fr = row, fc = col;
        // If the cell is already joined in this direction, the block grows beyond its far edge,
        // not at the cell itself.
        GetComFringeCell(fr, fc, d);
        if (!NeighbourOf(fr, fc, d, nr, nc))
            continue;
        CellAttr& n = EnsureCellAttr(nr, nc);
        n.bits3 &= static_cast<Byte>(~CellAttr::Main);
        if (!(n.flags & CellAttr::Member)) {
            n.bits3 &= 0x0F;
            n.flags |= CellAttr::Member;
        }
        int mr = nr, mc = nc;
        // The neighbour may bring along a block with a main cell elsewhere. That flag is cleared
        // so the joined block does not end up with two.
        if (GetComMainCell(mr, mc) && (mr != row || mc != col))
            CellAttrOf(mr, mc)->bits3 &= static_cast<Byte>(~CellAttr::Main);
        n.bits3 |= JoinBit(Opposite(d));
        // The given cell's own joins are set together after the loop; a different edge cell needs
        // its join here.
        if (fr != row || fc != col)
            EnsureCellAttr(fr, fc).bits3 |= JoinBit(d);
    }
    if (anyNeighbour) {
        CellAttr& m = EnsureCellAttr(row, col);
        m.flags |= CellAttr::Member;
        m.bits3 = static_cast<Byte>((m.bits3 & 0x0F) | CellAttr::Main | ((dirs & 0x0F) << 4));
    }
    if (m_bAllowEdit && m_nFocusRow >= 0 && m_nFocusCol >= 0)
        MoveEdit(m_nFocusRow, m_nFocusCol);
}

// Dissolves the whole block from any of its cells, walking the joins with an explicit stack.
void CCorvaneGrid::UnComGroup(int row, int col) {
    if (!ValidCell(row, col) || GetCellComStatus(row, col) == 0)
        return;
    QList<QPoint> pending{QPoint(col, row)};
    while (!pending.isEmpty()) {
        const QPoint at = pending.takeLast();
        CellAttr* a = CellAttrOf(at.y(), at.x());
        // A cell reached over two paths is queued twice; the second time it is no longer a member
        // and is skipped.
        if (!a || !(a->flags & CellAttr::Member))
            continue;
        for (Byte d : kDirs) {
            int nr, nc;
            if (!(a->bits3 & JoinBit(d)) || !NeighbourOf(at.y(), at.x(), d, nr, nc))
                continue;
            // Removes the neighbour's join back to this cell, so the walk does not return here.
            if (CellAttr* n = CellAttrOf(nr, nc))
                n->bits3 &= static_cast<Byte>(~JoinBit(Opposite(d)));
            pending.append(QPoint(nc, nr));
        }
        // Clears the joins and the main flag but keeps the other low bits, which do not belong to
        // the merge.
        a->bits3 &= static_cast<Byte>(0x0F & ~CellAttr::Main);
        a->flags &= static_cast<Byte>(~CellAttr::Member);
        TidyCellAttr(at.y(), at.x());
    }
    if (m_bAllowEdit && m_nFocusRow >= 0 && m_nFocusCol >= 0)
        MoveEdit(m_nFocusRow, m_nFocusCol);
}
