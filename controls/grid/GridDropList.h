#pragma once
// The editor of drop-list columns: a drop-down list without free text whose frame lies
// outside the container. Reports a chosen item only when its text differs from the last one.
#include "controls/grid/GridVessSink.h"

#include <QWidget>

class QComboBox;

class CGridDropList : public QWidget, public IGridVessEditor {
    Q_OBJECT
public:
    CGridDropList(IGridVessSink* sink, int id, QWidget* parent);
    QComboBox* Combo() const { return m_combo; }

    QWidget* Widget() override { return this; }
    QString Text() override;
    void SetText(const QString& text) override;
    void FocusEditor(Section section) override;
    void Place(int x, int y, int w, int h) override;
    void SetDropList(const QStringList& items) override;

    // The pieces of "A||B|": A, an empty item, B (nothing after a trailing separator).
    static QStringList SplitItems(const QString& items);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    IGridVessSink* m_sink;
    int m_id;
    QComboBox* m_combo;
    QString m_lastText;
};
