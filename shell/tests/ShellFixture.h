#pragma once
// A program folder of its own for every test: a copy of the example data set in Data/, the
// shared state filled, message boxes recorded and answered instead of shown.
#include "foundation/core/ZTVariant.h"
#include "platform/AppPath.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

struct RecordedMessage {
    QString text;
    platform::MsgIcon icon;
    platform::MsgButtons buttons;
};

class ProgramFolderFixture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        folder_ = dir_.path() + '/';
        ASSERT_TRUE(QDir(folder_).mkpath(QStringLiteral("Data")));
        dataPath_ = folder_ + QStringLiteral("Data/Example.hdb");
        ASSERT_TRUE(QFile::copy(QStringLiteral(HOSTIVA_BIN_DIR "/Data/Example.hdb"), dataPath_));
        QFile::setPermissions(dataPath_, QFile::ReadOwner | QFile::WriteOwner);
        platform::SetProgramFolderForTests(folder_);
        oldPresenter_ = platform::SetMessagePresenter([this](const platform::MessageRequest& r) {
            messages_.push_back({r.text, r.icon, r.buttons});
            if (r.buttons == platform::MsgButtons::YesNo ||
                r.buttons == platform::MsgButtons::YesNoCancel)
                return answer_;
            return platform::IDOK;
        });
    }
    void TearDown() override {
        platform::SetMessagePresenter(oldPresenter_);
        platform::SetProgramFolderForTests(QString());
    }

    QStringList Texts() const {
        QStringList texts;
        for (const RecordedMessage& m : messages_)
            texts << m.text;
        return texts;
    }

    QTemporaryDir dir_;
    QString folder_;
    QString dataPath_;
    std::vector<RecordedMessage> messages_;
    int answer_ = platform::IDYES;
    platform::MessagePresenter oldPresenter_;
};

// Acts on the modal windows of a run, one step after the other: every few milliseconds the
// current step is offered the active modal window (or null) and returns true once it is done.
class ModalDriver {
public:
    using Step = std::function<bool(QWidget* modal)>;
    explicit ModalDriver(std::vector<Step> steps) : steps_(std::move(steps)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (next_ >= steps_.size()) {
                timer_.stop();
                return;
            }
            // A run that hangs fails instead of blocking the suite.
            if (clock_.elapsed() > kGiveUpMs) {
                timedOut_ = true;
                if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    dialog->reject();
                return;
            }
            if (steps_[next_](QApplication::activeModalWidget()))
                ++next_;
        });
        clock_.start();
        timer_.start();
    }
    size_t StepsDone() const { return next_; }
    bool TimedOut() const { return timedOut_; }

private:
    std::vector<Step> steps_;
    static constexpr int kGiveUpMs = 20000;
    size_t next_ = 0;
    bool timedOut_ = false;
    QElapsedTimer clock_;
    QTimer timer_;
};
