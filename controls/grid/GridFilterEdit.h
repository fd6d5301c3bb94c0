#pragma once
// The editor of the text and number columns: a plain edit whose filter refuses characters
// that do not fit the column (with a beep), checks the whole text after every other change
// (paste, input method) and restores the previous text when it no longer fits.
#include "controls/grid/GridPlainEdit.h"

class CGridFilterEdit : public CGridPlainEdit, public IGridVessEditor {
    Q_OBJECT
public:
    CGridFilterEdit(IGridVessSink* sink, int id, int ctrlType, QWidget* parent);
    int Filter() const { return m_filter; }

    QWidget* Widget() override { return this; }
    QString Text() override { return text(); }
    void SetText(const QString& text) override;
    void FocusEditor(Section section) override;
    void Place(int x, int y, int w, int h) override;
    void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }
    void SetColours(COLORREF text, COLORREF back) override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool AcceptEdit(const QString& text) override;

private:
    void RememberGood();

    int m_ctrlType;
    int m_filter;
    QString m_goodText;
    int m_goodStart = 0, m_goodLength = 0, m_goodCursor = 0;
};
