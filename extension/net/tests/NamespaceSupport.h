#pragma once

#include "platform/tests/support/ChildProcess.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>

// What the tests that run in the namespace of in-veth-namespace.sh share.
namespace NamespaceSupport {

// Waits up to 5 seconds for the condition; the kernel adds link-local addresses shortly
// after a link goes up.
inline bool eventually(const std::function<bool()>& condition)
{
    for (int i = 0; i < 500; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

inline int shell(const std::string& command)
{
    return TestSupport::runProgram("/bin/sh", { "-c", command }, {}, "/");
}

} // namespace NamespaceSupport
