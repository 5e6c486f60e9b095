#pragma once

#include "base/core/FUID.h"
#include "base/core/Types.h"

// What the test module counts, read by the tests through its export
// "GetTestModuleEvents" while the library is loaded.
struct TestModuleEvents {
    Quillmark::int32 initCalls = 0;
    Quillmark::int32 exitCalls = 0;
    // Host contexts handed to the factory that were not null.
    Quillmark::int32 hostContexts = 0;
    Quillmark::int32 factoriesAlive = 0;
};

// The one class of the test module's factory.
inline constexpr Quillmark::FUID kTestServiceClassId { 0x5E1F0C2B, 0x7A3D4E19, 0x8C6B2F40, 0x91D7A35E };
