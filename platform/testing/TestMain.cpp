// Test entry point: one QApplication on the offscreen platform, then GoogleTest. A message
// box shown while the process holds the data set's write lock fails the running test.
#include "platform/MessageBox.h"
#include "platform/testing/OtherDesk.h"
#include "platform/testing/RacingDesks.h"

#include <QApplication>
#include <QFont>
#include <gmock/gmock.h>

namespace {

QtMessageHandler previousHandler = nullptr;

void FailOnMessageUnderWriteLock(QtMsgType type, const QMessageLogContext& context,
                                 const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String(platform::kMessageUnderWriteLock)))
        ADD_FAILURE() << message.toStdString();
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    if (const int code = testing_support::RunOtherDeskProcess(argc, argv); code >= 0)
        return code;
    if (const int code = testing_support::RunRacingDeskProcess(argc, argv); code >= 0)
        return code;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleMock(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    previousHandler = qInstallMessageHandler(FailOnMessageUnderWriteLock);
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
    return RUN_ALL_TESTS();
}
