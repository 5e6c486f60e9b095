#pragma once

#include "base/core/object/IPtr.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace Quillmark {

// Marks a construction that takes over the reference its caller holds.
struct AdoptTag {
    explicit AdoptTag() = default;
};
inline constexpr AdoptTag Adopt {};

// An IPtr that owns the reference it holds. It takes over a raw pointer's reference only
// when told so (`adoptRef(new Foo)` or `OPtr<Foo>(ptr, Adopt)`), never silently; copies
// share as IPtr does.
template<class T>
class OPtr : public IPtr<T> {
public:
    OPtr() = default;
    OPtr(std::nullptr_t) { }
    OPtr(T* ptr, AdoptTag) { this->m_ptr = ptr; }
    OPtr(const OPtr&) = default;
    OPtr(OPtr&&) noexcept = default;

    // Takes over the reference of an owner of a derived class.
    template<class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    OPtr(OPtr<U>&& other) noexcept { this->m_ptr = other.take(); }

    OPtr& operator=(const OPtr&) = default;
    OPtr& operator=(OPtr&&) noexcept = default;
    OPtr& operator=(std::nullptr_t)
    {
        this->adopt(nullptr);
        return *this;
    }
};

// Takes over the reference held on a new object: `OPtr<Foo> foo = adoptRef(new Foo);`.
template<class T>
[[nodiscard]] OPtr<T> adoptRef(T* ptr)
{
    return OPtr<T>(ptr, Adopt);
}

} // namespace Quillmark
