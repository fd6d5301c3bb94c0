#pragma once
// Work that must end at once (a refusal, not a wait) runs in a child process that an alarm
// ends after a few seconds: if it waits for ever, the test fails instead of hanging.
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

// work returns whether it went as the test expects; it may print why not to stderr.
inline void ExpectAtOnce(const std::function<bool()>& work, unsigned seconds = 10) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            ::alarm(seconds);
            std::_Exit(work() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "")
        << "killed by the alarm: the work waited for ever";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
}
