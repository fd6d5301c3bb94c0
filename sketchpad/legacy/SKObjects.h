#pragma once
// The older build's drawing objects: the geometry and editing of the newer objects, drawn
// with the painter's pen and font in this build's rounding, without scroll offsets, and
// stored in the older bodies (only a polygon has one). Every pixel, the shared outline, text
// and handle code included, follows this build's rounding.
#include "sketchpad/current/BSkpGridObj.h"
#include "sketchpad/current/BSkpPolygonObj.h"
#include "sketchpad/current/BSkpTextObj.h"
#include "sketchpad/current/FoldLineObj.h"
#include "sketchpad/legacy/SkRounding.h"

using SKObject = BSkpBaseObj;

class SKTextObj : public BSkpTextObj {
    friend class CSketchpadCtrl;

public:
    explicit SKTextObj(long id = 0) : BSkpTextObj(id) { m_pxRound = SkRound; }
    void Draw(QPainter* dc, QPoint scroll) override;

protected:
    int Serialize(platform::Archive&) override { return 1; }
};

class SKLineObj : public FoldLineObj {
    friend class CSketchpadCtrl;

public:
    explicit SKLineObj(long id = 0) : FoldLineObj(id) { m_pxRound = SkRound; }

protected:
    int Serialize(platform::Archive&) override { return 1; }
};

class SKPolygonObj : public BSkpPolygonObj {
    friend class CSketchpadCtrl;

public:
    explicit SKPolygonObj(long id = 0) : BSkpPolygonObj(id) { m_pxRound = SkRound; }
    void Draw(QPainter* dc, QPoint scroll) override;

protected:
    // Angle, vertex count, vertices, then per edge its kind byte and, for an arc, its centre.
    int Serialize(platform::Archive& ar) override;
    bool NotifiesShapeChange() const override { return false; }
};

class SKGridObj : public BSkpGridObj {
    friend class CSketchpadCtrl;

public:
    explicit SKGridObj(long id = 0) : BSkpGridObj(id) { m_pxRound = SkRound; }
    // The unturned rectangle, as the text object's test.
    bool PtInObj(QPoint point) override;
    void Draw(QPainter* dc, QPoint scroll) override;

protected:
    int Serialize(platform::Archive&) override { return 1; }
};
