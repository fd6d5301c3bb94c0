#pragma once
// Base of every drawing object the control shows. Geometry is kept unrotated in work-area
// coordinates; the object is drawn and hit-tested turned by m_dAngle (radians, clockwise on
// the screen) about GetCenterPt(). The order of the virtual operations is part of the
// interface: hosts derive their own objects from these classes.
#include "platform/Colour.h"
#include "platform/LogFont.h"
#include "sketchpad/current/SkpGeometry.h"

#include <QCursor>
#include <QString>
#include <cstdint>

class QPainter;
class SkpObjOwner;
namespace platform {
class Archive;
}

enum SkpObjType : short {
    SKP_OBJ_TEXT = 1,
    SKP_OBJ_FOLDLINE = 3,
    SKP_OBJ_POLYGON = 4,
    SKP_OBJ_GRID = 101,
};

class BSkpBaseObj {
    friend class BSketchpadCtrl;
    friend class CSketchpadCtrl;
    friend class SkpRecords;

public:
    BSkpBaseObj(short type, long id);
    BSkpBaseObj(const BSkpBaseObj&) = default;
    BSkpBaseObj& operator=(const BSkpBaseObj&) = delete;

    virtual int SerializeLoad(platform::Archive& ar);
    virtual int SerializeStore(platform::Archive& ar, long version);
    virtual void OnKillFocus(BSkpBaseObj* newFocus);
    virtual void InitRect(SkpPoint p1, SkpPoint p2);
    virtual void OnLButtonUp(unsigned flags, SkpPoint local);
    virtual void OnLButtonDown(unsigned flags, SkpPoint local);
    virtual bool OnMouseMove(unsigned flags, QPoint point);
    virtual void OnMouseMove(unsigned flags, SkpPoint local);
    virtual void GetContainRectFrame(SkpRect& rc) const;
    virtual bool TestMouseHitTypeInAdjustBlock(QPoint point, short editMode);
    virtual void Stretch(const SkpRect& oldFrame, const SkpRect& newFrame);
    virtual bool PtInObj(QPoint point);
    virtual void GetRectFrame(SkpRect& rc) const;
    virtual void DrawAdjustBlock(QPainter* dc, SkpPoint scroll);
    virtual void Move(SkpPoint from, SkpPoint to);
    virtual SkpPoint GetCenterPt() const;
    virtual void Circum(SkpPoint centre, double angle);
    virtual void SaveCopy();
    virtual ~BSkpBaseObj();
    virtual void Draw(QPainter* dc, QPoint scroll);

protected:
    virtual int Serialize(platform::Archive& ar);
    virtual QCursor LoadCursorA();
    virtual void OnMouseHover();
    virtual void OnMouseLeave();

public:
    short GetType() const { return m_nType; }
    long GetID() const { return m_lID; }
    double GetAngle() const { return m_dAngle; }
    void SetData(std::uint32_t data) { m_dwData = data; }
    std::uint32_t GetData() const { return m_dwData; }
    int IsAutoDelete() const { return m_bAutoDelete; }
    void SetAutoDelete(int autoDelete) { m_bAutoDelete = autoDelete; }
    SkpObjOwner* GetSketchpad() const { return m_pSketchpad; }
    void JoinSketchpad(SkpObjOwner* ctrl, bool autoDelete);

    // One line of text centred on rect, turned by angle; font null: the painter's font.
    void DrawTextA(QPainter* dc, const QString& text, SkpRect rect, double angle,
                   const LOGFONTA* font);
    // The same in the painter's font, the text's corner turned about centre.
    void DrawTextA(QPainter* dc, const QString& text, SkpRect rect, double angle, SkpPoint centre);
    // An antialiased line one pixel wide between the rounded points.
    void DrawLine(QPainter* graphics, SkpPoint a, SkpPoint b, COLORREF colour);
    static void DrawRhombus(QPainter* dc, QPoint p, int r);
    // GDI escapement (tenths of a degree, counter-clockwise, 0..3599 once raised) of text
    // turned by angle on top of the font's own escapement.
    static int TextEscapement(double angle, int fontEscapement);

    // Plane geometry; angles clockwise on the screen.
    static SkpPoint CircumPoint(SkpPoint pt, SkpPoint centre, double angle);
    static void CircumThisRect(SkpRect& rc, SkpPoint centre, double angle);
    static double GetAngle(SkpPoint o, SkpPoint p1, SkpPoint p2);
    static double GetHorzAngle(SkpPoint a, SkpPoint b);
    static double GetLength(SkpPoint a, SkpPoint b);
    static SkpPoint GetLineCenterPoint(SkpPoint a, SkpPoint b);
    static void MovePoint(SkpPoint& p, double length, double angle);
    static SkpPoint GetExtendPoint(SkpPoint a, SkpPoint b, double length);
    static bool GetCirArcCenterAndDirection(SkpPoint start, SkpPoint end, SkpPoint through,
                                            SkpPoint& centre, bool& dir);
    static void GetArcRect(SkpPoint centre, SkpPoint start, SkpPoint end, bool dir, SkpRect& rc);
    static bool IsCirArcCounterclockwise(SkpPoint, SkpPoint, SkpPoint) { return false; }

protected:
    static SkpPoint GetCirNewCenter(SkpPoint centre, SkpPoint fixed, SkpPoint from, SkpPoint to);

    void FullRect(QPainter* graphics, SkpRect rect, COLORREF fillColour, COLORREF lineColour,
                  SkpPoint centre, double angle);
    void SerialFont(platform::Archive& ar, LOGFONTA& font);
    // A derived body's own version and the base body; false (nothing written) below 1.
    bool StoreBodyHead(platform::Archive& ar, long version);
    // Repaints the owning control; an object without one has nothing to repaint.
    void InvalidateOwner();

    std::uint32_t m_dwData = 0;
    std::int32_t m_lID;
    double m_dAngle = 0;
    short m_nType;
    QString m_strText;
    SkpObjOwner* m_pSketchpad = nullptr;
    short m_nAdjustHitType = 0;
    int m_bAutoDelete = 0;
    // How a coordinate becomes a whole pixel where the object draws and hit-tests its
    // outline, text and handles; the older control build sets its own rule.
    int (*m_pxRound)(double) = SkpRound;
    QPoint Px(SkpPoint p) const { return QPoint(m_pxRound(p.x), m_pxRound(p.y)); }

private:
    void DrawTextAt(QPainter* dc, const QString& text, SkpPoint middle, SkpPoint pivot,
                    double angle, const LOGFONTA* font);
};
