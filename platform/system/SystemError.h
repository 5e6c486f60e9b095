#pragma once

#include "platform/system/Assert.h"

#include <string>
#include <utility>

namespace platform {

// What a failed system call means to its caller, without the system's own codes.
enum class ErrorKind {
    None,
    NotFound,
    Exists,
    AccessDenied,
    ReadOnly,
    DiskFull,
    Device,
    InvalidName,
    // The call cannot work across file systems.
    OtherFileSystem,
    // The call may succeed when made again: it was interrupted, or a resource (a
    // descriptor, memory, a connection that went away while it was taken) was short.
    Transient,
    Other,
};

// The error of a system call: its kind and the system's code (an errno value), which
// callers record and turn into text. The default value is success.
class SystemError {
public:
    SystemError() = default;
    // The error of a system code; success for 0.
    static SystemError fromCode(int code);
    // The error the last failed system call of the calling thread left.
    static SystemError last();

    bool failed() const { return m_code != 0; }
    ErrorKind kind() const { return m_kind; }
    int code() const { return m_code; }
    std::string text() const;

private:
    SystemError(ErrorKind kind, int code)
        : m_kind(kind)
        , m_code(code)
    {
    }

    ErrorKind m_kind = ErrorKind::None;
    int m_code = 0;
};

// A value, or the error that kept the call from answering one.
template<typename T>
class ErrorOr {
public:
    ErrorOr(T value)
        : m_value(std::move(value))
    {
    }
    ErrorOr(SystemError error)
        : m_error(error)
    {
    }

    bool isError() const { return m_error.failed(); }
    // The value. Asking for it after an error is a programmer error; in Release the
    // answer is a default value.
    const T& value() const
    {
        QM_ASSERT(!isError(), "value of a call that failed");
        return m_value;
    }
    T& value()
    {
        QM_ASSERT(!isError(), "value of a call that failed");
        return m_value;
    }
    SystemError error() const { return m_error; }

private:
    T m_value {};
    SystemError m_error;
};

// The system's text for a system code.
std::string errorText(int code);

} // namespace platform
