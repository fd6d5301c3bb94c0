#pragma once
// An open line of straight and arc edges that the line tool builds segment by segment; once
// its ends meet the control turns it into a polygon. Only the control creates it.
#include "sketchpad/current/BSkpOutlineObj.h"

class FoldLineObj : public BSkpOutlineObj {
    friend class BSketchpadCtrl;
    friend class BSkpPolygonObj;
    friend class SkpLineTool;

public:
    explicit FoldLineObj(long id = 0);

    // A new first vertex, joined to the old one by a straight edge.
    void AddHeadPoint(SkpPoint pt);
    // A new last vertex, joined to the old one by a straight edge.
    void AddTailPoint(SkpPoint pt);

    bool PtInObj(QPoint point) override;
    void Draw(QPainter* dc, QPoint scroll) override;

protected:
    // Bands 6 units wide around every edge, in one even-odd path.
    void DrawHitArea(QPainterPath& path) const;
    bool NotifiesShapeChange() const override { return false; }
    bool SkipsEndHandles(short editMode) const override { return editMode == 2; }
};
