/*
 * Builds, paints and hit-tests an open chain of edges. Edge i runs from vertex i to vertex i + 1
 * and has its arc centre and kind at index i of two parallel arrays, so a new end point enters all
 * three arrays at the same end. Hit-testing fills the bands that DrawHitArea lays around the
 * edges.
 */
#include "sketchpad/current/FoldLineObj.h"

#include "sketchpad/current/SkpPathArc.h"

#include <QPainter>
#include <numbers>

FoldLineObj::FoldLineObj(long id) : BSkpOutlineObj(SKP_OBJ_FOLDLINE, id, false) {}

void FoldLineObj::AddHeadPoint(SkpPoint pt) {
    CompleteEdges();
    m_aVertex.prepend(pt);
    m_aArcCenter.prepend(SkpPoint());
    m_aEdgeKind.prepend(SKP_EDGE_LINE);
}

void FoldLineObj::AddTailPoint(SkpPoint pt) {
    CompleteEdges();
    m_aVertex.append(pt);
    m_aArcCenter.append(SkpPoint());
    m_aEdgeKind.append(SKP_EDGE_LINE);
}

void FoldLineObj::Draw(QPainter* dc, QPoint scroll) {
    const SkpPoint s(scroll);
    dc->save();
    dc->setPen(QColor(255, 0, 0));
    dc->drawPoint(Px(GetCenterPt() - s));
    // Brings back the caller's pen, which strokePath reads below; without it the line would be red
    // too.
    dc->restore();
    if (m_aVertex.isEmpty())
        return;
    // With the painter's pen, no fill, no closing edge.
    dc->strokePath(OutlinePath(s), dc->pen());
}

void FoldLineObj::DrawHitArea(QPainterPath& path) const {
    constexpr double kHalf = 3.0;
    for (int i = 0; i < GetEdgeCount(); ++i) {
        // A zero scroll keeps the path in work-area coordinates, the same as the point PtInObj
        // tests.
        const SkpPoint s = ScreenPos(m_aVertex.at(i), SkpPoint());
        const SkpPoint e = ScreenPos(m_aVertex.at(i + 1), SkpPoint());
        if (GetEdgeKind(i) == SKP_EDGE_LINE) {
            const double across = GetHorzAngle(e, s) + std::numbers::pi / 2;
            SkpPoint corners[4] = {s, e, e, s};
            MovePoint(corners[0], kHalf, across);
            MovePoint(corners[1], kHalf, across);
            MovePoint(corners[2], -kHalf, across);
            MovePoint(corners[3], -kHalf, across);
            path.moveTo(Px(corners[0]));
            for (int k = 1; k < 4; ++k)
                path.lineTo(Px(corners[k]));
            path.closeSubpath();
            continue;
        }
        const bool clockwise = GetEdgeKind(i) == SKP_EDGE_CW;
        const SkpPoint a = ScreenPos(GetArcCenter(i), SkpPoint());
        // The outer arc lies 3 beyond the edge and the inner one, its box inset by 6, lies 3
        // within it: a radius of 50 gives 53 and 47. The inner arc runs back from end to start, so
        // its direction is reversed.
        const double r = GetLength(a, s) + kHalf;
        const int l = m_pxRound(a.x - r), t = m_pxRound(a.y - r);
        const int rt = m_pxRound(a.x + r), b = m_pxRound(a.y + r);
        const QPoint ps = Px(s), pe = Px(e);
        path.moveTo(ps);
        SkpArcTo(path, l, t, rt, b, ps, pe, clockwise);
        SkpArcTo(path, l + 6, t + 6, rt - 6, b - 6, pe, ps, !clockwise);
        path.lineTo(ps);
        path.closeSubpath();
    }
}

bool FoldLineObj::PtInObj(QPoint point) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    DrawHitArea(path);
    return path.contains(QPointF(point));
}
