#pragma once

// QM_ASSERT checks a programmer error (an index out of range, a null object used, a lookup
// that must succeed after a build). It is active in Debug builds, and so in the sanitizer
// builds, and compiled out in Release, where the code goes on with its quiet answer. Input
// from files or the network is never asserted: it is checked and refused.
//
// The message, when given, is a string literal that says what was wrong:
//     QM_ASSERT(index < count, "strip index out of range");

namespace platform {

// Writes "assertion failed: <message>: <condition> (<file>:<line>)" to the debugging output,
// without the message part when the message is empty, and aborts.
[[noreturn]] void assertionFailed(const char* condition, const char* message, const char* file,
    int line);

} // namespace platform

#ifdef NDEBUG
#define QM_ASSERT(condition, ...) ((void)0)
#else
#define QM_ASSERT(condition, ...) \
    ((condition) ? (void)0        \
                 : ::platform::assertionFailed(#condition, "" __VA_ARGS__, __FILE__, __LINE__))
#endif
