#pragma once

#include <cstdint>

namespace Quillmark {

// The desktop's callers may pass the all-ones pointer for "none" in place of a view or a
// cursor; the desktop treats it as null.
inline bool isNoneValue(const void* pointer)
{
    return pointer == reinterpret_cast<const void*>(~std::uintptr_t(0));
}

inline bool isNullOrNone(const void* pointer)
{
    return !pointer || isNoneValue(pointer);
}

} // namespace Quillmark
