#pragma once

#include "base/core/object/FUID.h"
#include "base/core/object/FUnknown.h"
#include "base/core/object/Types.h"

// What the test module counts, read by the tests through its export
// "GetTestModuleEvents" while the library is loaded.
struct TestModuleEvents {
    Quillmark::int32 initCalls = 0;
    Quillmark::int32 exitCalls = 0;
    // Host contexts handed to the factory that were not null.
    Quillmark::int32 hostContexts = 0;
    Quillmark::int32 factoriesAlive = 0;
    // The factory's class, a service: instances alive, the context its last initialize
    // was given, its initialize and terminate calls and the results they answer.
    Quillmark::int32 servicesAlive = 0;
    Quillmark::FUnknown* serviceContext = nullptr;
    Quillmark::int32 serviceInits = 0;
    Quillmark::int32 serviceTerms = 0;
    Quillmark::tresult initializeResult = Quillmark::kResultOk;
    Quillmark::tresult terminateResult = Quillmark::kResultOk;
};

// The one class of the test module's factory.
inline constexpr Quillmark::FUID kTestServiceClassId { 0x5E1F0C2B, 0x7A3D4E19, 0x8C6B2F40, 0x91D7A35E };
