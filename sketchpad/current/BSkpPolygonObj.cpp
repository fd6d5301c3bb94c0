/*
 * Builds, stores and paints a closed outline with a text label. Edge i starts at vertex i, so the
 * edge lists must stay in step with the vertex list; building, copying and loading each end with
 * one edge entry per vertex. The base class supplies the outline path, already turned and
 * scrolled, and both painting and the inside test use it. A failed load leaves the polygon
 * unchanged.
 */
#include "sketchpad/current/BSkpPolygonObj.h"

#include "platform/Archive.h"
#include "sketchpad/current/FoldLineObj.h"
#include "sketchpad/current/SkpBodyReader.h"

#include <QPainter>
#include <algorithm>

BSkpPolygonObj::BSkpPolygonObj(long id) : BSkpOutlineObj(SKP_OBJ_POLYGON, id, true) {}

// Adds no edge entry, because an edge is entered together with the vertex it leads to.
void BSkpPolygonObj::AddBeginPoint(SkpPoint pt) {
    m_aVertex.append(pt);
}

// The entry added here belongs to the edge from the previous vertex, so the edge lists stay one
// short of the vertices until AddEnd.
void BSkpPolygonObj::AddPoint(SkpPoint pt, SkpPoint arcCenter) {
    m_aVertex.append(pt);
    m_aArcCenter.append(arcCenter);
    m_aEdgeKind.append(SKP_EDGE_LINE);
}

// Enters the edge from the last vertex back to the first. One AddBeginPoint, two AddPoint and one
// AddEnd give 3 vertices and 3 edges.
void BSkpPolygonObj::AddEnd(SkpPoint arcCenter) {
    m_aArcCenter.append(arcCenter);
    m_aEdgeKind.append(SKP_EDGE_LINE);
}

void BSkpPolygonObj::InitRect(SkpPoint p, SkpPoint q) {
    const SkpRect r = SkpRect(p.x, p.y, q.x, q.y).Normalized();
    // The corners go round the rectangle in order, since a different order would make the sides
    // cross. They are appended, so the outline should be empty beforehand.
    for (SkpPoint corner : {SkpPoint(r.left, r.top), SkpPoint(r.right, r.top),
                            SkpPoint(r.right, r.bottom), SkpPoint(r.left, r.bottom)})
        m_aVertex.append(corner);
    for (int i = 0; i < 4; ++i) {
        m_aArcCenter.append(SkpPoint());
        m_aEdgeKind.append(SKP_EDGE_LINE);
    }
}

void BSkpPolygonObj::CreateFrom(const FoldLineObj& fold) {
    m_aVertex = fold.m_aVertex;
    m_aArcCenter.clear();
    m_aEdgeKind.clear();
    // Read through the getters, so a fold edge without an entry arrives as straight. A fold line
    // of 4 vertices gives 3 edges here, and the closing one is added after the loop. The angle and
    // label are not copied.
    for (int i = 0; i < fold.GetEdgeCount(); ++i) {
        m_aArcCenter.append(fold.GetArcCenter(i));
        m_aEdgeKind.append(fold.GetEdgeKind(i));
    }
    m_aArcCenter.append(SkpPoint());
    m_aEdgeKind.append(SKP_EDGE_LINE);
}

void BSkpPolygonObj::SetText(const QString& text) {
    m_strText = text;
    InvalidateOwner();
}

int BSkpPolygonObj::SerializeStore(platform::Archive& ar, long version) {
    if (!StoreBodyHead(ar, version))
        return 0;
    const int n = GetVertexCount();
    ar.WriteInt32(n);
    for (const SkpPoint& v : m_aVertex) {
        ar.WriteDouble(v.x);
        ar.WriteDouble(v.y);
    }
    // One entry per vertex; an edge the host never ended is written straight.
    for (int i = 0; i < n; ++i) {
        const std::int32_t kind = GetEdgeKind(i);
        // The kind is cut to one byte: -1 is written as 255, and loading turns it back into -1
        // through a signed byte. A centre follows only when the byte is not 0, and the loader
        // relies on the same rule.
        ar.WriteUInt8(static_cast<std::uint8_t>(kind & 0xFF));
        if ((kind & 0xFF) != 0) {
            ar.WriteDouble(GetArcCenter(i).x);
            ar.WriteDouble(GetArcCenter(i).y);
        }
    }
    ar.WriteString(m_strText);
    return 1;
}

int BSkpPolygonObj::SerializeLoad(platform::Archive& ar) {
    double angle = 0;
    QList<SkpPoint> vertices, centres;
    QList<std::int32_t> kinds;
    QString label;
    const int ok = SkpLoadBody([&] {
        SkpRequire(ar.ReadInt32() == 1);
        angle = SkpReadBaseBody(ar);
        const std::int32_t n = ar.ReadInt32();
        // Each vertex takes 16 bytes and each edge at least one: a count the rest of the
        // archive cannot hold is refused before anything is allocated.
        SkpRequire(n >= 0 && n <= ar.Remaining() / 17);
        vertices.reserve(n);
        for (int i = 0; i < n; ++i) {
            // x is read in its own statement because C++ does not fix the order in which arguments
            // are evaluated; two reads in one call could swap x and y.
            const double x = SkpReadFinite(ar);
            vertices.append(SkpPoint(x, SkpReadFinite(ar)));
        }
        centres.reserve(n);
        kinds.reserve(n);
        for (int i = 0; i < n; ++i) {
            const auto kind = static_cast<std::int8_t>(ar.ReadUInt8());
            kinds.append(kind);
            if (kind != 0) {
                const double x = SkpReadFinite(ar);
                centres.append(SkpPoint(x, SkpReadFinite(ar)));
            } else {
                // Nothing is stored for a straight edge, but an empty centre keeps the later ones
                // at the right index.
                centres.append(SkpPoint());
            }
        }
        label = ar.ReadString();
    });
    // All three lists are replaced together, so their lengths agree.
    if (ok) {
        m_dAngle = angle;
        m_aVertex = vertices;
        m_aArcCenter = centres;
        m_aEdgeKind = kinds;
        m_strText = label;
    }
    return ok;
}

void BSkpPolygonObj::DrawFrameLine(QPainter* dc, QPoint scroll, COLORREF colour) {
    if (m_aVertex.isEmpty())
        return;
    dc->save();
    dc->setRenderHint(QPainter::Antialiasing, false);
    // The pen is 1 pixel wide, and antialiasing is off to match the whole-pixel path.
    dc->strokePath(OutlinePath(SkpPoint(scroll)), QPen(ToQColor(colour), 1));
    dc->restore();
}

void BSkpPolygonObj::Draw(QPainter* dc, QPoint scroll) {
    if (!m_aVertex.isEmpty()) {
        dc->save();
        dc->setRenderHint(QPainter::Antialiasing, false);
        // Filled first, so that the frame line and then the label lie on top.
        dc->fillPath(OutlinePath(SkpPoint(scroll)), QColor(232, 238, 247));
        dc->restore();
        DrawFrameLine(dc, scroll, RGB(0, 0, 0));
    }
    // The frame is unrotated and only shifted by the scroll; the angle goes to DrawTextA
    // separately. This part also runs without vertices, when rc keeps its initial value.
    SkpRect rc;
    GetRectFrame(rc);
    rc -= SkpPoint(scroll);
    DrawTextA(dc, m_strText, rc, m_dAngle, nullptr);
}

bool BSkpPolygonObj::PtInObj(QPoint point) {
    // The outline's region, even-odd: no tolerance on the line, and parts the outline
    // covers twice are outside.
    return !m_aVertex.isEmpty() && OutlinePath(SkpPoint()).contains(QPointF(point));
}

void BSkpPolygonObj::SaveCopy() {}

QCursor BSkpPolygonObj::LoadCursorA() {
    return QCursor(Qt::PointingHandCursor);
}
