#pragma once

#include "base/core/object/FUID.h"
#include "base/core/object/Types.h"
#include "platform/process/Thread.h"

// What a run-loop test module saw, read by the tests through its export
// "GetRunLoopModuleEvents" while the library is loaded.
struct RunLoopModuleEvents {
    // The thread that initialized the module's service: the host's main thread.
    platform::ThreadId mainThread = 0;
    // The last thread that posted to the module.
    platform::ThreadId postingThread = 0;
    // Idle ticks, "Ping" messages delivered and posted work run.
    Quillmark::int32 ticks = 0;
    Quillmark::int32 messages = 0;
    Quillmark::int32 postedWork = 0;
    // A tick, message or posted work that ran on another thread than mainThread.
    bool servedElsewhere = false;
};

// The module's one class, a service that attaches the module to the host's run loop.
inline constexpr Quillmark::FUID kRunLoopServiceClassId { 0x6B0E2F4C, 0x31D84A7E, 0x9C5A0B13, 0xE27D4F86 };
