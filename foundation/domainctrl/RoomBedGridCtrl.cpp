/*
 * Lays out groups of rooms, and the beds in each room, as a scrolling map, draws it and turns
 * mouse positions into room or bed clicks. Positions are not stored: drawing, hit testing and the
 * room rectangle each walk down from the top margin less the scroll position, adding title and row
 * heights, so the three must keep to the same geometry. Only group heights are cached, with -1 for
 * not measured, and whatever changes a row's height or the rooms per row has to reset them.
 * m_hover and m_select hold indexes into the groups, not pointers.
 */
#include "foundation/domainctrl/RoomBedGridCtrl.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

// Both heights enter the cached group heights, so a change reaches a group only once its height is
// reset to -1.
int CRoomBedGridCtrl::s_GroupTitleHeight = 27;
int CRoomBedGridCtrl::s_RoomHeadHeight = 25;

namespace {

// A point left of the content is in no column (plain division would count it to the first).
int FloorDiv(int a, int b) {
    // Rounds towards minus infinity. With b = 100, a = -1 gives -(100 / 100) = -1 and a = -101
    // gives -(200 / 100) = -2.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

void FillFramed(QPainter& painter, const QRect& rect, COLORREF fill, COLORREF border) {
    painter.fillRect(rect, ToQColor(fill));
    painter.setPen(ToQColor(border));
    painter.setBrush(Qt::NoBrush);
    // drawRect draws one pixel beyond the width and height it is given; the adjustment keeps the
    // border inside the filled area.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

} // namespace

CRoomBedGridCtrl::CRoomBedGridCtrl(QWidget* parent) : CMapScrollArea(parent) {}

CRoomBedGridCtrl::~CRoomBedGridCtrl() {
    ClearAllGroups();
}

// Returns null for an index out of range. The other lookups build on this, so callers may pass
// unchecked indexes.
CRoomBedGridCtrl::GroupInfo* CRoomBedGridCtrl::Group(long nGroup) const {
    if (nGroup < 0 || nGroup >= static_cast<long>(m_groups.size()))
        return nullptr;
    return m_groups[static_cast<size_t>(nGroup)].get();
}

CRoomBedGridCtrl::RoomInfo* CRoomBedGridCtrl::Room(long nGroup, long nRoom) const {
    GroupInfo* group = Group(nGroup);
    if (!group || nRoom < 0 || nRoom >= static_cast<long>(group->rooms.size()))
        return nullptr;
    return group->rooms[static_cast<size_t>(nRoom)].get();
}

// Returns the slot rather than the bed, so that callers can tell a bad index (null) from a valid
// bed with nobody in it (a slot holding null). The pointer holds only until the room's bed list is
// resized.
std::unique_ptr<CRoomBedGridCtrl::BedInfo>* CRoomBedGridCtrl::BedSlot(long nGroup, long nRoom,
                                                                      short nBed) const {
    RoomInfo* room = Room(nGroup, nRoom);
    if (!room || nBed < 0 || static_cast<size_t>(nBed) >= room->beds.size())
        return nullptr;
    return &room->beds[static_cast<size_t>(nBed)];
}

// Creates the record on first use, so setting a name or data makes the bed count as filled, even
// if the text is empty. A bad index creates nothing and returns null.
CRoomBedGridCtrl::BedInfo* CRoomBedGridCtrl::FilledBed(long nGroup, long nRoom, short nBed) {
    std::unique_ptr<BedInfo>* slot = BedSlot(nGroup, nRoom, nBed);
    if (!slot)
        return nullptr;
    if (!*slot)
        *slot = std::make_unique<BedInfo>();
    return slot->get();
}

int CRoomBedGridCtrl::BedRows(const RoomInfo& room) const {
    // Rounds up: five beds at two per row give (5 + 1) / 2 = 3 rows.
    return (static_cast<int>(room.beds.size()) + m_bedsPerRow - 1) / m_bedsPerRow;
}

int CRoomBedGridCtrl::RoomHeight(const RoomInfo& room) const {
    // At least two bed rows are reserved, so a room with no beds or a single one is as high as one
    // with two rows.
    return m_bedRowHeight * std::max(BedRows(room), 2) + s_RoomHeadHeight;
}

int CRoomBedGridCtrl::RoomRows(const GroupInfo& group) const {
    return (static_cast<int>(group.rooms.size()) + m_roomsPerRow - 1) / m_roomsPerRow;
}

// The rooms of a row share the height of the tallest. A row past the last room gives 0, which
// DrawGroup relies on for a group without rooms.
int CRoomBedGridCtrl::RowHeight(const GroupInfo& group, int row) const {
    int height = 0;
    const int first = row * m_roomsPerRow;
    const int last = std::min(first + m_roomsPerRow, static_cast<int>(group.rooms.size()));
    for (int i = first; i < last; ++i)
        height = std::max(height, RoomHeight(*group.rooms[static_cast<size_t>(i)]));
    return height;
}

int CRoomBedGridCtrl::GetGroupHeight(int nGroup) const {
    GroupInfo* group = Group(nGroup);
    if (!group)
        return 0;
    // The sum is made on first request and kept, since drawing and scrolling ask for it often. A
    // group without rooms is just its title high.
    if (group->height < 0) {
        int height = s_GroupTitleHeight;
        for (int row = 0; row < RoomRows(*group); ++row)
            height += RowHeight(*group, row);
        group->height = height;
    }
    return group->height;
}

int CRoomBedGridCtrl::ContentHeight() const {
    int height = m_topMargin + m_bottomMargin;
    for (int g = 0; g < GetGroupCount(); ++g)
        height += GetGroupHeight(g);
    return height;
}

void CRoomBedGridCtrl::UpdateScroll() {
    // Showing the map lays it out and sets its scroll bar (OnSize): a hidden map being filled
    // room by room does not sum its content height each time.
    if (!isVisible())
        return;
    AutoScrollShow();
    AdjustScrollInfo();
}

int CRoomBedGridCtrl::AddGroup(const QString& strName) {
    auto group = std::make_unique<GroupInfo>();
    group->name = strName;
    group->owner = this;
    m_groups.push_back(std::move(group));
    UpdateScroll();
    return GetGroupCount() - 1;
}

int CRoomBedGridCtrl::AddRoom(long nGroup, const QString& strName, short nBeds) {
    GroupInfo* group = Group(nGroup);
    if (!group)
        return -1;
    // Reset before UpdateScroll, which would otherwise measure the content with the old height.
    group->height = -1;
    auto room = std::make_unique<RoomInfo>();
    room->name = strName;
    // A plain pointer back to the group. It stays valid while m_groups grows, because each group
    // is allocated on its own.
    room->group = group;
    // The new slots are null, so each bed starts out empty; a negative count is taken as none.
    room->beds.resize(static_cast<size_t>(std::max<short>(nBeds, 0)));
    group->rooms.push_back(std::move(room));
    UpdateScroll();
    return static_cast<int>(group->rooms.size()) - 1;
}

void CRoomBedGridCtrl::SetRoomName(long nGroup, long nRoom, const QString& strName) {
    RoomInfo* room = Room(nGroup, nRoom);
    if (!room || room->name == strName)
        return;
    room->name = strName;
    InvalidateRoom(nGroup, nRoom);
}

void CRoomBedGridCtrl::SetRoomBeds(long nGroup, long nRoom, short nBeds) {
    RoomInfo* room = Room(nGroup, nRoom);
    nBeds = std::max<short>(nBeds, 0);
    if (!room || static_cast<size_t>(nBeds) == room->beds.size())
        return;
    GroupInfo& group = *room->group;
    const int row = static_cast<int>(nRoom) / m_roomsPerRow;
    // Compares the height of the whole row, not of the room. If a taller neighbour or the two-row
    // minimum hides the change, the rooms below stay where they are and only this room is
    // repainted.
    const int before = RowHeight(group, row);
    // Shrinking destroys the beds at the end with their names and data; growing adds empty ones.
    room->beds.resize(static_cast<size_t>(nBeds));
    if (RowHeight(group, row) != before) {
        group.height = -1;
        UpdateScroll();
        InvalidateAll();
    } else {
        InvalidateRoom(nGroup, nRoom);
    }
}

void CRoomBedGridCtrl::SetBedName(long nGroup, long nRoom, short nBed, const QString& strName) {
    BedInfo* bed = FilledBed(nGroup, nRoom, nBed);
    if (!bed)
        return;
    bed->text = strName;
    InvalidateRoom(nGroup, nRoom);
}

QString CRoomBedGridCtrl::GetBedName(long nGroup, long nRoom, short nBed) const {
    const std::unique_ptr<BedInfo>* slot = BedSlot(nGroup, nRoom, nBed);
    return slot && *slot ? (*slot)->text : QString();
}

void CRoomBedGridCtrl::SetBedData(long nGroup, long nRoom, short nBed, quintptr dwData) {
    if (BedInfo* bed = FilledBed(nGroup, nRoom, nBed))
        bed->data = dwData;
}

quintptr CRoomBedGridCtrl::GetBedData(long nGroup, long nRoom, short nBed) const {
    const std::unique_ptr<BedInfo>* slot = BedSlot(nGroup, nRoom, nBed);
    return slot && *slot ? (*slot)->data : 0;
}

bool CRoomBedGridCtrl::IsBedEmpty(long nGroup, long nRoom, short nBed) const {
    const std::unique_ptr<BedInfo>* slot = BedSlot(nGroup, nRoom, nBed);
    // A bed that does not exist also counts as empty.
    return !slot || !*slot;
}

void CRoomBedGridCtrl::SetRoomID(long nGroup, long nRoom, long nID) {
    if (RoomInfo* room = Room(nGroup, nRoom))
        room->id = nID;
}

long CRoomBedGridCtrl::GetRoomID(long nGroup, long nRoom) const {
    RoomInfo* room = Room(nGroup, nRoom);
    return room ? room->id : -1;
}

void CRoomBedGridCtrl::SetRoomAllBedsNull(long nGroup, long nRoom) {
    RoomInfo* room = Room(nGroup, nRoom);
    if (!room)
        return;
    // Empties the slots but keeps their number, so the room's height and the layout do not change.
    for (auto& bed : room->beds)
        bed.reset();
    InvalidateRoom(nGroup, nRoom);
}

void CRoomBedGridCtrl::ClearAllGroups() {
    m_groups.clear();
    // Both hold indexes into the groups just removed.
    m_hover = Hit{};
    m_select = Hit{};
    InvalidateAll();
}

int CRoomBedGridCtrl::GetGroupRoomCount(int nGroup) const {
    GroupInfo* group = Group(nGroup);
    return group ? static_cast<int>(group->rooms.size()) : 0;
}

int CRoomBedGridCtrl::GetRoomBedCount(int nGroup, int nRoom) const {
    RoomInfo* room = Room(nGroup, nRoom);
    return room ? static_cast<int>(room->beds.size()) : 0;
}

CRoomBedGridCtrl::IEvent* CRoomBedGridCtrl::SetEventInterface(IEvent* pEvent) {
    IEvent* previous = m_pEvent;
    m_pEvent = pEvent;
    return previous;
}

// Gives the room's cell in client coordinates with the scroll position taken off, so it may lie
// partly or wholly outside the window. Its height is that of the row, not the room's own. An
// unknown room gives a null rectangle.
QRect CRoomBedGridCtrl::GetVisibleRoomRect(int nGroup, int nRoom) const {
    GroupInfo* group = Group(nGroup);
    if (!Room(nGroup, nRoom))
        return QRect();
    int y = m_topMargin + ClientRect().top() - GetTopVisiblePos();
    for (int g = 0; g < nGroup; ++g)
        y += GetGroupHeight(g);
    y += s_GroupTitleHeight;
    const int row = nRoom / m_roomsPerRow;
    for (int r = 0; r < row; ++r)
        y += RowHeight(*group, r);
    // With four rooms per row, room 5 is in row 1, column 1, so it starts one room width right of
    // the margin.
    const int x = ClientRect().left() + m_leftMargin + m_roomWidth * (nRoom % m_roomsPerRow);
    return QRect(x, y, m_roomWidth, RowHeight(*group, row));
}

void CRoomBedGridCtrl::InvalidateRoom(int nGroup, int nRoom) {
    // A hidden map paints everything when it is shown: no room to find while it is filled.
    if (!isVisible())
        return;
    const QRect room = GetVisibleRoomRect(nGroup, nRoom);
    // One pixel more to the right and below, where the frame's outline runs.
    if (!room.isNull())
        InvalidateRect(room.adjusted(0, 0, 1, 1));
}

void CRoomBedGridCtrl::Draw(QPainter& painter, const QRect& update, DibSection&) {
    int y = m_topMargin + ClientRect().top() - GetTopVisiblePos();
    const int updateBottom = update.y() + update.height();
    for (int g = 0; g < GetGroupCount() && y < updateBottom; ++g) {
        // Strictly less, because the last row's bottom outline lies on the pixel at y plus the
        // height, which may be the first line to repaint.
        if (y + GetGroupHeight(g) < update.y()) {
            y += GetGroupHeight(g);
            continue;
        }
        DrawGroup(painter, update, g, y);
    }
}

// Draws the title, then the rooms, and moves y down as it goes. It leaves y at the group's bottom,
// or at or beyond the end of the update area, which ends the loop in Draw.
void CRoomBedGridCtrl::DrawGroup(QPainter& painter, const QRect& update, int nGroup, int& y) {
    const GroupInfo& group = *m_groups[static_cast<size_t>(nGroup)];
    const QRect client = ClientRect();
    const int x0 = client.left() + m_leftMargin;
    const QRect title(x0 + 5, y, client.x() + client.width() - x0 - 5, s_GroupTitleHeight);
    if (title.intersects(update)) {
        painter.setPen(Qt::black);
        painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         group.name + QLatin1Char(' '));
    }
    y += s_GroupTitleHeight;
    const int updateBottom = update.y() + update.height();
    if (y >= updateBottom)
        return;
    // Frames first, so that a room's highlight may cover the lines it shares with neighbours.
    const int top = y;
    for (int pass = 0; pass < 2; ++pass) {
        // Both passes walk the same cells, so each starts again at the first row.
        y = top;
        int x = x0, column = 0, row = 0;
        int h = RowHeight(group, 0);
        const int rooms = static_cast<int>(group.rooms.size());
        for (int i = 0; i < rooms; ++i) {
            const QRect room(x, y, m_roomWidth, h);
            if (pass == 0)
                DrawRoomFrame(painter, update, room);
            else
                DrawRoom(painter, update, nGroup, i, room);
            // Closes a last row that may not be full. With five rooms at three per row, y moves
            // down after the third room and again after the fifth.
            if (i == rooms - 1) {
                y += h;
                break;
            }
            if (++column == m_roomsPerRow) {
                y += h;
                if (y >= updateBottom)
                    break;
                x = x0;
                // Each row has its own height, so it is measured again on every wrap.
                h = RowHeight(group, ++row);
                column = 0;
            } else {
                x += m_roomWidth;
            }
        }
    }
}

void CRoomBedGridCtrl::DrawRoomFrame(QPainter& painter, const QRect& update, const QRect& room) {
    if (!room.adjusted(0, 0, 1, 1).intersects(update))
        return;
    painter.setPen(ToQColor(kFrameColour));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(room); // the outline runs on the right and bottom edges too
}

void CRoomBedGridCtrl::DrawRoom(QPainter& painter, const QRect& update, int nGroup, int nRoom,
                                const QRect& rect) {
    if (!rect.adjusted(0, 0, 1, 1).intersects(update))
        return;
    const RoomInfo& room =
        *m_groups[static_cast<size_t>(nGroup)]->rooms[static_cast<size_t>(nRoom)];
    const int l = rect.x(), t = rect.y(), r = rect.x() + rect.width(), h = rect.height();
    painter.fillRect(l + 1, t + s_RoomHeadHeight, r - l - 1, 1, ToQColor(kHeadRuleColour));

    // One pixel wider and higher than the head itself, so that a highlight covers the frame lines
    // and the rule below.
    const QRect head(l, t, r + 1 - l, s_RoomHeadHeight + 1);
    const bool headSelected =
        m_select.group == nGroup && m_select.room == nRoom && m_select.kind == kRoomHead;
    const bool headHover =
        m_hover.group == nGroup && m_hover.room == nRoom && m_hover.kind == kRoomHead;
    // Selection is tested first, so a selected head under the mouse keeps its selection colours.
    if (headSelected)
        FillFramed(painter, head, kSelectFill, kSelectBorder);
    else if (headHover)
        FillFramed(painter, head, kHoverFill, kHoverBorder);
    painter.setPen(Qt::black);
    painter.drawText(head, Qt::AlignCenter | Qt::TextSingleLine, room.name);

    const int n = static_cast<int>(room.beds.size());
    if (n <= 0)
        return;
    // A single bed takes the full width of the room; HitTest treats it the same way.
    const int bedWidth = n > 1 ? m_roomWidth / m_bedsPerRow : m_roomWidth;
    // The beds share out the row's height, so they stretch when a neighbour is taller. The
    // fraction is kept to spread the remainder: 80 pixels over three rows start at 0, 26 and 53.
    const double bedHeight = static_cast<double>(h - s_RoomHeadHeight) / BedRows(room);
    for (int k = 0; k < n; ++k) {
        const int column = k % m_bedsPerRow, row = k / m_bedsPerRow;
        const int left = l + column * bedWidth;
        const int top = t + s_RoomHeadHeight + static_cast<int>(row * bedHeight);
        const QRect bed(left, top, bedWidth, static_cast<int>(bedHeight));
        const Hit self{nGroup, nRoom, static_cast<short>(k), kBed};
        if (m_select == self)
            FillFramed(painter, bed, kSelectFill, kSelectBorder);
        else if (m_hover == self)
            FillFramed(painter, bed, kHoverFill, kHoverBorder);
        const auto& info = room.beds[static_cast<size_t>(k)];
        if (info) {
            painter.setPen(Qt::black);
            // A text wider than its bed ends in an ellipsis instead of being cut at both sides.
            const QString text =
                painter.fontMetrics().elidedText(info->text, Qt::ElideRight, bed.width() - 2);
            painter.drawText(bed, Qt::AlignCenter | Qt::TextSingleLine, text);
        } else {
            painter.setPen(ToQColor(kEmptyBedColour));
            // An empty bed shows its number, counted from 1.
            painter.drawText(bed, Qt::AlignCenter | Qt::TextSingleLine,
                             QStringLiteral("空床%1").arg(k + 1));
        }
    }
}

// Finds what lies under a client point by walking down the same rows that Draw uses. The result
// can stop at any level: a group alone for a title or the space beside the rooms, a room without a
// kind where it has no bed, or a room head or bed. Above or below the content no group is set.
CRoomBedGridCtrl::Hit CRoomBedGridCtrl::HitTest(QPoint point) const {
    Hit hit;
    const int px = point.x(), py = point.y();
    int y = m_topMargin + ClientRect().top() - GetTopVisiblePos();
    if (py < y)
        return hit;
    for (int g = 0; g < GetGroupCount(); ++g) {
        const GroupInfo& group = *m_groups[static_cast<size_t>(g)];
        y += s_GroupTitleHeight;
        if (py < y) {
            hit.group = g;
            return hit;
        }
        for (int r = 0; r < RoomRows(group); ++r) {
            const int h = RowHeight(group, r);
            // The boundary pixel belongs to the row below.
            if (py >= y + h) {
                y += h;
                continue;
            }
            hit.group = g;
            const int column = FloorDiv(px - m_leftMargin, m_roomWidth);
            const int index = m_roomsPerRow * r + column;
            // The column must be checked as well as the index. With four rooms per row, a point
            // right of row 0 gives column 4 and index 4, which is the first room of the next row.
            // The index check catches the gap after the last room.
            if (column < 0 || column >= m_roomsPerRow ||
                index >= static_cast<int>(group.rooms.size()))
                return hit;
            const RoomInfo& room = *group.rooms[static_cast<size_t>(index)];
            hit.room = index;
            if (py < y + s_RoomHeadHeight) {
                hit.kind = kRoomHead;
                return hit;
            }
            const int n = static_cast<int>(room.beds.size());
            if (n == 1) {
                hit.bed = 0;
                hit.kind = kBed;
            } else if (n > 1) {
                const double bedWidth = static_cast<double>(m_roomWidth) / m_bedsPerRow;
                const double bedHeight = static_cast<double>(h - s_RoomHeadHeight) / BedRows(room);
                const int bedColumn =
                    static_cast<int>((px - m_roomWidth * column - m_leftMargin) / bedWidth);
                const int bedRow = static_cast<int>((py - s_RoomHeadHeight - y) / bedHeight);
                // With bed cells of 50 by 40 and two per row, a point 60 across and 45 below the
                // head is in column 1, row 1, so bed 3. In a room of three beds that cell is
                // vacant and only the room is reported.
                const int bed = bedColumn + m_bedsPerRow * bedRow;
                if (bed >= 0 && bed < n) {
                    hit.bed = static_cast<short>(bed);
                    hit.kind = kBed;
                }
            }
            return hit;
        }
    }
    return hit;
}

void CRoomBedGridCtrl::mouseMoveEvent(QMouseEvent* event) {
    const Hit previous = m_hover;
    m_hover = HitTest(event->position().toPoint());
    // Nothing is repainted while the mouse stays on the same target. Moving between two beds of
    // one room counts as a change and repaints that room.
    if (!(m_hover == previous)) {
        if (previous.group >= 0 && previous.room >= 0)
            InvalidateRoom(previous.group, previous.room);
        if (m_hover.group >= 0 && m_hover.room >= 0)
            InvalidateRoom(m_hover.group, m_hover.room);
    }
    CMapScrollArea::mouseMoveEvent(event);
}

void CRoomBedGridCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // A press where no move went before it still hits what lies under it.
        m_hover = HitTest(event->position().toPoint());
        auto marked = [](const Hit& h) {
            return h.group >= 0 && h.room >= 0 && h.kind != kNothing;
        };
        // Clicking the selected target again repaints nothing, though the event below is still
        // sent. A click on a blank part replaces the selection with one that highlights no room.
        if (!(m_hover == m_select)) {
            if (marked(m_select))
                InvalidateRoom(m_select.group, m_select.room);
            m_select = m_hover;
            if (marked(m_select))
                InvalidateRoom(m_select.group, m_select.room);
        }
        // Sent after m_select is updated, so a handler that asks for a repaint gets the new
        // selection.
        if (m_pEvent) {
            if (marked(m_hover) && m_hover.kind == kRoomHead)
                m_pEvent->On_RoomBedGridCtrl_ClickRoom(this, m_hover.group, m_hover.room);
            else if (marked(m_hover))
                m_pEvent->On_RoomBedGridCtrl_ClickBed(this, m_hover.group, m_hover.room,
                                                      m_hover.bed);
            else
                m_pEvent->On_RoomBedGridCtrl_ClickBlank(this);
        }
    }
    CMapScrollArea::mousePressEvent(event);
}

void CRoomBedGridCtrl::OnSize(int cx, int cy) {
    // Never below 1, since row counts divide by it. A width of 450 with margins of 50 in total and
    // rooms of 100 gives four per row.
    m_roomsPerRow = std::max(1, (cx - m_rightMargin - m_leftMargin) / m_roomWidth);
    for (auto& group : m_groups)
        group->height = -1;
    AutoScrollShow(cx, cy);
    AdjustScrollInfo();
}
