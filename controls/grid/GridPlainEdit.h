#pragma once
// A frameless line edit inside the grid's editor container: Tab, Enter, Up and Down, and Left
// or Right where the caret cannot move further, go to the container as navigation keys;
// every user edit is reported.
#include "controls/grid/GridVessSink.h"

#include <QLineEdit>

class CGridPlainEdit : public QLineEdit {
    Q_OBJECT
public:
    CGridPlainEdit(IGridVessSink* sink, int id, QWidget* parent);

protected:
    bool event(QEvent* e) override;
    // A key the edit should act on itself; false when it was handed to the container.
    bool RouteKey(QKeyEvent* key);
    // Called for each user edit before it is reported; false refuses it (nothing reported).
    virtual bool AcceptEdit(const QString& text) {
        (void)text;
        return true;
    }

    IGridVessSink* m_sink;
    int m_id;
};
