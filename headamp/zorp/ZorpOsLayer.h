#pragma once

#include "headamp/zorp/ZorpResults.h"

#include <cstdint>
#include <string>

// The discovery library's own small OS layer: fixed tables of tasks (ids 1 to 50) and counting
// semaphores (ids 1 to 100), an event word per task, a task id for every calling thread, and a
// millisecond clock. One process-wide guard serves the tables; every blocking wait is made with
// the guard released.
//
// Rules of use: initOsLayer comes first, once per process. Tasks are native threads
// (platform::Thread); their priority is recorded and not applied. The library creates tasks in
// the slots freeTaskId finds (50 down to 25) and semaphores with ids 100 down to 50. A task whose
// thread does not end when it is deleted keeps its slot and is joined when the process unloads.
namespace ZORP {

constexpr std::uint16_t kZorpSemaphoreIds = 100;
constexpr std::uint16_t kZorpTaskIds = 50;
constexpr std::uint16_t kZorpLowestLibraryTask = 25;
constexpr std::uint16_t kZorpLowestLibrarySemaphore = 50;
constexpr std::uint16_t kZorpForeignThreads = 100;
// Task ids of foreign threads: this bit plus the entry index.
constexpr std::uint16_t kZorpForeignTaskBit = 0x8000;
// Names are cut to this many characters.
constexpr std::size_t kZorpNameLength = 8;

// Task states.
constexpr std::uint32_t kZorpTaskFree = 0;
constexpr std::uint32_t kZorpTaskRunning = 1;
constexpr std::uint32_t kZorpTaskCreated = 16;

// The event bit of a stop request; never returned to the task as an event.
constexpr std::uint32_t kZorpStopEvent = 0x00010000;

struct ZorpSemaphoreParams {
    std::uint64_t reserved0 { 0 };
    std::uint32_t reserved1 { 0 };
    std::uint32_t initialCount { 0 };
    const char* name { nullptr };
};

struct ZorpTaskParams {
    std::uint64_t reserved0 { 0 };
    std::uint32_t reserved1 { 0 };
    std::uint32_t (*entry)() { nullptr };
    std::uint16_t priority { 0 };
    std::uint8_t reserved2 { 0 };
    std::uint32_t stackSize { 0 };
    std::uint32_t reserved3 { 0 };
    const char* name { nullptr };
};

// Clears both tables and marks the layer ready; a second call answers kZorpAlreadyDone.
ZorpResult initOsLayer();

// Takes the highest free id from 100 down to 50 (kZorpNoFreeId when none; the id is then left
// alone) for a semaphore with the initial count and the name, cut to 8 characters.
ZorpResult createSemaphore(std::uint16_t* id, const ZorpSemaphoreParams* params);
// Blocks without limit until the semaphore can be taken.
ZorpResult takeSemaphore(std::uint16_t id);
ZorpResult giveSemaphore(std::uint16_t id);
// The owner's close: frees the entry. No thread may wait on it any more.
ZorpResult deleteSemaphore(std::uint16_t id);
// The stored name; empty for a free id.
std::string semaphoreName(std::uint16_t id);

// The highest task id from 50 down to 25 whose slot is not in use; 0 when none.
std::uint16_t freeTaskId();
// Prepares the free slot id with its event and a copy of the parameters (state created).
ZorpResult createTask(std::uint16_t id, const ZorpTaskParams* params);
// Starts the slot's thread at its entry (state running). When the entry returns, the task
// ends as exitTask ends it.
ZorpResult startTask(std::uint16_t id);
// Posts the stop request and waits without limit for the thread to end (state created).
ZorpResult stopTask(std::uint16_t id);
// Waits up to 5000 ms for a thread still there to end, then frees the slot. A thread that does
// not end keeps the slot in use (kZorpTimedOut) and is joined at unload.
ZorpResult deleteTask(std::uint16_t id);
// Puts the calling task's slot back to state created, with no thread id, no events and no stop
// request; the task's entry must return right after. kZorpNotInUse for a caller that is no task.
ZorpResult exitTask();
// ORs the bits into the task's event word and wakes it.
ZorpResult postEvents(std::uint16_t id, std::uint32_t bits);
// Waits on the caller's own slot until a bit of the mask is set or the timeout passes; then
// the whole word is returned and cleared. A stop request is removed from the bits and answered
// kZorpStopRequested; a timeout answers kZorpTimedOut with no bits.
ZorpResult waitEvents(std::uint16_t id, std::uint32_t mask, std::uint32_t timeoutMs,
    std::uint32_t* bits);
// The calling thread's task id: a task's slot id, or 0x8000 plus a foreign-thread entry. With
// every entry taken by other threads the id is 0 and the result kZorpNoTaskIdWarning.
ZorpResult currentTaskId(std::uint16_t* id);
// The task's state (kZorpTaskFree for an id out of range).
std::uint32_t taskState(std::uint16_t id);

// Milliseconds of the monotonic clock, as an unsigned 32-bit count that wraps; compare by
// unsigned subtraction.
std::uint32_t nowMs();
// For tests: the layer's milliseconds (the clock and every timed wait) run factor times faster
// than real ones. 1 by default.
void setTimeScale(std::uint32_t factor);
// Real milliseconds for a time of the layer's clock (at least 1 for a time above 0).
int realMilliseconds(std::uint32_t layerMilliseconds);

} // namespace ZORP
