#pragma once
// Key-down messages reach a dialog's controls the Windows way: before the focused control gets
// a key, the focused control and then each of its parents up to the dialog may take it
// (PreTranslateMessage). Widgets that want that first look implement IPreTranslate.
#include <QObject>

class QKeyEvent;
class QWidget;

namespace platform {

class IPreTranslate {
public:
    virtual ~IPreTranslate() = default;
    // True consumes the key: nobody else sees it.
    virtual bool PreTranslateKeyDown(QKeyEvent* event) = 0;
};

// Asks `target` and its parents up to and including `top`, nearest first.
bool WalkPreTranslateTree(QWidget* top, QWidget* target, QKeyEvent* event);

// Installed on the application while a dialog runs: routes every key press aimed at a widget
// inside `top` (pop-up windows owned by its controls included) through the walk.
class PreTranslateFilter : public QObject {
public:
    explicit PreTranslateFilter(QWidget* top);
    ~PreTranslateFilter() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_top;
};

} // namespace platform
