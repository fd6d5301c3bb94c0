/*
 * Limits what can be typed into a single-line edit and places an optional button or combo box over
 * it. SetKind creates the child widget on first use, then sets the margins and the position that
 * resizeEvent renews. Typed keys pass through keyPressEvent: Accepts judges the character alone,
 * and the rest of the handler judges it against the caret, selection, sign and decimal point. Text
 * set from code, by case conversion or a list choice, goes straight to setText and skips those
 * checks.
 */
#include "controls/basic/DEdit.h"

#include "controls/basic/PaletteColour.h"

#include <QComboBox>
#include <QIcon>
#include <QKeyEvent>
#include <QPalette>
#include <QToolButton>

DEdit::DEdit(QWidget* parent) : QLineEdit(parent) {}

DEdit::~DEdit() = default;

// A type outside 1 to 4 falls back to kAny, so SetType(9, 2) lets Accepts pass any character
// although the 2 is kept.
void DEdit::SetType(unsigned type, int decimals) {
    m_decimals = decimals;
    m_inputType = (type >= 1 && type <= 4) ? static_cast<int>(type) : kAny;
}

void DEdit::SetKind(unsigned kind, const QString& items) {
    m_kind = static_cast<int>(kind);
    if (m_kind == kButtonOnly || m_kind == kButton) {
        // Built once and then reused, so a repeated SetKind does not connect the click a second
        // time.
        if (!m_button) {
            m_button = new QToolButton(this);
            m_button->setObjectName(QStringLiteral("sideButton"));
            m_button->setFocusPolicy(Qt::NoFocus);
            m_button->setCursor(Qt::ArrowCursor);
            const QIcon icon = QIcon::fromTheme(QStringLiteral("document-open"));
            if (icon.isNull())
                m_button->setText(QStringLiteral("…"));
            else
                m_button->setIcon(icon);
            connect(m_button, &QToolButton::clicked, this, &DEdit::OnButton);
        }
        m_button->show();
    } else if (m_kind == kDropList) {
        if (!m_list) {
            m_list = new QComboBox(this);
            m_list->setObjectName(QStringLiteral("dropList"));
            if (parentWidget())
                m_list->setFont(parentWidget()->font());
            connect(m_list, &QComboBox::currentIndexChanged, this, [this](int index) {
                if (index >= 0)
                    setText(m_list->itemText(index));
            });
        }
        m_list->clear();
        // With "Red|Blue|" the bars at 3 and 8 give "Red" and "Blue"; with "Red|Blue" only "Red"
        // is added.
        qsizetype start = 0;
        for (qsizetype bar = items.indexOf(QLatin1Char('|')); bar >= 0;
             bar = items.indexOf(QLatin1Char('|'), start)) {
            m_list->addItem(items.mid(start, bar - start));
            start = bar + 1;
        }
        m_list->setCurrentIndex(-1);
        m_list->show();
    }
    ApplyMargins();
    PlaceSide();
}

// Depends on m_kind and m_readOnly, so it has to run after either changes. A read-only edit hides
// its child and gets the full width back.
void DEdit::ApplyMargins() {
    const bool side = m_kind != kPlain && !m_readOnly;
    setTextMargins(0, 0, side ? kSideWidth : 0, 0);
}

// In an edit of 100 by 22 pixels the button sits at x 82, 17 wide and 20 high, inside a one-pixel
// border; the list covers everything within that border.
void DEdit::PlaceSide() {
    if (m_button)
        m_button->setGeometry(width() - kSideWidth - 1, 1, kSideWidth, height() - 2);
    if (m_list)
        m_list->setGeometry(1, 1, width() - 2, height() - 2);
}

void DEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    PlaceSide();
}

void DEdit::SetRead(bool readOnly) {
    m_readOnly = readOnly;
    setReadOnly(readOnly);
    if (m_button)
        m_button->setVisible(!readOnly);
    if (m_list)
        m_list->setVisible(!readOnly);
    ApplyMargins();
}

void DEdit::MakeUpperLower(int mode, bool apply) {
    m_caseMode = mode;
    if (!apply || (mode != kUpper && mode != kLower))
        return;
    // Read before setText, which drops the selection and moves the caret to the end. With 1 to 3
    // selected, lower case selects that range again, while upper case leaves only a caret at 1.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = static_cast<int>(selectedText().size());
    setText(mode == kUpper ? text().toUpper() : text().toLower());
    if (mode == kUpper)
        setCursorPosition(start);
    else if (length > 0)
        setSelection(start, length);
    else
        setCursorPosition(start);
}

void DEdit::SetForeColor(COLORREF colour) {
    m_fore = colour;
    vqcontrol::SetPaletteColour(*this, QPalette::Text, colour);
}

bool DEdit::SetBackColor(COLORREF colour) {
    m_back = colour;
    vqcontrol::SetPaletteColour(*this, QPalette::Base, colour);
    return true;
}

bool DEdit::SetBackColor(COLORREF colour, bool redraw) {
    const bool made = SetBackColor(colour);
    if (made && redraw)
        update();
    return made;
}

int DEdit::GetCmbSelect() const {
    return m_list ? m_list->currentIndex() : -1;
}

// The text is set here as well as by the list's signal, because the signal stays silent when the
// index does not change and its handler ignores -1. An index out of range clears both the choice
// and the text.
void DEdit::SetCmbSelect(int index) {
    if (!m_list)
        return;
    const bool valid = index >= 0 && index < m_list->count();
    m_list->setCurrentIndex(valid ? index : -1);
    setText(valid ? m_list->itemText(index) : QString());
}

QString DEdit::GetCmbText(int index) const {
    if (!m_list || index < 0 || index >= m_list->count())
        return QString();
    return m_list->itemText(index);
}

void DEdit::OnButton() {
    // The callback may replace the text, so the caret is moved only afterwards.
    if (m_pInterface)
        m_pInterface->On_DEdit_ClickButton(static_cast<unsigned>(m_nID));
    setFocus(Qt::OtherFocusReason);
    end(false);
}

void DEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (m_kind == kDropList && !m_readOnly && m_list)
        m_list->setFocus(Qt::OtherFocusReason);
}

bool DEdit::Accepts(QChar ch) const {
    const bool digit = ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    switch (m_inputType) {
    case kInteger:
        return digit || ch == QLatin1Char('-');
    case kDecimal:
        return digit || ch == QLatin1Char('.') || ch == QLatin1Char('-');
    case kDigits:
        return digit;
    case kUnsignedDecimal:
        return digit || ch == QLatin1Char('.');
    default:
        return true;
    }
}

void DEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const bool backspace = event->key() == Qt::Key_Backspace;
    // Keys without a character (arrows, Delete, shortcuts) and the dialog's keys stay the edit's.
    if (typed.size() != 1 || shortcut || event->key() == Qt::Key_Tab ||
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape || (typed[0] < QLatin1Char(' ') && !backspace)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Tested before Backspace, so that key also triggers the button instead of deleting text.
    if (m_kind == kButtonOnly && !m_readOnly) {
        OnButton();
        return;
    }
    if (backspace) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar ch = typed[0];
    if (!Accepts(ch))
        return;
    if (m_inputType == kAny) {
        QLineEdit::keyPressEvent(event);
        return;
    }

    const QString current = text();
    const int length = static_cast<int>(current.size());
    const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    const int selEnd = hasSelectedText() ? selectionEnd() : cursorPosition();
    const bool signFirst =
        length > 0 && (current[0] == QLatin1Char('-') || current[0] == QLatin1Char('+'));
    // A digit or point typed here would land in front of the sign, as in "5-12". A selection that
    // starts at 0 and covers the sign has selEnd above 0 and passes.
    const bool caretBeforeSign = signFirst && selStart == 0 && selEnd == 0;

    if (ch == QLatin1Char('-')) {
        if (length > 0 && selStart != 0)
            return;
        // Only one sign: one that the typed character would not replace stays in front.
        if (selEnd < length &&
            (current[selEnd] == QLatin1Char('-') || current[selEnd] == QLatin1Char('+')))
            return;
        QLineEdit::keyPressEvent(event);
        m_lastText = text();
        return;
    }
    if (ch == QLatin1Char('.')) {
        // A second point is accepted only when the selection covers the first: in "12.5" with ".5"
        // selected, the point at 2 lies within 2 to 4 and is replaced.
        const qsizetype point = current.indexOf(QLatin1Char('.'));
        if (point >= 0 && (point < selStart || point >= selEnd))
            return;
        if (caretBeforeSign)
            return;
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A digit.
    if (caretBeforeSign)
        return;
    const qsizetype point = current.indexOf(QLatin1Char('.'));
    // With two decimals and "1.25", length - point is 3, so the places are full. Typing 7 at caret
    // 2 gives "1.725", cut to "1.72" with the caret at 3; at caret 4 the key is dropped. A
    // selection skips this, since the digit replaces it.
    if (selStart == selEnd && point >= 0 && selStart > point && length - point > m_decimals) {
        if (selStart - point - 1 < m_decimals) {
            // The digits after the caret move one place right and the last one falls off.
            QString changed = current;
            changed.insert(selStart, ch);
            changed.chop(1);
            setText(changed);
            setCursorPosition(selStart + 1);
            m_lastText = text();
        }
        return;
    }
    QLineEdit::keyPressEvent(event);
    m_lastText = text();
}
