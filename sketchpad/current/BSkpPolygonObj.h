#pragma once
// A closed figure of straight and arc edges, filled, outlined, with a label in its frame.
#include "sketchpad/current/BSkpOutlineObj.h"

class FoldLineObj;

class BSkpPolygonObj : public BSkpOutlineObj {
    friend class BSketchpadCtrl;

public:
    explicit BSkpPolygonObj(long id = 0);

    // The host's way of building a polygon: the first vertex, every further vertex with the
    // arc centre of the edge that leads to it, then the arc centre of the closing edge.
    void AddBeginPoint(SkpPoint pt);
    void AddPoint(SkpPoint pt, SkpPoint arcCenter);
    void AddEnd(SkpPoint arcCenter);
    // The vertices and edges of the fold line, closed by a straight edge.
    void CreateFrom(const FoldLineObj& fold);

    void SetText(const QString& text);
    void GetText(QString& text) const { text = m_strText; }

    int SerializeLoad(platform::Archive& ar) override;
    int SerializeStore(platform::Archive& ar, long version) override;
    bool PtInObj(QPoint point) override;
    void SaveCopy() override;
    void Draw(QPainter* dc, QPoint scroll) override;

protected:
    void InitRect(SkpPoint p, SkpPoint q) override;
    QCursor LoadCursorA() override;
    void DrawFrameLine(QPainter* dc, QPoint scroll, COLORREF colour);
    bool NotifiesShapeChange() const override { return true; }
};
