#pragma once

#include "base/core/runtime/Assert.h"

#include <utility>

namespace Quillmark {

// Shares a reference to a reference-counted object (an interface or an FObject class):
// holding the pointer adds a reference, dropping it releases one. Null is allowed.
template<class T>
class IPtr {
public:
    IPtr() = default;
    IPtr(T* ptr)
        : m_ptr(ptr)
    {
        if (m_ptr)
            m_ptr->addRef();
    }
    IPtr(const IPtr& other)
        : IPtr(other.m_ptr)
    {
    }
    IPtr(IPtr&& other) noexcept
        : m_ptr(std::exchange(other.m_ptr, nullptr))
    {
    }
    ~IPtr()
    {
        if (m_ptr)
            m_ptr->release();
    }

    IPtr& operator=(const IPtr& other) { return *this = other.m_ptr; }
    IPtr& operator=(IPtr&& other) noexcept
    {
        if (this != &other)
            adopt(std::exchange(other.m_ptr, nullptr));
        return *this;
    }
    // The new object gets its reference before the old one is released, since releasing the
    // old object may free the last other holder of the new one.
    IPtr& operator=(T* ptr)
    {
        if (ptr == m_ptr)
            return *this;
        if (ptr)
            ptr->addRef();
        adopt(ptr);
        return *this;
    }

    // Hands the held reference to the caller, who must release it; the pointer becomes null.
    [[nodiscard]] T* take() { return std::exchange(m_ptr, nullptr); }

    T* get() const { return m_ptr; }
    T* operator->() const
    {
        QM_ASSERT(m_ptr);
        return m_ptr;
    }
    T& operator*() const
    {
        QM_ASSERT(m_ptr);
        return *m_ptr;
    }
    operator T*() const { return m_ptr; }

protected:
    // Stores ptr, whose reference the caller hands over, and releases the object held before.
    void adopt(T* ptr)
    {
        T* old = std::exchange(m_ptr, ptr);
        if (old)
            old->release();
    }

    T* m_ptr = nullptr;
};

} // namespace Quillmark
