#pragma once

#include "base/core/object/FUID.h"

// The classes of the host's test module: a service that registers itself with the host's
// services as a module's service does, and a private class it asks the host for.
inline constexpr Quillmark::FUID kHostTestServiceClassId { 0x3C0F7A51, 0x92D84B6E, 0xA1E53C07, 0x5B9D2E84 };
inline constexpr Quillmark::FUID kHostTestSetupClassId { 0x6A2E91D4, 0x0B7C4F35, 0x8E16D2A9, 0xC47F0B13 };

// The names under which the module's service reaches the host.
inline constexpr const char* kHostTestSetupName = "Host Test Setup";
inline constexpr const char* kHostTestCategory = "Host Test";
inline constexpr const char* kHostTestCommand = "Hello";
// The service writes its idle count into this attribute of the host's root for its first
// kHostTestBusyIdles idle calls, then stays quiet.
inline constexpr const char* kHostTestIdleAttribute = "Test Idle";
inline constexpr int kHostTestBusyIdles = 3;
// The last message of the update handler, and the sample rate of the project activated.
inline constexpr const char* kHostTestUpdateAttribute = "Test Update";
inline constexpr const char* kHostTestProjectAttribute = "Test Project";
// The setup's stored integer.
inline constexpr const char* kHostTestNumberKey = "Number";
inline constexpr int kHostTestFirstNumber = 5;
// The module's export that answers how often this copy of it was loaded (int ()).
inline constexpr const char* kHostTestLoadsFunction = "HostTestModuleLoads";
