#pragma once
// What the in-place editors report to their container (the notices the Windows design sent
// as WM_VESS_* messages), and what each editor kind offers the container.
#include "platform/Colour.h"

#include <QString>
#include <QStringList>

class QKeyEvent;
class QWidget;

class IGridVessSink {
public:
    virtual ~IGridVessSink() = default;
    // WM_VESS_KEYDOWN: a navigation key the editor does not use itself.
    virtual void OnVessKeyDown(unsigned vk, bool shift) = 0;
    // WM_VESS_KILLFOCUS: the editor lost the keyboard focus to `newFocus` (may be null).
    virtual void OnVessKillFocus(QWidget* newFocus) = 0;
    // WM_VESS_CLICK: a left press on the editor with this id, before the press is processed.
    virtual void OnVessClick(int id) = 0;
    // WM_VESS_UPDATE: the editor's text changed.
    virtual void OnVessUpdate(int id) = 0;
    // WM_VESS_BUTTON: the button of a button cell was clicked.
    virtual void OnVessButton() = 0;
};

// Hands a key event to the sink as its virtual key with the Shift state.
void SendVessKey(IGridVessSink* sink, QKeyEvent* event);

// One editor kind of a column: a child window of the container.
class IGridVessEditor {
public:
    enum Section { KeepSection, FirstSection, LastSection };

    virtual ~IGridVessEditor() = default;
    virtual QWidget* Widget() = 0;
    // Reading may complete the value (the date editor fills empty fields).
    virtual QString Text() = 0;
    // Written by the grid: reported as no user edit.
    virtual void SetText(const QString& text) = 0;
    virtual void FocusEditor(Section section) = 0;
    // Places the editor inside the item rectangle (container client coordinates).
    virtual void Place(int x, int y, int w, int h) = 0;
    virtual void SetReadOnly(bool readOnly) { (void)readOnly; }
    virtual void SetColours(COLORREF text, COLORREF back) { (void)text, (void)back; }
    virtual void SetDropList(const QStringList& items) { (void)items; }
    virtual void SetButtonSign(short sign) { (void)sign; }
};
