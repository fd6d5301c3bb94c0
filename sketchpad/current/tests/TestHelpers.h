#pragma once
// Owner stand-in and painting helpers shared by the drawing-object tests.
#include "sketchpad/current/BSkpBaseObj.h"
#include "sketchpad/current/SkpObjOwner.h"

#include <QImage>
#include <QPainter>
#include <ostream>
#include <vector>

inline void PrintTo(const SkpPoint& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}

struct FakeOwner : SkpObjOwner {
    int repaints = 0;
    std::vector<BSkpBaseObj*> shapeChanged;
    std::vector<BSkpBaseObj*> added;
    void InvalidateAll() override { ++repaints; }
    void NotifyObjShapeChanged(BSkpBaseObj* obj) override { shapeChanged.push_back(obj); }
    SkpNode* AddObj(BSkpBaseObj* obj, bool) override {
        added.push_back(obj);
        return nullptr;
    }
};

// Joins an object to an owner as the control will (it sets the owner itself).
template <class Obj> struct Owned : Obj {
    using Obj::Obj;
    void SetOwner(SkpObjOwner* owner) { this->m_pSketchpad = owner; }
};

inline QImage Paint(BSkpBaseObj& obj, QSize size, QPoint scroll = QPoint()) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    obj.Draw(&painter, scroll);
    painter.end();
    return image;
}
