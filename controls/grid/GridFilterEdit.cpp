/*
 * Filters input at two points: keyPressEvent turns away a single unfit character before the line
 * edit sees it, and AcceptEdit judges the whole text once a change is made and rolls a bad one
 * back. The state to roll back to is the last accepted text with its caret and selection, which
 * SetText and accepted edits renew and RememberGood keeps current.
 */
#include "controls/grid/GridFilterEdit.h"
#include "controls/grid/GridTextFilter.h"

#include <QApplication>
#include <QKeyEvent>

CGridFilterEdit::CGridFilterEdit(IGridVessSink* sink, int id, int ctrlType, QWidget* parent)
    : CGridPlainEdit(sink, id, parent), m_ctrlType(ctrlType),
      m_filter(grid::FilterOfCtrlType(ctrlType)) {
    setAutoFillBackground(true);
    // The last text that fitted, with its selection: what a refused change goes back to.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { RememberGood(); });
    connect(this, &QLineEdit::selectionChanged, this, [this] { RememberGood(); });
}

void CGridFilterEdit::RememberGood() {
    // A text not yet accepted differs from m_goodText, so caret signals during a bad paste leave
    // the restore point alone.
    if (text() != m_goodText)
        return;
    m_goodCursor = cursorPosition();
    m_goodStart = hasSelectedText() ? selectionStart() : m_goodCursor;
    m_goodLength = static_cast<int>(selectedText().size());
}

void CGridFilterEdit::SetText(const QString& value) {
    const QString shown = grid::EditorShownText(m_ctrlType, value);
    // Set before setText so that the signals it fires pass the check in RememberGood. An equal
    // text is not written again, as that would move the caret to the end.
    m_goodText = shown;
    if (text() != shown)
        setText(shown);
    RememberGood();
}

void CGridFilterEdit::FocusEditor(Section section) {
    (void)section;
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void CGridFilterEdit::Place(int x, int y, int w, int h) {
    // The text editor sits a pixel lower than the others.
    if (m_ctrlType == 1)
        ++y, --h;
    setGeometry(x, y, std::max(0, w), std::max(0, h));
}

void CGridFilterEdit::SetColours(COLORREF textColour, COLORREF back) {
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ToQColor(back));
    pal.setColor(QPalette::Window, ToQColor(back));
    pal.setColor(QPalette::Text, ToQColor(textColour));
    setPalette(pal);
}

void CGridFilterEdit::keyPressEvent(QKeyEvent* e) {
    const QString typed = e->text();
    const bool command = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    // Shortcuts such as paste, and characters of two QChars, skip this test and are left to
    // AcceptEdit. The range to be replaced is half-open: a caret at 3 gives 3 to 3, three
    // characters selected from 1 give 1 to 4.
    if (m_filter > 0 && !command && typed.size() == 1 && typed[0].isPrint()) {
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        const int end = start + static_cast<int>(selectedText().size());
        if (!grid::FilterAcceptsChar(m_filter, text(), start, end, typed[0])) {
            grid::Beep();
            return;
        }
    }
    CGridPlainEdit::keyPressEvent(e);
}

bool CGridFilterEdit::AcceptEdit(const QString& value) {
    if (grid::FilterAcceptsText(m_filter, value)) {
        m_goodText = value;
        return true;
    }
    grid::Beep();
    // Restoring the text moves the caret: the selection to restore is taken first.
    const int start = m_goodStart, length = m_goodLength, cursor = m_goodCursor;
    // setText does not emit textEdited, so the restore does not run this check again.
    setText(m_goodText);
    if (length > 0)
        setSelection(start, length);
    else
        setCursorPosition(cursor);
    return false;
}

void CGridFilterEdit::focusOutEvent(QFocusEvent* e) {
    CGridPlainEdit::focusOutEvent(e);
    // Opening a pop-up (the context menu) is no loss of focus.
    if (e->reason() != Qt::PopupFocusReason)
        m_sink->OnVessKillFocus(QApplication::focusWidget());
}
