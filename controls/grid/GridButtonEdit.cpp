/*
 * Paints a small push button and joins it to a text edit so that both act as one cell editor. The
 * outer widget hands its focus to the edit, and the button never takes focus by itself, so typing
 * continues in the text. A click goes first to the sink and then puts the focus back on the edit.
 * Text passes straight between the grid's calls and the edit, with no copy kept here.
 */
#include "controls/grid/GridButtonEdit.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace {

// The top and left lines stop one pixel short, so the top right and bottom left corners take the
// bottomRight colour.
void Edge(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
    p.fillRect(r.x(), r.y(), r.width() - 1, 1, topLeft);
    p.fillRect(r.x(), r.y(), 1, r.height() - 1, topLeft);
    p.fillRect(r.x() + r.width() - 1, r.y(), 1, r.height(), bottomRight);
    p.fillRect(r.x(), r.y() + r.height() - 1, r.width(), 1, bottomRight);
}

} // namespace

CGridSignButton::CGridSignButton(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("1001"));
    setFocusPolicy(Qt::NoFocus);
}

void CGridSignButton::paintEvent(QPaintEvent* event) {
    (void)event;
    QPainter p(this);
    const QPalette pal = QApplication::palette();
    const QColor face = pal.color(QPalette::Window);
    const QColor light = pal.color(QPalette::Midlight), hilite = pal.color(QPalette::Light);
    const QColor shadow = pal.color(QPalette::Dark), dark = pal.color(QPalette::Shadow);
    p.fillRect(rect(), face);
    const bool down = isDown();
    const QRect outer = rect(), inner = rect().adjusted(1, 1, -1, -1);
    if (down) {
        Edge(p, outer, dark, hilite);
        Edge(p, inner, shadow, light);
    } else {
        Edge(p, outer, hilite, dark);
        Edge(p, inner, light, shadow);
    }
    // While the button is down the glyph moves one pixel right and down along with the swapped
    // edges.
    const int shift = down ? 1 : 0;
    const QColor ink = pal.color(QPalette::ButtonText);
    if (m_sign == 1) {
        // The glyph is 9 pixels high: 3 of stem, 4 of triangle, a gap and the bar. On a 20 by 20
        // button it starts at x 8, y 5.
        const int x = (width() - 3) / 2 + shift, y = (height() - 9) / 2 + shift;
        p.fillRect(x, y, 3, 3, ink);
        for (int i = 0; i < 4; ++i) // a triangle pointing down: 7, 5, 3, 1 pixels
            p.fillRect(x - 2 + i, y + 3 + i, 7 - 2 * i, 1, ink);
        p.fillRect(x - 2, y + 8, 7, 1, ink);
    } else if (m_sign == 2) {
        const int x = width() / 2 - 3 + shift, y = height() / 2 + shift;
        p.fillRect(x, y, 2, 2, ink);
        p.fillRect(x + 4, y, 2, 2, ink);
    }
}

CGridButtonEdit::CGridButtonEdit(IGridVessSink* sink, int id, QWidget* parent)
    : QWidget(parent), m_edit(new CGridPlainEdit(sink, 1000, this)),
      m_button(new CGridSignButton(this)) {
    setObjectName(QString::number(id));
    setFocusProxy(m_edit);
    connect(m_button, &QToolButton::clicked, this, [this, sink] {
        sink->OnVessButton();
        m_edit->setFocus(Qt::OtherFocusReason);
    });
}

QString CGridButtonEdit::Text() {
    return m_edit->text();
}

// Equal text is not set again, since setText would move the cursor and drop the selection and undo
// history.
void CGridButtonEdit::SetText(const QString& text) {
    if (m_edit->text() != text)
        m_edit->setText(text);
}

void CGridButtonEdit::FocusEditor(Section section) {
    (void)section;
    m_edit->setFocus(Qt::OtherFocusReason);
    m_edit->selectAll();
}

void CGridButtonEdit::Place(int x, int y, int w, int h) {
    w = std::max(0, w), h = std::max(0, h);
    setGeometry(x, y, w, h);
    // The button has priority in a narrow cell: at width 12 the edit gets 0 and the button all 12.
    m_edit->setGeometry(0, 1, std::max(0, w - kButtonWidth), std::max(0, h - 1));
    m_button->setGeometry(std::max(0, w - kButtonWidth), 0, std::min(w, kButtonWidth), h);
}
