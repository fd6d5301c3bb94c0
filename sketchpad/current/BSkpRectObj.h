#pragma once
// What the text and the grid object share: one unrotated rectangle in work-area
// coordinates, turned about its centre when drawn.
#include "sketchpad/current/BSkpBaseObj.h"

class BSkpRectObj : public BSkpBaseObj {
public:
    void Stretch(const SkpRect& oldFrame, const SkpRect& newFrame) override;
    void Move(SkpPoint from, SkpPoint to) override;
    SkpPoint GetCenterPt() const override;

protected:
    using BSkpBaseObj::BSkpBaseObj;

    // The rectangle less the scroll position: device coordinates.
    SkpRect DeviceRect(QPoint scroll) const;
    // The four sides in file order: left, top, right, bottom.
    void WriteRect(platform::Archive& ar) const;
    static SkpRect ReadRect(platform::Archive& ar);

    SkpRect m_rect;
};
