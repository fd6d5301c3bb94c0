#pragma once
// The editor of button columns: free text with a small button at its right end that reports
// a click and gives the focus back to the text. The button's sign: 1 an arrow to a bar, 2 two
// dots, other values no glyph.
#include "controls/grid/GridPlainEdit.h"

#include <QToolButton>
#include <QWidget>

class CGridSignButton : public QToolButton {
    Q_OBJECT
public:
    explicit CGridSignButton(QWidget* parent);
    void SetSign(short sign) { m_sign = sign, update(); }
    short Sign() const { return m_sign; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    short m_sign = 1;
};

class CGridButtonEdit : public QWidget, public IGridVessEditor {
    Q_OBJECT
public:
    static constexpr int kButtonWidth = 20;

    CGridButtonEdit(IGridVessSink* sink, int id, QWidget* parent);
    CGridPlainEdit* Edit() const { return m_edit; }
    CGridSignButton* Button() const { return m_button; }

    QWidget* Widget() override { return this; }
    QString Text() override;
    void SetText(const QString& text) override;
    void FocusEditor(Section section) override;
    void Place(int x, int y, int w, int h) override;
    void SetButtonSign(short sign) override { m_button->SetSign(sign); }

private:
    CGridPlainEdit* m_edit;
    CGridSignButton* m_button;
};
