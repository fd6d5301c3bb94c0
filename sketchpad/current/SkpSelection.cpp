/*
 * Keeps the selected positions with a common frame and angle, draws the handles and turns mouse
 * drags into changes of the objects. HitTest stores the handle under the pointer in m_nHitType,
 * and later button and move events act on that stored value. The frame is held unturned in
 * work-area coordinates; m_dAngle is applied when drawing and undone when testing points. Rotate,
 * Resize and Move update the objects and the frame together, so the two stay in step during a
 * drag.
 */
#include "sketchpad/current/SkpSelection.h"

#include "platform/MouseFlags.h"
#include "sketchpad/current/BSkpBaseObj.h"

#include <QGuiApplication>
#include <QPainter>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

// Keeps the handles of a single object 12 pixels outside its frame; a group has its handles on the
// frame itself.
constexpr double kSingleMargin = 12;
constexpr double kRotateStem = 25;
const QColor kGreen(0, 255, 0);

using Handle = std::pair<short, SkpPoint>;

// The handle centres of an unturned frame, in the order a hit test tries them.
std::array<Handle, 9> HandlesOf(const SkpRect& f) {
    const double mx = f.left + f.Width() / 2, my = f.top + f.Height() / 2;
    return {{{SKP_HIT_TOPLEFT, {f.left, f.top}},
             {SKP_HIT_TOPRIGHT, {f.right, f.top}},
             {SKP_HIT_BOTTOMLEFT, {f.left, f.bottom}},
             {SKP_HIT_BOTTOMRIGHT, {f.right, f.bottom}},
             {SKP_HIT_TOP, {mx, f.top}},
             {SKP_HIT_BOTTOM, {mx, f.bottom}},
             {SKP_HIT_LEFT, {f.left, my}},
             {SKP_HIT_RIGHT, {f.right, my}},
             {SKP_HIT_ROTATE, {mx, f.top - kRotateStem}}}};
}

SkpPoint Mid(SkpPoint a, SkpPoint b) {
    return BSkpBaseObj::GetLineCenterPoint(a, b);
}

SkpRect Inflated(SkpRect r, double d) {
    r.left -= d, r.top -= d, r.right += d, r.bottom += d;
    return r;
}

QPen DottedGreen() {
    QPen pen(kGreen, 1, Qt::DotLine);
    // A cosmetic pen keeps its one pixel width under any painter scaling.
    pen.setCosmetic(true);
    return pen;
}

} // namespace

SkpSelection::SkpSelection(SkpSelectionHost* host, SkpSelectionStyle style)
    : m_pSketchpad(host), m_style(style) {}

// Adding a position twice never duplicates it. With focusLast it moves to the end and so gets the
// focus; otherwise the list stays as it is.
void SkpSelection::Add(POSITION pos) {
    if (m_listSel.contains(pos)) {
        if (!m_style.focusLast)
            return;
        m_listSel.removeAll(pos);
    }
    m_listSel.append(pos);
    RecalcFrame();
    // A single object lends its own angle to the frame. A group starts upright, so its angle
    // counts only the turns made since the last Add.
    m_dAngle = m_listSel.size() == 1 ? pos->obj->GetAngle() : 0;
}

void SkpSelection::RemoveAll() {
    m_listSel.clear();
    m_rcFrame = SkpRect();
    m_dAngle = 0;
}

POSITION SkpSelection::GetFocus() const {
    if (m_listSel.isEmpty())
        return nullptr;
    return m_style.focusLast ? m_listSel.last() : m_listSel.first();
}

// One object gives its own frame, to be turned by m_dAngle; several give the union of their
// containing boxes. The angle is not touched here.
void SkpSelection::RecalcFrame() {
    if (m_listSel.isEmpty()) {
        m_rcFrame = SkpRect();
        return;
    }
    if (m_listSel.size() == 1) {
        m_listSel.first()->obj->GetRectFrame(m_rcFrame);
        return;
    }
    // The first box seeds the union, since a default rectangle would pull the point (0, 0) into
    // it.
    m_listSel.first()->obj->GetContainRectFrame(m_rcFrame);
    for (qsizetype i = 1; i < m_listSel.size(); ++i) {
        SkpRect box;
        m_listSel[i]->obj->GetContainRectFrame(box);
        m_rcFrame |= box;
    }
}

// Must match the frame Draw hands to DrawFrame, or the handles would react beside where they are
// seen.
SkpRect SkpSelection::HandleFrame() const {
    return m_listSel.size() == 1 ? Inflated(m_rcFrame, kSingleMargin) : m_rcFrame;
}

void SkpSelection::Draw(QPainter* dc, QPoint scroll) {
    if (m_listSel.isEmpty())
        return;
    SkpRect frame = m_rcFrame;
    // The frame is in work-area coordinates, so the scroll offset comes off before painting.
    frame -= SkpPoint(scroll);
    if (m_listSel.size() > 1) {
        DrawFrame(dc, frame, true);
        return;
    }
    const bool edit = m_pSketchpad->IsEdit();
    if (edit || m_style.outlineWithoutEdit) {
        const SkpPoint c = SkpPoint(Px(frame.CenterPoint()));
        const SkpPoint corners[] = {{frame.left, frame.top},
                                    {frame.right, frame.top},
                                    {frame.right, frame.bottom},
                                    {frame.left, frame.bottom}};
        QPolygon outline;
        for (SkpPoint k : corners)
            outline << Px(BSkpBaseObj::CircumPoint(k, c, m_dAngle));
        outline << outline.first();
        dc->save();
        dc->setPen(DottedGreen());
        dc->drawPolyline(outline);
        dc->restore();
    }
    if (!edit)
        return;
    DrawFrame(dc, Inflated(frame, kSingleMargin), false);
    m_listSel.first()->obj->DrawAdjustBlock(dc, SkpPoint(scroll));
}

void SkpSelection::DrawFrame(QPainter* dc, const SkpRect& f, bool outline) {
    // m_nHitType outlives the release of the button, so the live button state is needed to tell a
    // rotation in progress from a mere hover.
    const bool held = QGuiApplication::mouseButtons() & Qt::LeftButton;
    const bool rotating = held && m_nHitType == SKP_HIT_ROTATE;
    const QPoint centrePx = Px(f.CenterPoint());
    const SkpPoint c(centrePx);
    auto turn = [&](SkpPoint p) { return BSkpBaseObj::CircumPoint(p, c, m_dAngle); };
    const SkpPoint k1 = turn({f.left, f.top}), k2 = turn({f.right, f.top}),
                   k3 = turn({f.right, f.bottom}), k4 = turn({f.left, f.bottom}),
                   r = turn({f.left + f.Width() / 2, f.top - kRotateStem});

    dc->save();
    dc->setPen(DottedGreen());
    if (outline)
        dc->drawPolyline(QPolygon({Px(k1), Px(k2), Px(k3), Px(k4), Px(k1)}));
    // A group shows the stem of the rotate handle all the time, a single object only while the
    // left button is held. During a rotation it starts at the centre instead of the top edge.
    if (outline || held)
        dc->drawLine(rotating ? centrePx : Px(Mid(k1, k2)), Px(r));
    dc->restore();

    dc->save();
    dc->setBrush(kGreen);
    for (SkpPoint p : {k1, k2, k3, k4, Mid(k1, k2), Mid(k4, k3), Mid(k1, k4), Mid(k2, k3)}) {
        const QPoint q = Px(p);
        dc->drawRect(QRect(q.x() - 3, q.y() - 3, 6, 6));
    }
    auto dot = [&](QPoint q) { dc->drawEllipse(QRect(q.x() - 4, q.y() - 4, 8, 8)); };
    dot(Px(r));
    if (rotating)
        dot(centrePx);
    dc->restore();
}

// The object's own adjust block goes first, so it wins where it overlaps a handle. For the rest,
// the point is turned back by the angle and compared with upright squares. No scroll is removed,
// so point must be in work-area coordinates.
bool SkpSelection::HitTest(QPoint point) {
    m_nHitType = SKP_HIT_NONE;
    if (m_listSel.size() == 1 &&
        m_listSel.first()->obj->TestMouseHitTypeInAdjustBlock(point, m_pSketchpad->GetEditMode())) {
        m_nHitType = SKP_HIT_ADJUSTBLOCK;
        return true;
    }
    if (m_listSel.isEmpty())
        return false;
    const SkpRect f = HandleFrame();
    const SkpPoint q = BSkpBaseObj::CircumPoint(SkpPoint(point), f.CenterPoint(), -m_dAngle);
    for (const auto& [type, centre] : HandlesOf(f)) {
        const QPoint h = Px(centre);
        const int half = type == SKP_HIT_ROTATE ? 4 : 3;
        // Half open, to fit the 6 and 8 pixel marks of DrawFrame: a handle at x = 100 with half =
        // 3 takes 97 up to but not including 103.
        if (h.x() - half <= q.x && q.x < h.x() + half && h.y() - half <= q.y &&
            q.y < h.y() + half) {
            m_nHitType = type;
            return true;
        }
    }
    return false;
}

Qt::CursorShape SkpSelection::ResizeCursor(short hitType, double angle) {
    // Each entry is 45 degrees clockwise from the one before; four are enough because opposite
    // directions share a cursor.
    static constexpr Qt::CursorShape kCursors[] = {Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                                   Qt::SizeHorCursor, Qt::SizeFDiagCursor};
    int base;
    switch (hitType) {
    case SKP_HIT_TOPLEFT:
    case SKP_HIT_BOTTOMRIGHT:
        base = 3;
        break;
    case SKP_HIT_TOPRIGHT:
    case SKP_HIT_BOTTOMLEFT:
        base = 1;
        break;
    case SKP_HIT_TOP:
    case SKP_HIT_BOTTOM:
        base = 0;
        break;
    default:
        base = 2;
        break;
    }
    constexpr double turn = 2 * std::numbers::pi;
    // Adding pi/8 centres each 45 degree sector on its cursor's direction. For the top handle at
    // pi/2, a is 5pi/8, k is 2, and the result is the horizontal cursor.
    double a = std::fmod(angle + std::numbers::pi / 8, turn);
    if (a < 0)
        a += turn;
    // Casting a NaN to int would be undefined.
    if (!std::isfinite(a))
        a = 0;
    const int k = static_cast<int>(a / (std::numbers::pi / 4));
    return kCursors[(base + k) % 4];
}

bool SkpSelection::SetHitCursor() {
    switch (m_nHitType) {
    case SKP_HIT_TOPLEFT:
    case SKP_HIT_TOPRIGHT:
    case SKP_HIT_BOTTOMLEFT:
    case SKP_HIT_BOTTOMRIGHT:
    case SKP_HIT_TOP:
    case SKP_HIT_BOTTOM:
    case SKP_HIT_LEFT:
    case SKP_HIT_RIGHT:
        m_pSketchpad->ShowCursor(QCursor(ResizeCursor(m_nHitType, m_dAngle)));
        return true;
    case SKP_HIT_ADJUSTBLOCK:
        m_pSketchpad->ShowCursor(QCursor(Qt::SizeAllCursor));
        return true;
    case SKP_HIT_ROTATE:
        // Without a cursor from the host, false tells the caller that none was set.
        if (const auto cursor = m_pSketchpad->RotateCursor()) {
            m_pSketchpad->ShowCursor(*cursor);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Relies on the hit type left by the last HitTest; the point passed in is not looked at. The
// repaint for a rotation makes the stem appear from the centre at once.
bool SkpSelection::OnLButtonDown(unsigned, QPoint) {
    if (m_nHitType == SKP_HIT_NONE)
        return false;
    if (m_nHitType == SKP_HIT_ROTATE)
        m_pSketchpad->InvalidateAll();
    return true;
}

bool SkpSelection::OnMouseMove(unsigned flags, QPoint point) {
    // A single object may take the move for itself, before any handle is considered.
    if (m_listSel.size() == 1 && m_listSel.first()->obj->OnMouseMove(flags, point)) {
        m_pSketchpad->InvalidateAll();
        return true;
    }
    const bool buttonHeld = flags & platform::MK_LBUTTON;
    if (m_nHitType == SKP_HIT_NONE || !buttonHeld) {
        // With the button up a move only looks for a handle and sets the cursor; this refreshes
        // m_nHitType for the next press.
        if (m_pSketchpad->IsEdit() && !buttonHeld && HitTest(point)) {
            SetHitCursor();
            return true;
        }
        return false;
    }
    if (m_nHitType == SKP_HIT_ROTATE)
        Rotate(point);
    else
        Resize(point);
    return true;
}

// The new angle is that of the pointer seen from the frame's centre, 0 straight up and growing
// clockwise. With the centre at (100, 100), the point (150, 50) gives atan(50 / 50) = pi/4. Below
// the centre half a turn is added, and the result is then brought back within +-pi.
void SkpSelection::Rotate(QPoint point) {
    const SkpPoint m = m_rcFrame.CenterPoint();
    const double d = m.y - point.y();
    double theta;
    if (d == 0)
        theta =
            point.x() == m.x ? 0 : (point.x() < m.x ? -std::numbers::pi / 2 : std::numbers::pi / 2);
    else {
        theta = std::atan((point.x() - m.x) / d);
        if (point.y() > m.y)
            theta += std::numbers::pi;
    }
    if (theta > std::numbers::pi)
        theta -= 2 * std::numbers::pi;
    else if (theta < -std::numbers::pi)
        theta += 2 * std::numbers::pi;
    // The objects already carry m_dAngle, so they receive only the difference. All turn about the
    // group's centre, and m_dAngle may change only after the loop.
    for (POSITION pos : m_listSel)
        pos->obj->Circum(m, theta - m_dAngle);
    m_dAngle = theta;
    m_pSketchpad->InvalidateAll();
    m_pSketchpad->OnSelectionRotated();
}

void SkpSelection::Resize(QPoint point) {
    const SkpPoint m = m_rcFrame.CenterPoint();
    // The pointer is turned back into the upright frame, where each handle simply sets one or two
    // sides. Dragging past the opposite side leaves the frame inverted, and it is passed on that
    // way.
    const SkpPoint q = BSkpBaseObj::CircumPoint(SkpPoint(point), m, -m_dAngle);
    SkpRect n = m_rcFrame;
    switch (m_nHitType) {
    case SKP_HIT_TOPLEFT:
        n.top = q.y, n.left = q.x;
        break;
    case SKP_HIT_TOPRIGHT:
        n.top = q.y, n.right = q.x;
        break;
    case SKP_HIT_BOTTOMLEFT:
        n.bottom = q.y, n.left = q.x;
        break;
    case SKP_HIT_BOTTOMRIGHT:
        n.bottom = q.y, n.right = q.x;
        break;
    case SKP_HIT_TOP:
        n.top = q.y;
        break;
    case SKP_HIT_BOTTOM:
        n.bottom = q.y;
        break;
    case SKP_HIT_LEFT:
        n.left = q.x;
        break;
    case SKP_HIT_RIGHT:
        n.right = q.x;
        break;
    default:
        break;
    }
    // Keeps the opposite side of a turned frame where it is on the screen.
    const SkpPoint c = n.CenterPoint();
    // The frame will now turn about its new centre instead of m, so it is shifted to where the old
    // turn puts that centre. For (0, 0, 100, 40) at pi/2 with the right side dragged to 140, the
    // centre (70, 20) goes to (50, 40) and n becomes (-20, 20, 120, 60).
    n += BSkpBaseObj::CircumPoint(c, m, m_dAngle) - c;
    const SkpRect old = m_rcFrame;
    for (POSITION pos : m_listSel)
        pos->obj->Stretch(old, n);
    m_rcFrame = n;
    m_pSketchpad->InvalidateAll();
    m_pSketchpad->OnSelectionStretched();
}

// Shifts the frame by the same difference the objects get, which avoids recomputing it; the angle
// is unaffected.
void SkpSelection::Move(SkpPoint from, SkpPoint to) {
    for (POSITION pos : m_listSel)
        pos->obj->Move(from, to);
    m_rcFrame += to - from;
}
