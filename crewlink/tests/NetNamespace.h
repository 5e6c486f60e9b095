#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <unistd.h>

// Tests that need network interfaces of their own run again inside a new network
// namespace (unshare -rn), where they may create veth pairs; the namespace vanishes with
// the process, so nothing needs cleaning up.
bool insideTestNamespace();
// Runs the current test in a namespace: its exit code, or -1 when namespaces are not
// permitted here.
int runCurrentTestInNamespace();
// Runs a shell command inside the namespace; true on success.
bool shell(const std::string& command);
// Inside the namespace: a veth pair v0 (MAC 02:11:22:33:44:55) and v1
// (02:11:22:33:44:66), both up, without duplicate-address detection.
bool makeVethPair();
// Polls the condition until it holds; false after ten seconds. The links and addresses
// made in the namespace, and the sockets of threads just started, show a little later.
bool eventually(const std::function<bool()>& condition);
// Whether a socket of the namespace is bound to the IPv6 UDP port.
bool udp6PortBound(unsigned port);

#define RUN_IN_NET_NAMESPACE()                                                  \
    do {                                                                        \
        if (!insideTestNamespace()) {                                           \
            const int rc = runCurrentTestInNamespace();                         \
            if (rc < 0)                                                         \
                GTEST_SKIP() << "network namespaces are not permitted here";    \
            ASSERT_EQ(rc, 0) << "the test failed inside its network namespace"; \
            return;                                                             \
        }                                                                       \
    } while (false)

// Runs the current test again in a user namespace without any mapping, where it has no
// privileges (so file permissions apply even when the tests run as root): its exit code,
// or -1 when user namespaces are not permitted.
bool insideUnprivilegedNamespace();
int runCurrentTestUnprivileged();

#define RUN_UNPRIVILEGED()                                                \
    do {                                                                  \
        if (geteuid() == 0 && !insideUnprivilegedNamespace()) {           \
            const int rc = runCurrentTestUnprivileged();                  \
            if (rc < 0)                                                   \
                GTEST_SKIP() << "user namespaces are not permitted here"; \
            ASSERT_EQ(rc, 0) << "the test failed in its user namespace";  \
            return;                                                       \
        }                                                                 \
    } while (false)
