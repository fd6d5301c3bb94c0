/*
 * Serves a row of line edits from one object, without item or sink classes. Create must run before
 * FocusItem, as it supplies the grid and the window; RebuildItems creates the edits and installs
 * this object as their event filter, so keys, clicks and focus changes pass through eventFilter
 * before the edit acts. Typed changes reach the grid through textEdited, which setText does not
 * emit, so the grid's own writes need no muting.
 */
#include "controls/grid/GridPlainVess.h"
#include "controls/grid/CorvaneGrid.h"
#include "platform/VirtualKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

// Another container defines this same function, so a program can link only one of them.
std::unique_ptr<IGridEditVess> MakeGridEditVess() {
    return std::make_unique<CGridPlainVess>();
}

void CGridPlainVess::Create(CCorvaneGrid* grid) {
    m_grid = grid;
    m_window = new QWidget(grid);
    m_window->setObjectName(QString::number(kWindowId));
    m_window->setGeometry(0, 0, 0, 0);
    m_window->show();
}

void CGridPlainVess::ApplyFont(const QFont& font) {
    if (m_window)
        m_window->setFont(font);
}

void CGridPlainVess::RebuildItems() {
    if (!m_window)
        return;
    // The window owns the edits as their Qt parent, and the list holds plain pointers. Deleting an
    // edit also takes it off its parent; clearing the list then removes the dangling pointers.
    for (QLineEdit* e : m_items)
        delete e;
    m_items.clear();
    for (int c = m_grid->GetFixCols(); c < m_grid->GetCols(); ++c) {
        auto* edit = new QLineEdit(m_window);
        edit->setFrame(false);
        edit->setObjectName(QString::number(2000 + c - m_grid->GetFixCols()));
        edit->installEventFilter(this);
        QObject::connect(edit, &QLineEdit::textEdited, m_grid,
                         [this] { m_grid->OnUpdateEditVess(); });
        edit->show();
        m_items.push_back(edit);
    }
    LayoutItems();
}

void CGridPlainVess::RecreateItem(int col) {
    (void)col; // every column is a plain text here
}

void CGridPlainVess::LayoutItems() {
    if (!m_window)
        return;
    const bool rowMode = m_grid->GetSelectMode() == 1;
    const int h = m_rowRect.Height();
    int x = m_rowRect.left - m_visible.left;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const int col = m_grid->GetFixCols() + static_cast<int>(i);
        const int w = m_grid->GetColShowWidth(col);
        int right = x + w;
        if (rowMode && i + 1 == m_items.size())
            --right;
        const int itemRight = rowMode ? right : right - 1;
        // Leaves a pixel free on each side: in cell mode a 100-wide column at 0 has itemRight 99
        // and gets an edit at 1, 97 wide. A zero-width column comes out at -3 and is held at 0.
        m_items[i]->setGeometry(x + 1, 1, std::max(0, itemRight - x - 2), std::max(0, h - 2));
        x = right;
    }
}

void CGridPlainVess::Move(const CRect& rowRect, const CRect& visibleRect) {
    m_rowRect = rowRect;
    m_visible = visibleRect;
    if (!m_window)
        return;
    if (visibleRect.IsRectEmpty())
        m_window->setGeometry(0, 0, 0, 0);
    else
        m_window->setGeometry(visibleRect.ToQRect());
    LayoutItems();
}

QLineEdit* CGridPlainVess::Item(int col) const {
    // Before Create the list is empty, so the range test yields null whatever the column.
    const int i = col - (m_grid ? m_grid->GetFixCols() : 0);
    return i >= 0 && i < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(i)]
                                                          : nullptr;
}

int CGridPlainVess::ColOf(QObject* editor) const {
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == editor)
            return m_grid->GetFixCols() + static_cast<int>(i);
    return -1;
}

void CGridPlainVess::SetItemReadOnly(int col, bool readOnly) {
    if (QLineEdit* e = Item(col))
        e->setReadOnly(readOnly);
}

bool CGridPlainVess::GetItemText(int col, QString& text) const {
    QLineEdit* e = Item(col);
    if (!e)
        return false;
    text = e->text();
    return true;
}

void CGridPlainVess::SetItemText(int col, const QString& text) {
    // Rewriting an equal text would send the caret to the end and drop the undo history.
    if (QLineEdit* e = Item(col); e && e->text() != text)
        e->setText(text);
}

void CGridPlainVess::FocusItem() {
    if (QLineEdit* e = Item(m_grid->GetFocusCol())) {
        e->setFocus();
        e->selectAll();
    }
}

bool CGridPlainVess::IsShown() const {
    // A collapsed window is still visible to Qt with zero size, so the rectangle decides.
    return m_window && m_window->isVisible() && !m_visible.IsRectEmpty();
}

void CGridPlainVess::Repaint() {
    if (m_window)
        m_window->repaint();
}

bool CGridPlainVess::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const int col = ColOf(watched);
    if (!edit || col < 0)
        return false;
    using namespace platform;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const unsigned vk = VirtualKeyOf(key->key());
        const bool atStart = edit->cursorPosition() == 0 && !edit->hasSelectedText();
        const bool atEnd =
            edit->cursorPosition() == edit->text().size() && !edit->hasSelectedText();
        if (vk == VK_TAB || vk == VK_RETURN || vk == VK_UP || vk == VK_DOWN ||
            (vk == VK_LEFT && atStart) || (vk == VK_RIGHT && atEnd)) {
            const bool shift =
                key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            m_grid->OnChangePlaceKeyDown(vk, 0, shift);
            // Swallows the key, so neither the edit nor Qt's own Tab handling sees it. The
            // branches below end in false instead, so a click also places the caret.
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        if (col != m_grid->GetFocusCol())
            m_grid->OnVessChangeFocus(m_grid->GetFocusRow(), col);
    } else if (event->type() == QEvent::FocusOut) {
        m_grid->OnEditVessKillFocus(QApplication::focusWidget());
    }
    return false;
}
