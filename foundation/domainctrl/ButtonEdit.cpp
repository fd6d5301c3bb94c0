/*
 * Adds a push button to a line edit by drawing it over the right end and taking the mouse events
 * that fall on it. Nothing changes until CreateButton is called; from then on layout, painting and
 * mouse handling use the same rectangle. Hover and pressed are two separate flags: pressed lasts
 * from press to release, hover follows the pointer, and a click counts if both hold at the
 * release.
 */
#include "foundation/domainctrl/ButtonEdit.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

CButtonEdit::CButtonEdit(QWidget* parent) : QLineEdit(parent) {
    // Without tracking, moves arrive only while a mouse button is held, and the hover state would
    // never follow a free pointer.
    setMouseTracking(true);
}

CButtonEdit::~CButtonEdit() = default;

void CButtonEdit::CreateButton() {
    m_bButtonCreated = true;
    OnNcCalcSize();
    update();
}

// With a scroll bar extent of 17 and a width of 100, clientRight is 84, the button covers x from
// 82 to 97, and the text margin is 16.
void CButtonEdit::OnNcCalcSize() {
    if (!m_bButtonCreated)
        return;
    // The strip is as wide as a vertical scroll bar less one pixel; the button sits in it,
    // 2 pixels in from the top, right and bottom of the window.
    const int cx = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int clientRight = width() + 1 - cx;
    m_rcButton = Rect{clientRight - 2, 2, width() - 2, height() - 2};
    setTextMargins(0, 0, cx - 1, 0);
}

void CButtonEdit::resizeEvent(QResizeEvent* event) {
    OnNcCalcSize();
    QLineEdit::resizeEvent(event);
}

void CButtonEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    // A very small edit leaves no room for the button, so nothing is drawn then.
    if (!m_bButtonCreated || m_rcButton.Width() <= 0 || m_rcButton.Height() <= 0)
        return;
    QPainter painter(this);
    DrawButton(painter);
}

void CButtonEdit::DrawButton(QPainter& painter) const {
    COLORREF fill = kNormalFill;
    COLORREF frame = kNormalFrame;
    // Pressed wins over hover, so the button keeps its pressed look while the pointer is dragged
    // off it.
    if (m_bPressed) {
        fill = kPressedFill;
        frame = kActiveFrame;
    } else if (m_bHover) {
        fill = kHoverFill;
        frame = kActiveFrame;
    }
    const QRect r(m_rcButton.left, m_rcButton.top, m_rcButton.Width(), m_rcButton.Height());
    painter.fillRect(r, ToQColor(fill));
    painter.setPen(ToQColor(frame));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the size given, hence the -1 to stay inside
    // the button.
    painter.drawRect(r.x(), r.y(), r.width() - 1, r.height() - 1);
    painter.setPen(ToQColor(kDotsColour));
    painter.setFont(font());
    painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("..."));
}

void CButtonEdit::SetHover(bool hover) {
    // Called for every mouse move, so an unchanged state must not set the cursor or repaint again.
    if (hover == m_bHover)
        return;
    m_bHover = hover;
    // Over the button the pointer is the arrow of a push button, not the text cursor.
    if (hover)
        setCursor(Qt::ArrowCursor);
    else
        unsetCursor();
    update();
}

void CButtonEdit::mousePressEvent(QMouseEvent* event) {
    // The press is kept from the line edit, which would otherwise move the text cursor or start a
    // selection.
    if (m_bButtonCreated && event->button() == Qt::LeftButton &&
        m_rcButton.Contains(event->position().toPoint())) {
        SetHover(true);
        m_bPressed = true;
        update();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void CButtonEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click on the button is no second click.
    if (m_bButtonCreated && m_rcButton.Contains(event->position().toPoint()))
        return;
    QLineEdit::mouseDoubleClickEvent(event);
}

void CButtonEdit::mouseMoveEvent(QMouseEvent* event) {
    SetHover(m_bButtonCreated && m_rcButton.Contains(event->position().toPoint()));
    // While the button is held, moves are not passed on, so dragging from it does not select text.
    if (m_bPressed)
        return;
    QLineEdit::mouseMoveEvent(event);
}

void CButtonEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_bPressed || event->button() != Qt::LeftButton) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    m_bPressed = false;
    // Hover is worked out anew at the release point. Dragging off the button before letting go
    // therefore cancels the click, and dragging back restores it.
    SetHover(m_rcButton.Contains(event->position().toPoint()));
    update();
    if (m_bHover) {
        // The id is copied now, so a change before the event loop delivers the signal has no
        // effect. With the edit as context object, the call is dropped if the edit is deleted
        // first.
        const int id = m_nID;
        QMetaObject::invokeMethod(
            this, [this, id] { emit ButtonClicked(id); }, Qt::QueuedConnection);
    }
}

void CButtonEdit::leaveEvent(QEvent* event) {
    // While pressed, hover is left to the move events, which keep arriving outside the edit as
    // long as the button is held.
    if (!m_bPressed)
        SetHover(false);
    QLineEdit::leaveEvent(event);
}
