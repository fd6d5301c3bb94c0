#pragma once
// What a drawing object asks of the control it belongs to. The drawing control implements
// it; objects never reach further up.
class BSkpBaseObj;
struct SkpNode;

class SkpObjOwner {
public:
    // Repaints the whole window, background erased.
    virtual void InvalidateAll() = 0;
    // A vertex drag changed the object's shape: tells the host interface, when there is one.
    virtual void NotifyObjShapeChanged(BSkpBaseObj* obj) = 0;
    // Takes the object in under a new ID (JoinSketchpad); returns its position.
    virtual SkpNode* AddObj(BSkpBaseObj* obj, bool autoDelete) = 0;

protected:
    ~SkpObjOwner() = default;
};
