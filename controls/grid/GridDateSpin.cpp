/*
 * Shows a date model in a line edit and turns keys, clicks and arrow buttons into operations on
 * that model. The model holds the truth: input changes it first, then Show rewrites the text and
 * selects the current section. Typed digits and steps by key or button are reported to the sink,
 * whereas loading a value or moving between sections is silent. Keys that leave the cell are
 * forwarded to the sink, and losing the focus completes the date before the sink is told.
 */
#include "controls/grid/GridDateSpin.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

using grid::GridDateModel;

CGridDateEdit::CGridDateEdit(IGridVessSink* sink, QWidget* parent)
    : QLineEdit(parent), m_sink(sink) {
    setObjectName(QStringLiteral("1000"));
    setFrame(false);
    setDragEnabled(false);
    setAcceptDrops(false);
    // Only digits typed into a section change the text; no composed input bypasses that.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setText(m_model.Display());
    // Any edit that still reaches the line edit is undone at once by showing the model again.
    connect(this, &QLineEdit::textEdited, this, [this] { Show(true); });
}

void CGridDateEdit::Notice() {
    // Calling an empty std::function would throw, and no notice is set until the owner supplies
    // one.
    if (m_notice)
        m_notice();
}

void CGridDateEdit::SelectSection() {
    const GridDateModel::Section s = m_model.Current();
    if (s == GridDateModel::None)
        setSelection(0, 0), setCursorPosition(0);
    else
        setSelection(GridDateModel::SectionStart(s), GridDateModel::SectionLength(s));
}

// The section is selected after the text is set because setText clears the selection. Signals are
// blocked meanwhile, so the only report of a change is the notice, sent last and only when not
// quiet.
void CGridDateEdit::Show(bool quiet, GridDateModel::Section typing) {
    const QString shown = m_model.Display(typing);
    if (!quiet || text() != shown) {
        const QSignalBlocker blocker(this);
        setText(shown);
    }
    SelectSection();
    if (!quiet)
        Notice();
}

void CGridDateEdit::EnterSection(GridDateModel::Section s) {
    m_model.Enter(s);
    Show(true);
}

void CGridDateEdit::SetValue(const QString& value) {
    m_model.SetValue(value);
    if (text() != m_model.Display())
        Show(true);
}

QString CGridDateEdit::Value() {
    return m_model.Value();
}

void CGridDateEdit::FocusSection(GridDateModel::Section s) {
    // The section is entered before the focus is set, so focusInEvent finds it and does not fall
    // back to Year. None keeps whatever section is current.
    if (s != GridDateModel::None)
        EnterSection(s);
    setFocus(Qt::OtherFocusReason);
}

void CGridDateEdit::StepSection(int direction) {
    m_model.Step(direction);
    Show(true);
}

// Tab has to be caught here, because QWidget's event handling uses it to move the focus before
// keyPressEvent sees it. Up and Down go to the sink only with Ctrl; without it they step the
// section.
bool CGridDateEdit::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        const int k = key->key();
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Return || k == Qt::Key_Enter ||
            ((k == Qt::Key_Up || k == Qt::Key_Down) && ctrl)) {
            SendVessKey(m_sink, key);
            return true;
        }
    }
    return QLineEdit::event(e);
}

void CGridDateEdit::keyPressEvent(QKeyEvent* e) {
    const int k = e->key();
    if (k == Qt::Key_Up || k == Qt::Key_Down) {
        StepSection(k == Qt::Key_Up ? 1 : -1);
        // StepSection shows quietly, so the user's change has to be reported separately.
        Notice();
        return;
    }
    if (k == Qt::Key_Left || k == Qt::Key_Right) {
        const GridDateModel::Section next = k == Qt::Key_Left ? m_model.Previous() : m_model.Next();
        // Left from Year or Right from Day gives None. The model then has no current section, and
        // the key goes to the sink as a move out of the editor.
        EnterSection(next);
        if (next == GridDateModel::None)
            SendVessKey(m_sink, e);
        return;
    }
    if (k == Qt::Key_Delete)
        return;
    const QString typed = e->text();
    const bool command = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    // Digits with Ctrl or Alt are not input. A plain digit ends here even when the model refuses
    // it for want of a section.
    if (!command && typed.size() == 1 && typed[0].unicode() >= u'0' && typed[0].unicode() <= u'9') {
        if (m_model.TypeDigit(typed[0].digitValue()))
            Show(false, m_model.Current());
        return;
    }
    // Any other character, and every command that would change the text, is dropped.
    if (!typed.isEmpty() || e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) ||
        e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo) ||
        e->matches(QKeySequence::DeleteEndOfWord) || e->matches(QKeySequence::DeleteStartOfWord) ||
        e->matches(QKeySequence::DeleteEndOfLine) || e->matches(QKeySequence::DeleteCompleteLine))
        return;
    QLineEdit::keyPressEvent(e);
}

void CGridDateEdit::mousePressEvent(QMouseEvent* e) {
    // The base class runs first so that cursorPosition reflects the click.
    QLineEdit::mousePressEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    int pos = cursorPosition();
    // A click after the last character gives position 10, which is moved to 9 and so selects the
    // day.
    if (pos >= text().size())
        pos = static_cast<int>(text().size()) - 1;
    const GridDateModel::Section s = GridDateModel::NearestSection(pos);
    if (s != m_model.Current())
        m_model.Enter(s);
    Show(true);
}

// Dragging and double clicks are swallowed, since the base class would select text across section
// borders.
void CGridDateEdit::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
}

void CGridDateEdit::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
}

void CGridDateEdit::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void CGridDateEdit::contextMenuEvent(QContextMenuEvent* e) {
    e->accept();
}

// The base class may change the selection on focus, so the section is selected again afterwards.
void CGridDateEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (m_model.Current() == GridDateModel::None)
        EnterSection(GridDateModel::Year);
    else
        SelectSection();
}

void CGridDateEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // A popup takes the focus only for a while, so the date is neither completed nor reported as
    // left.
    if (e->reason() == Qt::PopupFocusReason)
        return;
    m_model.Complete();
    Show(true);
    m_sink->OnVessKillFocus(QApplication::focusWidget());
}

CGridDateSpin::CGridDateSpin(IGridVessSink* sink, int id, QWidget* parent)
    : QWidget(parent), m_sink(sink), m_id(id), m_edit(new CGridDateEdit(sink, this)),
      m_upDown(new QWidget(this)), m_up(new QToolButton(m_upDown)),
      m_down(new QToolButton(m_upDown)) {
    setObjectName(QString::number(id));
    m_upDown->setObjectName(QStringLiteral("1001"));
    setFocusProxy(m_edit);
    m_edit->SetChangeNotice([this] { m_sink->OnVessUpdate(m_id); });
    // Buttons without focus leave it in the edit, so pressing an arrow does not trigger
    // focusOutEvent. Holding one down repeats the click.
    for (QToolButton* b : {m_up, m_down}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] { OnUpDown(-1); });
    connect(m_down, &QToolButton::clicked, this, [this] { OnUpDown(1); });
}

// The sign is reversed on the way to the model: -1 from the upper arrow becomes a step of +1.
// Other values are ignored.
void CGridDateSpin::OnUpDown(int delta) {
    if (delta != -1 && delta != 1)
        return;
    if (!m_edit->hasFocus())
        m_edit->setFocus(Qt::OtherFocusReason);
    // Without a window that can take the focus, a step still needs a section.
    if (m_edit->Model().Current() == GridDateModel::None)
        m_edit->FocusSection(GridDateModel::Year);
    m_edit->StepSection(delta == -1 ? 1 : -1);
    m_sink->OnVessUpdate(m_id);
}

void CGridDateSpin::FocusEditor(Section section) {
    m_edit->FocusSection(section == FirstSection  ? GridDateModel::Year
                         : section == LastSection ? GridDateModel::Day
                                                  : GridDateModel::None);
}

void CGridDateSpin::Place(int x, int y, int w, int h) {
    w = std::max(0, w), h = std::max(0, h);
    setGeometry(x, y, w, h);
    m_edit->setGeometry(0, 1, std::max(0, w - kUpDownWidth), std::max(0, h - 1));
    m_upDown->setGeometry(std::max(0, w - kUpDownWidth), 0, std::min(w, kUpDownWidth), h);
    m_up->setGeometry(0, 0, kUpDownWidth, h / 2);
    // The lower arrow takes the odd pixel: a height of 21 splits into 10 and 11.
    m_down->setGeometry(0, h / 2, kUpDownWidth, h - h / 2);
}
