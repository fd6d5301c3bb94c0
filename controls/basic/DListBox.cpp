/*
 * Paints a list whose rows have their own colours, kept in a vector that runs parallel to the
 * rows: row 3 uses m_colours[3]. InsertEntry and DelEntry change both together; rows added or
 * removed through the base class would shift the colours against the entries. The delegate asks
 * the list for a row's colours when painting and takes the row height from the text wrapped at the
 * viewport's width.
 */
#include "controls/basic/DListBox.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kTextInset = 2;

class ColouredEntryDelegate : public QStyledItemDelegate {
public:
    explicit ColouredEntryDelegate(DListBox* list) : QStyledItemDelegate(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int width = m_list->viewport()->width();
        // The zero height lets the box grow down as far as wrapping needs, and the minimum of 1
        // keeps the wrap width valid while the viewport has none.
        const QRect wrapped = option.fontMetrics.boundingRect(
            QRect(0, 0, std::max(1, width), 0), Qt::TextWordWrap, index.data().toString());
        return QSize(width, wrapped.height());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect r = option.rect;
        const QString text = index.data().toString();
        painter->save();
        painter->setFont(option.font);
        if (option.state & QStyle::State_Selected) {
            const QPalette& pal = option.palette;
            painter->fillRect(r, pal.color(QPalette::Highlight));
            painter->setPen(pal.color(QPalette::HighlightedText));
            QRect textRect = r.adjusted(0, kTextInset, 0, 0);
            // Centred by the unwrapped width: a 60-pixel text in a 200-pixel row at x 0 starts at
            // 70.
            textRect.setLeft(r.x() + r.width() / 2 -
                             option.fontMetrics.horizontalAdvance(text) / 2);
            painter->drawText(textRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        } else {
            const DListBox::ColourRecord colours = m_list->Colours(index.row());
            painter->fillRect(r, ToQColor(colours.back));
            painter->setPen(ToQColor(colours.text));
            painter->drawText(r.adjusted(kTextInset, kTextInset, 0, 0),
                              Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        }
        // A sunken edge along the bottom separates the entries.
        const int bottom = r.y() + r.height();
        painter->fillRect(r.x(), bottom - 2, r.width(), 1, option.palette.color(QPalette::Dark));
        painter->fillRect(r.x(), bottom - 1, r.width(), 1, option.palette.color(QPalette::Light));
        painter->restore();
    }

private:
    DListBox* m_list;
};

} // namespace

DListBox::DListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new ColouredEntryDelegate(this));
    // A resize lays the rows out again, so their wrapped heights follow the new width.
    setResizeMode(QListView::Adjust);
    setWordWrap(true);
    setUniformItemSizes(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

DListBox::~DListBox() = default;

void DListBox::InsertEntry(const QString& text, COLORREF clrText, COLORREF clrBack, int nIndex) {
    const int rows = count();
    if (nIndex < -1 || nIndex > rows)
        return;
    const int row = nIndex == -1 ? rows : nIndex;
    // The colours go in first, so a paint set off by insertItem finds the right record.
    m_colours.insert(row, ColourRecord{clrText, clrBack});
    insertItem(row, text);
}

void DListBox::DelEntry(int nIndex) {
    if (nIndex < 0 || nIndex >= count())
        return;
    m_colours.removeAt(nIndex);
    // takeItem gives up ownership, so the item has to be deleted here.
    delete takeItem(nIndex);
}

void DListBox::SetItemBkgColor(int nIndex, COLORREF clrBack) {
    if (nIndex < 0 || nIndex >= count())
        return;
    m_colours[nIndex].back = clrBack;
    viewport()->update(visualItemRect(item(nIndex)));
}

DListBox::ColourRecord DListBox::Colours(int row) const {
    if (row < 0 || row >= m_colours.size())
        return ColourRecord{};
    return m_colours[row];
}
