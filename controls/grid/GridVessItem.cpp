/*
 * Creates the editor widget for one column's control type and forwards placement, text and focus
 * to it. The container's widget tree may destroy the widget first, so calls go through Editor(),
 * which turns null once the widget is gone; they then do nothing, and GetText answers false. Left
 * presses are reported to the sink on their way to the editor.
 */
#include "controls/grid/GridVessItem.h"
#include "controls/grid/GridAlloc.h"
#include "controls/grid/GridButtonEdit.h"
#include "controls/grid/GridDateSpin.h"
#include "controls/grid/GridDropList.h"
#include "controls/grid/GridFilterEdit.h"
#include "controls/grid/GridTextFilter.h"

#include <QEvent>
#include <QMouseEvent>

namespace {

IGridVessEditor* MakeEditor(IGridVessSink* sink, QWidget* parent, int id, int type) {
    if (grid::FilterOfCtrlType(type) >= 0)
        return new CGridFilterEdit(sink, id, type, parent);
    switch (type) {
    case 3:
        return new CGridDropList(sink, id, parent);
    case 5:
        return new CGridDateSpin(sink, id, parent);
    case 6:
        return new CGridButtonEdit(sink, id, parent);
    default:
        return nullptr; // type 4 and values outside the table: no editor
    }
}

} // namespace

CGridVessItem::CGridVessItem(IGridVessSink* sink, QWidget* container, int id, int ctrlType)
    : m_sink(sink), m_id(id), m_type(ctrlType) {
    m_editor = grid::Allocating([&] { return MakeEditor(sink, container, id, ctrlType); });
    if (!m_editor)
        return;
    m_widget = m_editor->Widget();
    // The editor is shown with no area, so nothing is visible until Move gives it a place.
    m_widget->setGeometry(0, 0, 0, 0);
    m_widget->installEventFilter(this);
    // A press on a child widget is delivered to that child, so the filter has to sit on the inner
    // widgets too.
    for (QWidget* inner : m_widget->findChildren<QWidget*>())
        inner->installEventFilter(this);
    m_widget->show();
}

CGridVessItem::~CGridVessItem() {
    delete m_widget.data();
}

void CGridVessItem::Move(const CRect& rect) {
    m_rect = rect;
    if (IGridVessEditor* e = Editor())
        e->Place(rect.left + 1, rect.top + 1, rect.Width() - 2, rect.Height() - 2);
}

bool CGridVessItem::GetText(QString& text) const {
    IGridVessEditor* e = Editor();
    if (!e)
        return false;
    text = e->Text();
    return true;
}

void CGridVessItem::SetText(const QString& text) {
    if (IGridVessEditor* e = Editor())
        e->SetText(text);
}

void CGridVessItem::Focus(int pending, int focusCol) {
    IGridVessEditor* e = Editor();
    if (!e)
        return;
    IGridVessEditor::Section s = IGridVessEditor::KeepSection;
    // From column 3, focus at 4 or at 1 enters the first section, focus at 2 or at 5 the last; the
    // far jumps are those of a wrap around the row's ends.
    if (pending >= 0 && focusCol != pending)
        s = focusCol == pending + 1 || focusCol < pending - 1 ? IGridVessEditor::FirstSection
                                                              : IGridVessEditor::LastSection;
    e->FocusEditor(s);
}

bool CGridVessItem::eventFilter(QObject* watched, QEvent* event) {
    (void)watched;
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        m_sink->OnVessClick(m_id);
    // False lets the editor process the press itself after the sink has heard of it.
    return false;
}
