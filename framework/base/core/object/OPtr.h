#pragma once

#include "base/core/object/IPtr.h"

namespace Quillmark {

// An IPtr that takes over the reference its caller holds when made or assigned from a
// pointer (typically a newly created object), instead of adding one. Copies share as IPtr.
template<class T>
class OPtr : public IPtr<T> {
public:
    OPtr() = default;
    OPtr(T* ptr) { this->m_ptr = ptr; }

    OPtr& operator=(T* ptr)
    {
        if (ptr != this->m_ptr)
            this->adopt(ptr);
        return *this;
    }
};

} // namespace Quillmark
