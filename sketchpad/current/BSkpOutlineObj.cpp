/*
 * Keeps, draws and edits a chain of vertices joined by straight or arc edges. Points are stored
 * unrotated and turned about the centre of the frame for display, while the hit test and drags
 * turn the mouse point back instead. A drag needs an earlier hit test, which records the handle
 * that OnMouseMove then moves. That centre is derived from the outline, so reshaping moves the
 * pivot, and drags correct for this. Edits run inside Guarded, which restores the vertex and edge
 * lists if a coordinate stops being finite.
 */
#include "sketchpad/current/BSkpOutlineObj.h"

#include "platform/MouseFlags.h"
#include "sketchpad/current/SkpObjOwner.h"
#include "sketchpad/current/SkpPathArc.h"

#include <QPainter>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kHandle = 3; // handles reach 3 pixels from their centre

// The box is half open, 6 pixels wide and high: a handle at x = 10 takes 7 up to but not including
// 13.
bool InHandle(QPoint handle, SkpPoint p) {
    const int x = handle.x(), y = handle.y();
    return x - kHandle <= p.x && p.x < x + kHandle && y - kHandle <= p.y && p.y < y + kHandle;
}

} // namespace

BSkpOutlineObj::BSkpOutlineObj(short type, long id, bool closed)
    : BSkpBaseObj(type, id), m_bClosed(closed) {}

// Four vertices have 4 edges when closed and 3 when open. The max keeps an empty open outline at 0
// instead of -1.
int BSkpOutlineObj::GetEdgeCount() const {
    const int n = GetVertexCount();
    return m_bClosed ? n : std::max(n - 1, 0);
}

int BSkpOutlineObj::EdgeEnd(int i) const {
    // Wraps to vertex 0 after the last vertex. An open outline has no edge starting at its last
    // vertex, so loops bounded by GetEdgeCount wrap only on closed ones.
    return i + 1 < GetVertexCount() ? i + 1 : 0;
}

std::int32_t BSkpOutlineObj::GetEdgeKind(int i) const {
    return i >= 0 && i < m_aEdgeKind.size() ? m_aEdgeKind.at(i) : SKP_EDGE_LINE;
}

SkpPoint BSkpOutlineObj::GetArcCenter(int i) const {
    return i >= 0 && i < m_aArcCenter.size() ? m_aArcCenter.at(i) : SkpPoint();
}

// The two lists are filled separately, since each may be short by a different number. Existing
// entries are kept.
void BSkpOutlineObj::CompleteEdges() {
    const int edges = GetEdgeCount();
    while (m_aArcCenter.size() < edges)
        m_aArcCenter.append(SkpPoint());
    while (m_aEdgeKind.size() < edges)
        m_aEdgeKind.append(SKP_EDGE_LINE);
}

bool BSkpOutlineObj::IsFinite() const {
    for (const QList<SkpPoint>* list : {&m_aVertex, &m_aArcCenter})
        for (const SkpPoint& p : *list)
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return false;
    return true;
}

template <class Edit> void BSkpOutlineObj::Guarded(Edit&& edit) {
    // QList shares its data until one side is written, so these copies cost little before the edit
    // changes something. Guarded calls may nest: an inner one goes back to the state at its own
    // start, then the outer one checks the result.
    const QList<SkpPoint> vertices = m_aVertex, centres = m_aArcCenter;
    const QList<std::int32_t> kinds = m_aEdgeKind;
    edit();
    if (IsFinite())
        return;
    m_aVertex = vertices;
    m_aArcCenter = centres;
    m_aEdgeKind = kinds;
}

bool BSkpOutlineObj::SkipsEndHandles(short) const {
    return false;
}

SkpPoint BSkpOutlineObj::ScreenPos(SkpPoint p, SkpPoint scroll) const {
    // The scroll is taken off both the point and the pivot, so scrolling shifts the picture
    // without altering the turn.
    return CircumPoint(p - scroll, GetCenterPt() - scroll, m_dAngle);
}

// Continues from the path's current position, so edges must be appended in order, after a moveTo
// to vertex 0.
void BSkpOutlineObj::AppendEdge(QPainterPath& path, int i, SkpPoint scroll) const {
    const SkpPoint end = ScreenPos(m_aVertex.at(EdgeEnd(i)), scroll);
    const QPoint pe = Px(end);
    const std::int32_t kind = GetEdgeKind(i);
    if (kind == SKP_EDGE_LINE) {
        path.lineTo(pe);
        return;
    }
    const SkpPoint a = ScreenPos(GetArcCenter(i), scroll);
    // The radius is measured to the end vertex, after turning, which does not change lengths.
    const double r = GetLength(a, end);
    const QPoint ps = Px(ScreenPos(m_aVertex.at(i), scroll));
    // The arc is given by the box around its full circle. GDI boxes leave out their right and
    // bottom edges, hence the + 1: centre 50 and radius 20 give 30 to 71.
    SkpArcTo(path, m_pxRound(a.x - r), m_pxRound(a.y - r), m_pxRound(a.x + r) + 1,
             m_pxRound(a.y + r) + 1, ps, pe, kind == SKP_EDGE_CW);
}

QPainterPath BSkpOutlineObj::OutlinePath(SkpPoint scroll) const {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    if (m_aVertex.isEmpty())
        return path;
    path.moveTo(Px(ScreenPos(m_aVertex.at(0), scroll)));
    for (int i = 0; i < GetEdgeCount(); ++i)
        AppendEdge(path, i, scroll);
    return path;
}

void BSkpOutlineObj::GetRectFrame(SkpRect& rc) const {
    // An empty outline leaves rc as the caller passed it, so callers must start from a value they
    // can use.
    if (m_aVertex.isEmpty())
        return;
    const SkpPoint v0 = m_aVertex.at(0);
    rc = SkpRect(v0.x, v0.y, v0.x, v0.y);
    for (int i = 0; i < GetEdgeCount(); ++i) {
        const SkpPoint end = m_aVertex.at(EdgeEnd(i));
        const std::int32_t kind = GetEdgeKind(i);
        if (kind == SKP_EDGE_LINE) {
            rc.IncludePoint(end);
            continue;
        }
        SkpRect arc;
        // An arc can bulge beyond its two end vertices, so its own bounds are joined in, not just
        // its end point.
        GetArcRect(GetArcCenter(i), m_aVertex.at(i), end, kind == SKP_EDGE_CCW, arc);
        rc |= arc;
    }
}

SkpPoint BSkpOutlineObj::GetCenterPt() const {
    SkpRect rc;
    GetRectFrame(rc);
    return rc.CenterPoint();
}

// Gives the place of an edge's handle: halfway along a straight edge, or halfway round the arc on
// its drawn side.
SkpPoint BSkpOutlineObj::GetSegCenter(int i) const {
    if (GetVertexCount() == 1)
        return m_aVertex.at(0);
    const SkpPoint s = m_aVertex.at(i), e = m_aVertex.at(EdgeEnd(i));
    const std::int32_t kind = GetEdgeKind(i);
    if (kind == SKP_EDGE_LINE)
        return SkpPoint(s.x + (e.x - s.x) * 0.5, s.y + (e.y - s.y) * 0.5);
    const SkpPoint a = GetArcCenter(i);
    const double r = GetLength(s, a);
    double a1 = GetHorzAngle(a, s), a2 = GetHorzAngle(a, e);
    double m;
    // The end angle must lie beyond the start in the direction of travel, or the middle would land
    // on the opposite side of the circle. Clockwise from 3 to 1 radians, a2 becomes about 7.28 and
    // the middle 5.14; counter-clockwise from 1 to 3, a1 is raised instead, with the same middle.
    if (kind == SKP_EDGE_CW) {
        if (a2 < a1)
            a2 += 2 * kPi;
        m = a1 + (a2 - a1) * 0.5;
    } else {
        if (a1 < a2)
            a1 += 2 * kPi;
        m = a2 + (a1 - a2) * 0.5;
    }
    SkpPoint handle = a;
    MovePoint(handle, r, m);
    return handle;
}

void BSkpOutlineObj::DrawAdjustBlock(QPainter* dc, SkpPoint scroll) {
    if (m_aVertex.isEmpty())
        return;
    dc->save();
    dc->setBrush(QColor(255, 128, 0));
    for (const SkpPoint& v : m_aVertex)
        DrawRhombus(dc, Px(ScreenPos(v, scroll)), kHandle);
    for (int i = 0; i < GetEdgeCount(); ++i) {
        const QPoint m = Px(ScreenPos(GetSegCenter(i), scroll));
        const int x = m.x(), y = m.y();
        dc->drawEllipse(QRect(x - kHandle, y - kHandle, 2 * kHandle, 2 * kHandle));
    }
    dc->restore();
}

bool BSkpOutlineObj::TestMouseHitTypeInAdjustBlock(QPoint point, short editMode) {
    // The old hit is cleared first, so a miss also stops OnMouseMove from dragging the previous
    // handle.
    m_nAdjustHitType = SKP_ADJ_NONE;
    m_nHitIndex = -1;
    // No scroll is passed in, so the point must already be in work-area coordinates.
    const SkpPoint l = CircumPoint(SkpPoint(point), GetCenterPt(), -m_dAngle);
    const int n = GetVertexCount();
    const bool skipEnds = SkipsEndHandles(editMode);
    // Vertices are tested before edges and win where handles overlap. When the ends are skipped, 4
    // vertices leave only 1 and 2 to test.
    for (int i = skipEnds ? 1 : 0; i < (skipEnds ? n - 1 : n); ++i) {
        if (InHandle(Px(m_aVertex.at(i)), l)) {
            m_nHitIndex = i;
            m_nAdjustHitType = SKP_ADJ_VERTEX;
            return true;
        }
    }
    for (int i = 0; i < GetEdgeCount(); ++i) {
        if (InHandle(Px(GetSegCenter(i)), l)) {
            m_nHitIndex = i;
            m_nAdjustHitType = SKP_ADJ_EDGE;
            return true;
        }
    }
    return false;
}

bool BSkpOutlineObj::OnMouseMove(unsigned flags, QPoint point) {
    if (m_nHitIndex < 0 || !(flags & platform::MK_LBUTTON))
        return false;
    const bool vertex = m_nAdjustHitType == SKP_ADJ_VERTEX;
    // The outline may have changed since the hit test.
    if (m_nHitIndex >= (vertex ? GetVertexCount() : GetEdgeCount()))
        return false;
    // Must be read before the edit: it is the pivot of the picture the user is dragging in, and
    // KeepViewSteady needs it afterwards.
    const SkpPoint c0 = GetCenterPt();
    const SkpPoint l = CircumPoint(SkpPoint(point), c0, -m_dAngle);
    // The drag and the shift that follows share one guard, so they are undone together.
    Guarded([&] {
        if (vertex)
            DragVertex(m_nHitIndex, l);
        else
            DragEdge(m_nHitIndex, l);
        KeepViewSteady(c0);
    });
    if (vertex && NotifiesShapeChange() && m_pSketchpad)
        m_pSketchpad->NotifyObjShapeChanged(this);
    return true;
}

void BSkpOutlineObj::DragVertex(int k, SkpPoint to) {
    // The old position is needed below to work out the new arc centres, so it is saved before
    // being overwritten.
    const SkpPoint from = m_aVertex.at(k);
    m_aVertex[k] = to;
    const int n = GetVertexCount();
    // The arcs on either side keep their shape while this end follows the mouse.
    const int before = k > 0 ? k - 1 : (m_bClosed ? n - 1 : -1);
    if (before >= 0 && GetEdgeKind(before) != SKP_EDGE_LINE)
        m_aArcCenter[before] =
            GetCirNewCenter(m_aArcCenter.at(before), m_aVertex.at(before), from, to);
    if (k < GetEdgeCount() && GetEdgeKind(k) != SKP_EDGE_LINE)
        m_aArcCenter[k] = GetCirNewCenter(m_aArcCenter.at(k), m_aVertex.at(EdgeEnd(k)), from, to);
}

void BSkpOutlineObj::DragEdge(int k, SkpPoint through) {
    // Without this, the indexed writes below could go past the end of lists that are still short.
    CompleteEdges();
    SkpPoint centre;
    bool ccw = false;
    // The edge is bent to pass through the mouse point. When no arc can be found through the three
    // points, it becomes straight.
    if (GetCirArcCenterAndDirection(m_aVertex.at(k), m_aVertex.at(EdgeEnd(k)), through, centre,
                                    ccw)) {
        m_aArcCenter[k] = centre;
        m_aEdgeKind[k] = ccw ? SKP_EDGE_CCW : SKP_EDGE_CW;
    } else {
        m_aEdgeKind[k] = SKP_EDGE_LINE;
    }
}

void BSkpOutlineObj::KeepViewSteady(SkpPoint oldCentre) {
    // Everything is shown turned about the frame's centre, which the change moved: put the
    // new centre where the old turn shows it, so the unchanged vertices stay in place.
    const SkpPoint c1 = GetCenterPt();
    // For example, with a half turn and the centre going from (0, 0) to (10, 0), everything shifts
    // by -20. A vertex at (5, 0) was shown at (-5, 0); now at (-15, 0) and turned about (-10, 0),
    // it still is.
    Move(c1, CircumPoint(c1, oldCentre, m_dAngle));
}

void BSkpOutlineObj::Move(SkpPoint from, SkpPoint to) {
    const SkpPoint d = to - from;
    Guarded([&] {
        for (SkpPoint& v : m_aVertex)
            v += d;
        for (int i = 0; i < m_aArcCenter.size(); ++i)
            if (GetEdgeKind(i) != SKP_EDGE_LINE)
                m_aArcCenter[i] += d;
    });
}

void BSkpOutlineObj::Stretch(const SkpRect& oldFrame, const SkpRect& newFrame) {
    const SkpFrameMap map(oldFrame, newFrame);
    // Mapped before the edit, while GetCenterPt still gives the old centre.
    const SkpPoint c2 = map.Map(GetCenterPt());
    Guarded([&] {
        for (SkpPoint& v : m_aVertex)
            v = map.Map(v);
        for (int i = 0; i < m_aArcCenter.size(); ++i)
            if (GetEdgeKind(i) != SKP_EDGE_LINE)
                m_aArcCenter[i] = map.Map(m_aArcCenter.at(i));
        // Arcs are redrawn as circles about their mapped centres, so the new frame need not be the
        // mapped old one. This puts its centre where the mapping placed the old centre.
        Move(GetCenterPt(), c2);
    });
}
