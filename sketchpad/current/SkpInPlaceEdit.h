#pragma once
// The in-place text edit of both control builds: a borderless single-line child edit that
// exists only while an object is edited. Losing the focus ends the edit; keys are offered to
// the control first.
#include <QObject>
#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QRect;
class QWidget;

class SkpInPlaceEdit : public QObject {
public:
    static constexpr int kCtrlId = 1000;

    std::function<void()> onKillFocus;
    std::function<void(const QString&)> onChange;
    // True takes the key from the edit.
    std::function<bool(QKeyEvent*)> onKey;

    ~SkpInPlaceEdit() override;

    // Opens an empty edit at rect and gives it the keyboard focus.
    void Open(QWidget* parent, const QRect& rect);
    // Closes the window (the focus it loses then ends nothing more) and returns its text.
    QString Close();
    bool IsOpen() const { return m_edit != nullptr; }
    QLineEdit* Window() const { return m_edit; }
    void Move(const QRect& rect);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_edit = nullptr;
};
