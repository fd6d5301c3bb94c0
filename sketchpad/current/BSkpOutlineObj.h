#pragma once
// What the polygon and the fold line share: vertices joined by straight edges or circular
// arcs, in object coordinates, with handles on every vertex and edge. Edge i runs from vertex
// i to the next one; a closed outline also runs from the last vertex back to vertex 0. An
// edge without an entry in the edge lists (a polygon still being built) counts as straight.
#include "sketchpad/current/BSkpBaseObj.h"

#include <QList>
#include <QPainterPath>

enum SkpEdgeKind : std::int32_t { SKP_EDGE_LINE = 0, SKP_EDGE_CW = 1, SKP_EDGE_CCW = -1 };
enum SkpAdjustHit : short { SKP_ADJ_NONE = 0, SKP_ADJ_VERTEX = 1, SKP_ADJ_EDGE = 2 };

class BSkpOutlineObj : public BSkpBaseObj {
public:
    using BSkpBaseObj::OnMouseMove;
    bool OnMouseMove(unsigned flags, QPoint point) override;
    bool TestMouseHitTypeInAdjustBlock(QPoint point, short editMode) override;
    void Stretch(const SkpRect& oldFrame, const SkpRect& newFrame) override;
    void GetRectFrame(SkpRect& rc) const override;
    void DrawAdjustBlock(QPainter* dc, SkpPoint scroll) override;
    void Move(SkpPoint from, SkpPoint to) override;
    SkpPoint GetCenterPt() const override;

    int GetVertexCount() const { return static_cast<int>(m_aVertex.size()); }
    SkpPoint GetVertex(int i) const { return m_aVertex.at(i); }
    int GetEdgeCount() const;
    // 0 for an edge without an entry.
    std::int32_t GetEdgeKind(int i) const;
    SkpPoint GetArcCenter(int i) const;
    int GetHitIndex() const { return m_nHitIndex; }
    short GetAdjustHitType() const { return m_nAdjustHitType; }

protected:
    BSkpOutlineObj(short type, long id, bool closed);

    SkpPoint GetSegCenter(int i) const;
    // Where an object point is shown: turned about the frame's centre, shifted by scroll.
    SkpPoint ScreenPos(SkpPoint p, SkpPoint scroll) const;
    int EdgeEnd(int i) const;
    // The outline as GDI drew it: pixel positions, arcs about their centres.
    QPainterPath OutlinePath(SkpPoint scroll) const;
    void AppendEdge(QPainterPath& path, int i, SkpPoint scroll) const;
    // Gives every edge its entries, so that an edge drag can store its arc.
    void CompleteEdges();
    // Whether a vertex drag tells the host.
    virtual bool NotifiesShapeChange() const = 0;
    // Whether the handle hit test skips the first and last vertex in this edit mode.
    virtual bool SkipsEndHandles(short editMode) const;

    QList<SkpPoint> m_aVertex;
    QList<SkpPoint> m_aArcCenter;
    QList<std::int32_t> m_aEdgeKind;
    int m_nHitIndex = -1;

private:
    void DragVertex(int k, SkpPoint to);
    void DragEdge(int k, SkpPoint through);
    void KeepViewSteady(SkpPoint oldCentre);
    // Runs an edit of the outline; one that leaves a coordinate not finite (far out, where
    // doubles overflow) is undone, so no NaN or infinity is ever kept.
    template <class Edit> void Guarded(Edit&& edit);
    bool IsFinite() const;

    bool m_bClosed;
};
