#pragma once
// Drives hostiva-test-holder (testing/holder): another program with its own connection on a
// data-set file, one SQL text at a time.
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

class HolderProcess {
public:
    explicit HolderProcess(const QString& file) {
        process_.start(QStringLiteral(HOSTIVA_BIN_DIR "/hostiva-test-holder"), {file});
        started_ = process_.waitForStarted(10000);
        EXPECT_TRUE(started_) << "hostiva-test-holder did not start";
    }
    ~HolderProcess() { Close(); }

    // Runs sql in the other program: "ok", the first value of a query or "error …".
    QString Run(const QString& sql) {
        if (!started_)
            return QStringLiteral("error not started");
        process_.write(sql.toUtf8() + '\n');
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(20000))
                return QStringLiteral("error no answer");
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    // Ends the other program's connection cleanly and waits for it to end.
    void Close() {
        if (!started_)
            return;
        process_.closeWriteChannel();
        process_.waitForFinished(20000);
        started_ = false;
    }
    // Ends it as a crash would: nothing closed, nothing folded in.
    void Kill() {
        if (!started_)
            return;
        process_.kill();
        process_.waitForFinished(20000);
        started_ = false;
    }

private:
    QProcess process_;
    bool started_ = false;
};
