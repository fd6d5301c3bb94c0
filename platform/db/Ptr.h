#pragma once
// The shared handle of a data-layer object, in place of the COM smart pointers
// (_ConnectionPtr, _RecordsetPtr). Copies share one object. Using an empty handle with ->
// raises ComError(E_POINTER), as a smart pointer without an object does.
#include "platform/db/ComError.h"

#include <cstddef>
#include <memory>

namespace db {

[[noreturn]] void ThrowEmptyHandle();

template <class T> class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    explicit Ptr(std::shared_ptr<T> object) : object_(std::move(object)) {}

    // Creates a new object in the handle (the old one is released); always S_OK.
    HRESULT CreateInstance() {
        object_ = std::make_shared<T>();
        return S_OK;
    }
    void Release() { object_.reset(); }

    T* operator->() const {
        if (!object_)
            ThrowEmptyHandle();
        return object_.get();
    }
    T& operator*() const { return *operator->(); }
    T* GetInterfacePtr() const { return object_.get(); }
    explicit operator bool() const { return object_ != nullptr; }
    friend bool operator==(const Ptr& a, std::nullptr_t) { return a.object_ == nullptr; }
    friend bool operator==(const Ptr& a, const Ptr& b) { return a.object_ == b.object_; }

private:
    std::shared_ptr<T> object_;
};

} // namespace db
