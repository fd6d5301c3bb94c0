/*
 * Takes over the platform's message boxes for as long as the object lives, so a test runs without
 * waiting for a click and can read the texts and icons afterwards.
 */
#pragma once
// Records the message boxes of a test and answers the questions with a preset answer.
#include "platform/MessageBox.h"

#include <QStringList>
#include <ostream>

// GoogleTest finds this overload and prints the text itself in failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

struct MessageLog {
    QStringList texts;
    std::vector<platform::MsgIcon> icons;
    int answer = platform::IDNO;
    platform::MessagePresenter previous;

    // The presenter captures this object's address, so the log must not be copied or moved while
    // installed.
    MessageLog() {
        previous = platform::SetMessagePresenter([this](const platform::MessageRequest& r) {
            texts << r.text;
            icons.push_back(r.icon);
            return r.buttons == platform::MsgButtons::Ok ? platform::IDOK : answer;
        });
    }
    ~MessageLog() { platform::SetMessagePresenter(previous); }
    QString Last() const { return texts.isEmpty() ? QString() : texts.back(); }
};
