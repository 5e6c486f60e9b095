#pragma once

#include "extension/net/RCSessionBase.h"

// The remote-control session: the unit session over which the units' control events arrive
// and their LEDs, displays and setup data leave. Besides the session core it throws the
// isolate switch that the workgroup program asks for: the unit's device gets the isolate
// key's item as if the unit had sent it.
class RCSession : public RCSessionBase {
    QM_CLASS(RCSession, RCSessionBase)
public:
    // A switch waits this many dispatch rounds at most for its device to become active.
    static constexpr Quillmark::int32 kIsolateRetryRounds = 500;
    static constexpr Quillmark::uint16 kIsolateDone = 0;
    static constexpr Quillmark::uint16 kIsolateFailed = 0x9108;

    // Not started yet: the owner calls start.
    RCSession(ISessionCore* owner, Quillmark::uint64 interfaceId, KWSession* workgroupSession);
    ~RCSession() override;

    // The answer to a join and the isolate switch, on the main thread. Always 0.
    Quillmark::int32 notify(Quillmark::IMessage* message) override;

    // Has the isolate switch of the role thrown on the main thread; from any thread.
    void postIsolateSwitch(Quillmark::int64 workgroupId, Quillmark::int32 role, Quillmark::int32 isolateMode);
    // Throws the switch of the role's unit: isolated for a mode other than 0. While the
    // device is not active yet the switch is posted again, retries times so far, and fails
    // after kIsolateRetryRounds. False when the role is not expected (nothing is reported),
    // while the switch waits, and when it failed; the workgroup program is told the result.
    bool isolateSwitch(Quillmark::int64 workgroupId, Quillmark::int32 role, Quillmark::int32 isolateMode,
        Quillmark::int32 retries = 0);

private:
    void postIsolate(Quillmark::int64 workgroupId, Quillmark::int32 role, Quillmark::int32 isolateMode,
        Quillmark::int32 retries);
    // Hands the device of the role the isolate key's item; false without the unit's port
    // of role 1.
    bool deliverIsolateItem(Quillmark::int32 role, Quillmark::int32 deviceId, Quillmark::int32 isolateMode);
};
