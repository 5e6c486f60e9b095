#pragma once

// QM_ASSERT checks a programmer error (an index out of range, a null object used, a length
// beyond a capacity). It is active in Debug builds, and so in the sanitizer builds, and
// compiled out in Release, where the code goes on with its quiet answer. Input from files
// or the network is never asserted: it is checked and refused.

namespace Quillmark {

[[noreturn]] void assertionFailed(const char* condition, const char* file, int line);

} // namespace Quillmark

#ifdef NDEBUG
#define QM_ASSERT(condition) ((void)0)
#else
#define QM_ASSERT(condition) \
    ((condition) ? (void)0 : ::Quillmark::assertionFailed(#condition, __FILE__, __LINE__))
#endif
