#pragma once
// The host's callbacks of the drawing control, raised on the control's thread while a host
// is set. Nothing else tells the host what the user did.
#include "sketchpad/current/SkpObjectList.h"

#include <QPoint>
#include <QString>

class BSketchpadCtrl;
class BSkpBaseObj;

class IBSketchpadCtrl {
public:
    // The host may build an object of the type into *out; leaving null hands it back.
    virtual void OnCreateObj(BSketchpadCtrl* ctrl, short type, BSkpBaseObj** out) = 0;
    // The focus object changed; null when nothing is selected.
    virtual void OnFocusObjChanged(BSketchpadCtrl* ctrl, POSITION focus) = 0;
    // One step of dragging the selection, in work-area coordinates.
    virtual void OnSelObjsMoved(BSketchpadCtrl* ctrl, QPoint from, QPoint to) = 0;
    virtual void OnSelObjsRotated(BSketchpadCtrl* ctrl) = 0;
    virtual void OnObjShapeChanged(BSketchpadCtrl* ctrl, BSkpBaseObj* obj) = 0;
    virtual void OnSelObjsStretched(BSketchpadCtrl* ctrl) = 0;
    // The in-place edit's whole text; the object takes it only when the edit ends.
    virtual void OnObjTextChanged(BSketchpadCtrl* ctrl, BSkpBaseObj* obj, const QString& text) = 0;

protected:
    virtual ~IBSketchpadCtrl() = default;
};
