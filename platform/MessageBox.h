#pragma once
// The one way the system shows a message box. Tests replace the presenter to read the text
// and give the answer instead of showing a window.
#include <QString>
#include <functional>

class QWidget;

namespace platform {

enum class MsgIcon { None, Information, Warning, Question, Stop };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };

// Windows button results, kept as the system compares against them.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct MessageRequest {
    QWidget* parent = nullptr; // the window the box opens over (null only while none is shown)
    QString text;
    QString caption;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    int defaultButton = 0; // IDYES, IDNO, ...; 0: the box's first button
};

using MessagePresenter = std::function<int(const MessageRequest&)>;

// The warning logged when a message box opens while this process holds the data set's write
// lock (the tests fail on it).
inline constexpr const char* kMessageUnderWriteLock =
    "message box shown while holding the data set's write lock";

// Shows the message and returns IDOK, IDCANCEL, IDYES or IDNO.
int MessageBox(QWidget* parent, const QString& text, const QString& caption = QString(),
               MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok);
// The same with the button that Enter presses (IDNO for a question whose safe answer is No).
int MessageBox(QWidget* parent, const QString& text, const QString& caption, MsgIcon icon,
               MsgButtons buttons, int defaultButton);

// Replaces the presenter (tests); an empty function restores the real message box.
// Returns the previous presenter.
MessagePresenter SetMessagePresenter(MessagePresenter presenter);

// Shows the message with the stop icon, then ends the process with exit code 1.
[[noreturn]] void FatalMessage(const QString& text);

} // namespace platform
