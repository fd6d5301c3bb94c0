#include "platform/db/WriteLock.h"

#include <atomic>
#include <mutex>

namespace db {

namespace {

std::atomic<int> busyTimeoutMs{5000};
std::atomic<int> openWrites{0};
std::mutex observerMutex;
WriteHoldObserver observer;

} // namespace

int BusyTimeoutMs() {
    return busyTimeoutMs.load();
}

void SetBusyTimeoutMs(int ms) {
    busyTimeoutMs.store(ms < 0 ? 0 : ms);
}

int OpenWriteTransactions() {
    return openWrites.load();
}

void SetWriteHoldObserver(WriteHoldObserver next) {
    std::lock_guard<std::mutex> lock(observerMutex);
    observer = std::move(next);
}

std::chrono::steady_clock::time_point WriteLockTaken() {
    ++openWrites;
    return std::chrono::steady_clock::now();
}

void WriteLockReleased(std::chrono::steady_clock::time_point taken) {
    --openWrites;
    const auto held = std::chrono::steady_clock::now() - taken;
    std::lock_guard<std::mutex> lock(observerMutex);
    if (observer)
        observer(std::chrono::duration_cast<std::chrono::nanoseconds>(held));
}

} // namespace db
