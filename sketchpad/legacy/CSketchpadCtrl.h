#pragma once
// The older, smaller drawing control: objects in the client coordinates of its window (no
// work area, no scrolling, no picture), selection and create tools chosen by the edit mode,
// the in-place text edit and the older object records. It has no host interface: every
// object is built by the control and deleted by it.
#include "sketchpad/current/SkpGeometry.h"
#include "sketchpad/current/SkpInPlaceEdit.h"
#include "sketchpad/current/SkpObjOwner.h"
#include "sketchpad/current/SkpObjectList.h"
#include "sketchpad/current/SkpSelection.h"

#include <QFont>
#include <QWidget>
#include <cstdint>

class BSkpBaseObj;
class QLineEdit;
namespace platform {
class Archive;
}

class CSketchpadCtrl : public QWidget, private SkpObjOwner, private SkpSelectionHost {
public:
    using SKPoint = SkpPoint;
    using SKRect = SkpRect;
    using SKTracker = SkpSelection;

    // What the present press creates.
    enum DragState : short {
        DragNone = 0,
        DragText = 1,
        DragLine = 2,
        DragRectangle = 100,
        DragGrid = 101
    };

    explicit CSketchpadCtrl(QWidget* parent = nullptr);
    ~CSketchpadCtrl() override;

    POSITION AddRectangle(SKRect rc, double angle);
    POSITION NewGrid(SKRect rc, double angle);
    void EditObj(POSITION pos);
    int GetObjCount() const { return m_objList.GetCount(); }
    POSITION GetFirstObj() const { return m_objList.GetHeadPosition(); }
    POSITION FindNextObj(POSITION pos) const { return SkpObjectList::GetNext(pos); }
    POSITION FindObj(long id) const { return m_objList.Find(id); }
    short GetObjType(POSITION pos) const;
    long GetObjID(POSITION pos) const;
    std::uint32_t GetObjData(POSITION pos) const;
    void SetObjData(POSITION pos, std::uint32_t data);
    // The first selected object.
    POSITION GetFocusObj() const { return m_selection.GetFocus(); }
    // Removes and deletes everything; the old picture stays until the next repaint.
    void ResetContent();
    void SetEdit(bool edit) { m_bEdit = edit; }
    bool IsEdit() const override { return m_bEdit; }
    // 0 selects, 1 to 4 create text, lines, rectangles and grids, others do nothing.
    void SetEditMode(short mode) { m_nEditMode = mode; }
    short GetEditMode() const override { return m_nEditMode; }

    virtual void Serialize(platform::Archive& ar);
    void SerializeOutObj(platform::Archive& ar, POSITION pos);
    // Reads a record of a polygon, text, line or grid; null for any other type, with
    // nothing read past its ID.
    POSITION SerializeCreateObj(platform::Archive& ar);

    void OnLButtonDown(unsigned flags, QPoint point);
    void OnLButtonUp(unsigned flags, QPoint point);
    void OnMouseMove(unsigned flags, QPoint point);
    short GetDragState() const { return m_nDragState; }
    QLineEdit* GetEditWindow() const { return m_edit.Window(); }

protected:
    const SKTracker& Tracker() const { return m_selection; }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // SkpObjOwner: objects join only through the control itself.
    void InvalidateAll() override { update(); }
    void NotifyObjShapeChanged(BSkpBaseObj*) override {}
    SkpNode* AddObj(BSkpBaseObj* obj, bool autoDelete) override;
    // SkpSelectionHost
    std::optional<QCursor> RotateCursor() const override;
    void ShowCursor(const QCursor& cursor) override { setCursor(cursor); }
    void OnSelectionRotated() override {}
    void OnSelectionStretched() override {}

    POSITION CreateObj(short type);
    POSITION Insert(BSkpBaseObj* obj);
    void RemoveObj(POSITION pos);
    POSITION FirstHit(QPoint point) const;
    POSITION NewLine(SKPoint a, SKPoint b);
    POSITION MakeObject();
    void OnKillfocusEdit();
    void EndEdit();
    void Draw(QPainter* dc);
    void DrawEdit(QPainter* dc);
    void SetCursor();
    void TestMouseHitType(QPoint point);

    SKTracker m_selection;
    SkpObjectList m_objList;
    bool m_bEdit = false;
    QFont m_font;
    SkpInPlaceEdit m_edit;
    QPoint m_ptDown;
    QPoint m_ptCurrent;
    short m_nDragState = DragNone;
    POSITION m_posEdit = nullptr;
    short m_nEditMode = 0;
    short m_nMouseHitType = SKP_HIT_NONE;
    POSITION m_posHit = nullptr;
};
