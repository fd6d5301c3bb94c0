#pragma once
// Which objects of a drawing control are selected, the frame around them with its angle,
// its eight resize handles and its rotation handle, and the drags of those handles. The
// control decides when a click selects and when the selection moves as a whole.
#include "sketchpad/current/SkpGeometry.h"
#include "sketchpad/current/SkpObjectList.h"

#include <QCursor>
#include <QList>
#include <optional>

class QPainter;

enum SkpHitType : short {
    SKP_HIT_NONE = 0,
    SKP_HIT_TOPLEFT = 1,
    SKP_HIT_TOPRIGHT = 2,
    SKP_HIT_BOTTOMLEFT = 3,
    SKP_HIT_BOTTOMRIGHT = 4,
    SKP_HIT_ROTATE = 5,
    SKP_HIT_TOP = 7,
    SKP_HIT_BOTTOM = 8,
    SKP_HIT_LEFT = 9,
    SKP_HIT_RIGHT = 10,
    SKP_HIT_OBJECT = 11,
    SKP_HIT_ADJUSTBLOCK = 12,
};

// What the selection asks of the control that holds it.
class SkpSelectionHost {
public:
    virtual bool IsEdit() const = 0;
    virtual short GetEditMode() const = 0;
    virtual void InvalidateAll() = 0;
    // The cursor over the rotation handle; none when the control has none.
    virtual std::optional<QCursor> RotateCursor() const = 0;
    virtual void ShowCursor(const QCursor& cursor) = 0;
    virtual void OnSelectionRotated() = 0;
    virtual void OnSelectionStretched() = 0;

protected:
    ~SkpSelectionHost() = default;
};

// Where the two control builds part ways.
struct SkpSelectionStyle {
    // Adding a selected object moves it to the end, and the focus is the last one; otherwise
    // the order of first selection is kept and the focus is the first.
    bool focusLast = true;
    // A single selection's outline is drawn also when editing is not allowed.
    bool outlineWithoutEdit = false;
    // How a coordinate becomes a pixel.
    int (*round)(double) = SkpRound;
};

class SkpSelection {
public:
    explicit SkpSelection(SkpSelectionHost* host, SkpSelectionStyle style = {});
    virtual ~SkpSelection() = default;

    void Add(POSITION pos);
    bool Contains(POSITION pos) const { return m_listSel.contains(pos); }
    void RemoveAll();
    const QList<POSITION>& Positions() const { return m_listSel; }
    int GetCount() const { return static_cast<int>(m_listSel.size()); }
    POSITION GetFocus() const;
    const SkpRect& GetFrame() const { return m_rcFrame; }
    double GetAngle() const { return m_dAngle; }
    short GetHitType() const { return m_nHitType; }

    void Draw(QPainter* dc, QPoint scroll);
    bool HitTest(QPoint point);
    bool SetHitCursor();
    bool OnLButtonDown(unsigned flags, QPoint point);
    virtual bool OnMouseMove(unsigned flags, QPoint point);
    void Move(SkpPoint from, SkpPoint to);

    // The system cursors the handles show, by resize direction (IDC_SIZENS, IDC_SIZENESW,
    // IDC_SIZEWE, IDC_SIZENWSE).
    static Qt::CursorShape ResizeCursor(short hitType, double angle);

private:
    void RecalcFrame();
    // The frame the handles sit on: enlarged by 12 around a single object.
    SkpRect HandleFrame() const;
    void DrawFrame(QPainter* dc, const SkpRect& frame, bool outline);
    QPoint Px(SkpPoint p) const { return QPoint(m_style.round(p.x), m_style.round(p.y)); }
    void Rotate(QPoint point);
    void Resize(QPoint point);

    SkpSelectionHost* m_pSketchpad;
    SkpSelectionStyle m_style;
    QList<POSITION> m_listSel;
    short m_nHitType = SKP_HIT_NONE;
    SkpRect m_rcFrame;
    double m_dAngle = 0;
};
