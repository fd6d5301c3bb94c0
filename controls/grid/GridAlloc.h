#pragma once
// Allocation of grid records: running out of memory ends the program with the grid's message.
#include "platform/MessageBox.h"

#include <new>
#include <utility>

namespace grid {

template <class F> decltype(auto) Allocating(F&& f) {
    try {
        return std::forward<F>(f)();
    } catch (const std::bad_alloc&) {
        platform::FatalMessage(QStringLiteral("内存错误。"));
    }
}

} // namespace grid
