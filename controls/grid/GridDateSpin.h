#pragma once
// The editor of date columns: a masked edit of yyyy-mm-dd worked one section at a time (digits
// fill it, Up and Down step it, Left and Right move between sections and out of the editor)
// beside a small up-down control.
#include "controls/grid/GridDateModel.h"
#include "controls/grid/GridVessSink.h"

#include <QLineEdit>
#include <QWidget>
#include <functional>

class QToolButton;

class CGridDateEdit : public QLineEdit {
    Q_OBJECT
public:
    CGridDateEdit(IGridVessSink* sink, QWidget* parent);
    grid::GridDateModel& Model() { return m_model; }

    // The grid's side: value in, value out.
    void SetValue(const QString& text);
    QString Value();
    void FocusSection(grid::GridDateModel::Section s);
    // One step up (+1) or down (-1) of the current section, shown quietly.
    void StepSection(int direction);
    // Called for each change the user made (WM_DATEEDIT_CHANGE).
    void SetChangeNotice(std::function<void()> notice) { m_notice = std::move(notice); }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // Shows the model: quietly (only when the text differs) or as the user's change.
    void Show(bool quiet, grid::GridDateModel::Section typing = grid::GridDateModel::None);
    void SelectSection();
    void EnterSection(grid::GridDateModel::Section s);
    void Notice();

    IGridVessSink* m_sink;
    grid::GridDateModel m_model;
    std::function<void()> m_notice;
};

class CGridDateSpin : public QWidget, public IGridVessEditor {
    Q_OBJECT
public:
    static constexpr int kUpDownWidth = 15;

    CGridDateSpin(IGridVessSink* sink, int id, QWidget* parent);
    CGridDateEdit* Edit() const { return m_edit; }
    // The up-down control: delta -1 is its upper arrow (a step up), +1 the lower.
    void OnUpDown(int delta);

    QWidget* Widget() override { return this; }
    QString Text() override { return m_edit->Value(); }
    void SetText(const QString& text) override { m_edit->SetValue(text); }
    void FocusEditor(Section section) override;
    void Place(int x, int y, int w, int h) override;

private:
    IGridVessSink* m_sink;
    int m_id;
    CGridDateEdit* m_edit;
    QWidget* m_upDown;
    QToolButton* m_up;
    QToolButton* m_down;
};
