#pragma once
// The drawing control: a scroll area over a work area of fixed size in which drawing objects
// live in drawing order, with a selection, create tools, an in-place text edit, a background
// picture, object records and image saving. Everything the host learns comes through
// IBSketchpadCtrl or by asking the control.
#include "platform/PreTranslate.h"
#include "sketchpad/current/BSkpBaseObj.h"
#include "sketchpad/current/IBSketchpadCtrl.h"
#include "sketchpad/current/SkpBackPicture.h"
#include "sketchpad/current/SkpInPlaceEdit.h"
#include "sketchpad/current/SkpObjOwner.h"
#include "sketchpad/current/SkpObjectList.h"
#include "sketchpad/current/SkpSelection.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QList>
#include <optional>

class QLineEdit;
namespace platform {
class Archive;
}

// Create types that are tools only, besides the object types.
enum SkpCreateType : short { SKP_OBJ_LINE = 2, SKP_OBJ_RECTANGLE = 100 };

class BSketchpadCtrl : public QAbstractScrollArea,
                       public SkpObjOwner,
                       public platform::IPreTranslate,
                       private SkpSelectionHost {
public:
    // Scroll codes of OnHScroll and OnVScroll.
    enum ScrollCode : unsigned {
        SB_LINEUP = 0,
        SB_LINEDOWN = 1,
        SB_PAGEUP = 2,
        SB_PAGEDOWN = 3,
        SB_THUMBPOSITION = 4,
        SB_THUMBTRACK = 5,
        SB_ENDSCROLL = 8,
    };
    static constexpr int kLineStep = 20;
    static constexpr int kPageStep = 100;
    enum CreateState { CreateOff = 0, CreateArmed = 1, CreateDragging = 2 };

    explicit BSketchpadCtrl(QWidget* parent = nullptr);
    ~BSketchpadCtrl() override;

    // Objects.
    POSITION AddObj(BSkpBaseObj* obj, bool autoDelete) override;
    int GetObjCount() const { return m_objList.GetCount(); }
    POSITION GetFirstObj() const { return m_objList.GetHeadPosition(); }
    POSITION FindNextObj(POSITION pos) const { return SkpObjectList::GetNext(pos); }
    POSITION FindObj(long id) const { return m_objList.Find(id); }
    short GetObjType(POSITION pos) const { return pos->obj->GetType(); }
    long GetObjID(POSITION pos) const { return pos->obj->GetID(); }
    std::uint32_t GetObjData(POSITION pos) const { return pos->obj->GetData(); }
    void SetObjData(POSITION pos, std::uint32_t data) { pos->obj->SetData(data); }
    BSkpBaseObj* GetObjInter(POSITION pos) const { return pos->obj; }
    POSITION GetHitObj() const { return m_posHit; }
    void ResetContent();

    // Selection.
    POSITION GetFocusObj() const { return m_selection.GetFocus(); }
    void GetSelectObjs(QList<POSITION>& list) const { list += m_selection.Positions(); }
    void SelectObjs(const QList<POSITION>& list);
    void NullSelectObj() { m_selection.RemoveAll(); }
    void GetSelectObjsRect(SkpRect& rc) const { rc = m_selection.GetFrame(); }
    void MoveSelectObjsTo(int x, int y);
    void RemoveSelObj();

    // Modes and host.
    void SetEdit(bool edit) { m_bEdit = edit; }
    bool IsEdit() const override { return m_bEdit; }
    void SetEditMode(short mode) { m_nEditMode = mode; }
    short GetEditMode() const override { return m_nEditMode; }
    IBSketchpadCtrl* SetInterface(IBSketchpadCtrl* host);
    IBSketchpadCtrl* GetInterface() const { return m_pInterface; }
    void BeginCreateObjMode(short type, short cursorKind);
    void EndCreateObjMode() { m_nCreateState = CreateOff; }
    int GetCreateState() const { return m_nCreateState; }

    // Background picture: the bytes of an image file.
    bool AttachBackPicture(const QByteArray& data);
    long GetBackPictureDataLen() const { return m_picture.Size(); }
    QByteArray GetBackPictureData() const { return m_picture.Data(); }
    void DeleteBackPicture();
    void ReleaseBackPicture() { DeleteBackPicture(); }

    // Records: a drawing (stored only) and single objects with their IDs.
    virtual void Serialize(platform::Archive& ar);
    void SerializeOutObj(platform::Archive& ar, POSITION pos);
    POSITION SerializeCreateObj(platform::Archive& ar);

    // Creating.
    POSITION AddRectangle(SkpRect rc, double angle);
    POSITION NewGrid(SkpRect rc, double angle);
    void EditObj(POSITION pos);
    // The in-place edit while it is open.
    QLineEdit* GetEditWindow() const { return m_edit.Window(); }

    // Work area, painting and image saving.
    void SetWorkSize(QSize size);
    QSize GetWorkSize() const { return m_sizeWork; }
    SkpPoint GetVisibleTopLeft() const;
    // Writes the whole work area as BMP, JPEG or PNG by the file's extension; false when the
    // type is refused or the file could not be written (both are shown to the user).
    bool SaveBitmap(const QString& path);

    // The arrow keys move the selection by one unit.
    bool PreTranslateKeyDown(QKeyEvent* event) override;

    void InvalidateAll() override;
    void NotifyObjShapeChanged(BSkpBaseObj* obj) override;

    // Window messages, in client coordinates.
    void OnLButtonDown(unsigned flags, QPoint point);
    void OnLButtonUp(unsigned flags, QPoint point);
    void OnMouseMove(unsigned flags, QPoint point);
    void OnMouseLeave();
    void OnHScroll(unsigned code, int thumb);
    void OnVScroll(unsigned code, int thumb);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // SkpSelectionHost
    std::optional<QCursor> RotateCursor() const override { return m_hRotateCursor; }
    void ShowCursor(const QCursor& cursor) override;
    void OnSelectionRotated() override;
    void OnSelectionStretched() override;

    POSITION CreateObj(short type);
    POSITION Insert(BSkpBaseObj* obj);
    // Unlinks the object; the hover mark is dropped when it named it.
    void RemoveObj(POSITION pos);
    POSITION FirstHit(QPoint point) const;
    static SkpPoint LocalPoint(const BSkpBaseObj* obj, QPoint point);
    void ChangeFocus(POSITION oldFocus);
    POSITION NewLine(SkpPoint a, SkpPoint b);
    POSITION MakeTextBox();
    POSITION FinishCreateDrag();
    void TestMouseHitType(QPoint point);
    void SetCursor();
    // Commits the in-place edit's text and closes it; `notify` raises the callback of an
    // emptied text object.
    void EndEdit(bool notify);
    void OnKillfocusEdit() { EndEdit(true); }
    void OnChangeEdit(const QString& text);
    QRect EditRect(POSITION pos) const;
    QPoint ScrollPos() const;
    void OnScroll(Qt::Orientation orientation, unsigned code, int thumb);
    void AutoScrollShow(int cx, int cy);
    void AdjustScrollInfo();
    void Draw(QPainter* dc, QPoint scroll, QSize visible);
    void DrawEdit(QPainter* dc, SkpPoint scroll);

    SkpSelection m_selection;
    SkpObjectList m_objList;
    // Cursors the host cannot set; an empty one hides the pointer where the control shows it.
    std::optional<QCursor> m_hMoveCursor;
    std::optional<QCursor> m_hRotateCursor;
    std::optional<QCursor> m_hCreateCursor2;
    std::optional<QCursor> m_hCreateCursor1;
    std::optional<QCursor> m_hCreateCursor3;
    std::optional<QCursor> m_hCreateCursor4;
    QSize m_sizeWork{800, 600};
    IBSketchpadCtrl* m_pInterface = nullptr;
    SkpBackPicture m_picture;
    bool m_bEdit = false;
    QFont m_font;
    SkpInPlaceEdit m_edit;
    QPoint m_ptDown;
    QPoint m_ptCurrent;
    POSITION m_posEdit = nullptr;
    short m_nEditMode = 0;
    short m_nMouseHitType = SKP_HIT_NONE;
    POSITION m_posHit = nullptr;
    short m_nCreateCursor = 0;
    int m_nCreateState = CreateOff;
    short m_nCreateType = 0;
    bool m_bMoved = false;
};
