#pragma once
// The data set's write lock as the program sees it: how long a write waits for another user's
// lock before it gives up, and how long this process holds the lock. A write that gives up
// raises a ComError whose IsBusy() is true; it is a refusal the user can retry, not a broken
// data set.
#include <chrono>
#include <functional>

namespace db {

// The wait of connections opened from now on (5 seconds unless changed; tests shorten it).
int BusyTimeoutMs();
void SetBusyTimeoutMs(int ms);

// Write transactions of this process open at this moment, on any connection or thread.
int OpenWriteTransactions();

// Called on the thread of the connection each time a write transaction ends (commit or
// rollback) with the time it held the lock; an empty function removes the observer. For
// measurements only.
using WriteHoldObserver = std::function<void(std::chrono::nanoseconds held)>;
void SetWriteHoldObserver(WriteHoldObserver observer);

// The connections' own use: the outermost transaction took or gave back the lock.
std::chrono::steady_clock::time_point WriteLockTaken();
void WriteLockReleased(std::chrono::steady_clock::time_point taken);

} // namespace db
