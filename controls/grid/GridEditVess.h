#pragma once
// What the grid needs of its in-place editor container: a child window over the focus cell or
// row holding one editor per scrollable column. The grid moves texts between cells and
// editors only through this interface.
#include "platform/Rect.h"

#include <QString>
#include <QStringList>
#include <memory>

class CCorvaneGrid;
class QFont;
class QWidget;

class IGridEditVess {
public:
    static constexpr int kWindowId = 1003;

    virtual ~IGridEditVess() = default;
    // Creates the container window as a child of the grid, collapsed.
    virtual void Create(CCorvaneGrid* grid) = 0;
    // Null until Create ran.
    virtual QWidget* Window() = 0;
    virtual void ApplyFont(const QFont& font) = 0;
    // The columns or the fixed columns changed: one fresh, empty editor per scrollable column.
    virtual void RebuildItems() = 0;
    // A column's control type changed: that column's editor is made anew.
    virtual void RecreateItem(int col) = 0;
    // Column widths changed: the editors are laid out again in the current rectangles.
    virtual void LayoutItems() = 0;
    // Client rectangles of the grid: the whole focus row and the part under edit. Two empty
    // rectangles collapse the container.
    virtual void Move(const CRect& rowRect, const CRect& visibleRect) = 0;
    virtual void SetItemReadOnly(int col, bool readOnly) = 0;
    // The working text of a column's editor; false (text untouched) for a column without one,
    // whose cells then keep their text.
    virtual bool GetItemText(int col, QString& text) const = 0;
    // Writes a column's editor without reporting it as a user edit.
    virtual void SetItemText(int col, const QString& text) = 0;
    // The items of a drop-list column; the sign of a button column's button.
    virtual void SetItemDropList(int col, const QStringList& items) { (void)col, (void)items; }
    virtual void SetItemButtonSign(int col, short sign) { (void)col, (void)sign; }
    // Gives the keyboard focus to the focus column's editor.
    virtual void FocusItem() = 0;
    virtual bool IsShown() const = 0;
    // Repaints the editors over a freshly painted grid.
    virtual void Repaint() = 0;
};

// The container a new grid gets.
std::unique_ptr<IGridEditVess> MakeGridEditVess();
