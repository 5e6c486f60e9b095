#pragma once

#include "base/core/object/IPtr.h"

namespace Quillmark {

// Marks a construction that takes over the reference its caller holds.
struct AdoptTag {
    explicit AdoptTag() = default;
};
inline constexpr AdoptTag Adopt {};

// An IPtr that takes over the reference its caller holds when made or assigned from a
// pointer (typically a newly created object), instead of adding one. Copies share as IPtr.
template<class T>
class OPtr : public IPtr<T> {
public:
    OPtr() = default;
    OPtr(T* ptr, AdoptTag) { this->m_ptr = ptr; }
    OPtr(T* ptr) { this->m_ptr = ptr; }

    OPtr& operator=(T* ptr)
    {
        if (ptr != this->m_ptr)
            this->adopt(ptr);
        return *this;
    }
};

// Takes over the reference held on a new object: `OPtr<Foo> foo = adoptRef(new Foo);`.
template<class T>
OPtr<T> adoptRef(T* ptr)
{
    return OPtr<T>(ptr, Adopt);
}

} // namespace Quillmark
