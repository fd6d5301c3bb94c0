/*
 * Draws text boxes, grids and polygons in whole pixels, and stores and loads the polygon body.
 * Points are turned in floating point first and rounded with SkRound last, so the rounding works
 * on final positions. A polygon keeps its vertices, arc centres and edge kinds in parallel lists,
 * where entry i describes the edge that starts at vertex i; drawing and both directions of
 * Serialize rely on that match.
 */
#include "sketchpad/legacy/SKObjects.h"

#include "platform/Archive.h"
#include "sketchpad/current/SkpBodyReader.h"
#include "sketchpad/current/SkpPathArc.h"
#include "sketchpad/legacy/SkRounding.h"

#include <QPainter>

namespace {

QPoint Px(SkpPoint p) {
    return QPoint(SkRound(p.x), SkRound(p.y));
}

// A point of the rectangle's plane as drawn: turned by angle about the rectangle's centre.
struct TurnedRect {
    SkpRect rc;
    double angle;
    QPoint At(double x, double y) const {
        return Px(BSkpBaseObj::CircumPoint(SkpPoint(x, y), rc.CenterPoint(), angle));
    }
    void DrawOutline(QPainter* dc) const {
        const QPoint k1 = At(rc.left, rc.top);
        // The first corner is repeated to close the line. A polyline is never filled, whatever
        // brush the painter holds.
        dc->drawPolyline(QPolygon(
            {k1, At(rc.right, rc.top), At(rc.right, rc.bottom), At(rc.left, rc.bottom), k1}));
    }
};

} // namespace

void SKTextObj::Draw(QPainter* dc, QPoint) {
    TurnedRect{m_rect, m_dAngle}.DrawOutline(dc);
    DrawTextA(dc, m_strText, m_rect, m_dAngle, nullptr);
}

bool SKGridObj::PtInObj(QPoint point) {
    return m_rect.Normalized().PtInRect(SkpPoint(point));
}

void SKGridObj::Draw(QPainter* dc, QPoint) {
    const TurnedRect turned{m_rect, m_dAngle};
    turned.DrawOutline(dc);
    const SkpRect& r = m_rect;
    const int cols = GetCols(), rows = GetRows();
    // Only inner dividers are drawn, as the outline has the sides: 5 columns over 100 to 200 give
    // lines at 120, 140, 160 and 180. One column gives none.
    for (int i = 1; i < cols; ++i) {
        const double x = r.left + r.Width() * i / cols;
        dc->drawLine(turned.At(x, r.top), turned.At(x, r.bottom));
    }
    for (int i = 1; i < rows; ++i) {
        const double y = r.top + r.Height() * i / rows;
        dc->drawLine(turned.At(r.left, y), turned.At(r.right, y));
    }
}

void SKPolygonObj::Draw(QPainter* dc, QPoint) {
    if (!m_aVertex.isEmpty()) {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        path.moveTo(Px(ScreenPos(m_aVertex.at(0), SkpPoint())));
        for (int i = 0; i < GetEdgeCount(); ++i) {
            const SkpPoint end = ScreenPos(m_aVertex.at(EdgeEnd(i)), SkpPoint());
            const std::int32_t kind = GetEdgeKind(i);
            if (kind == SKP_EDGE_LINE) {
                path.lineTo(Px(end));
                continue;
            }
            const SkpPoint a = ScreenPos(GetArcCenter(i), SkpPoint());
            // The radius runs from the centre to the edge's end point. With the centre at x 50 and
            // radius 20, the box spans 30 to 71.
            const double r = GetLength(a, end);
            SkpArcTo(path, SkRound(a.x - r), SkRound(a.y - r), SkRound(a.x + r) + 1,
                     SkRound(a.y + r) + 1, Px(ScreenPos(m_aVertex.at(i), SkpPoint())), Px(end),
                     kind == SKP_EDGE_CW);
        }
        path.closeSubpath();
        dc->fillPath(path, QColor(232, 238, 247));
        dc->strokePath(path, dc->pen());
    }
    // The centre dot comes after the fill, which would hide it, and is drawn even without
    // vertices. Save and restore keep the red pen from the objects drawn next.
    dc->save();
    dc->setPen(QColor(255, 0, 0));
    dc->drawPoint(Px(GetCenterPt()));
    dc->restore();
}

int SKPolygonObj::Serialize(platform::Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteDouble(m_dAngle);
        const int n = GetVertexCount();
        ar.WriteInt32(n);
        for (const SkpPoint& v : m_aVertex) {
            ar.WriteDouble(v.x);
            ar.WriteDouble(v.y);
        }
        for (int i = 0; i < n; ++i) {
            // Only the low byte is stored. The loader reads it as signed, so a kind of -1 goes out
            // as 255 and comes back as -1.
            const auto kind = static_cast<std::uint8_t>(GetEdgeKind(i) & 0xFF);
            ar.WriteUInt8(kind);
            if (kind != 0) {
                const SkpPoint c = GetArcCenter(i);
                ar.WriteDouble(c.x);
                ar.WriteDouble(c.y);
            }
        }
        return 1;
    }
    // Loading fills locals and assigns them only on success, so a failed read leaves the polygon
    // as it was.
    double angle = 0;
    QList<SkpPoint> vertices, centres;
    QList<std::int32_t> kinds;
    const int ok = SkpLoadBody([&] {
        angle = SkpReadFinite(ar);
        const std::int32_t n = ar.ReadInt32();
        // A count below 1 ends the read with the lists still empty.
        if (n < 1)
            return;
        // A vertex and the kind byte of its edge take 17 bytes at least.
        SkpRequire(n <= ar.Remaining() / 17);
        for (std::int32_t i = 0; i < n; ++i) {
            // Read in its own statement, because C++ does not fix the order in which arguments are
            // evaluated: two reads in one call could swap x and y.
            const double x = SkpReadFinite(ar);
            vertices.append(SkpPoint(x, SkpReadFinite(ar)));
        }
        for (std::int32_t i = 0; i < n; ++i) {
            const auto kind = static_cast<std::int8_t>(ar.ReadUInt8());
            SkpPoint centre;
            if (kind != 0) {
                const double x = SkpReadFinite(ar);
                centre = SkpPoint(x, SkpReadFinite(ar));
            }
            kinds.append(kind);
            // A straight edge gets a default centre, which keeps the three lists equally long.
            centres.append(centre);
        }
    });
    if (ok) {
        m_dAngle = angle;
        m_aVertex = vertices;
        m_aArcCenter = centres;
        m_aEdgeKind = kinds;
    }
    return ok;
}
