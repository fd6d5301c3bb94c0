#pragma once
// One column's place in the editor container: the editor of the column's control type (none
// for type 4), its id (2000 + scrollable column index) and the rectangle last given to it.
#include "controls/grid/GridVessSink.h"
#include "platform/Rect.h"

#include <QObject>
#include <QPointer>

class CGridVessItem : public QObject {
public:
    static constexpr int kFirstId = 2000;

    CGridVessItem(IGridVessSink* sink, QWidget* container, int id, int ctrlType);
    ~CGridVessItem() override;

    int Id() const { return m_id; }
    int CtrlType() const { return m_type; }
    IGridVessEditor* Editor() const { return m_widget ? m_editor : nullptr; }
    CRect Rect() const { return m_rect; }

    // The item's rectangle in container coordinates; the editor lies one pixel inside it.
    void Move(const CRect& rect);
    bool GetText(QString& text) const;
    void SetText(const QString& text);
    // Focus arriving from the column `pending` (-1 none) at this item's column `focusCol`.
    void Focus(int pending, int focusCol);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    IGridVessSink* m_sink;
    int m_id;
    int m_type;
    IGridVessEditor* m_editor = nullptr;
    QPointer<QWidget> m_widget;
    CRect m_rect;
};
