/*
 * Handles the isolate switch on top of the unit session core. A request becomes a message to the
 * session itself; notify unpacks it on the main thread, and isolateSwitch then delivers a key item
 * to the role's device, posts the request again with a higher count while the device is inactive,
 * or reports failure to the workgroup program. Other messages go on to RCSessionBase.
 */
#include "extension/net/RCSession.h"

#include "base/core/thread/FLockGuard.h"
#include "base/runtime/messages/FMessage.h"
#include "extension/device/KIV_DeviceManager.h"
#include "extension/protocol/UnitFrames.h"

#include <vector>

using namespace Quillmark;

namespace {

constexpr const char8* kIsolateSwitchEvent = "IsolateSwitchEvent";
constexpr const char8* kIsolateRetriesAttribute = "IsolateRetries";
// The isolate key's item: a control event of area 8, element 0.
constexpr int32 kIsolateItemLength = 24;
constexpr int32 kIsolatePacketLength = UnitFrames::kPacketHeaderLength + kIsolateItemLength;
constexpr uint8 kIsolateArea = 8;

} // namespace

RCSession::RCSession(ISessionCore* owner, uint64 interfaceId, KWSession* workgroupSession)
    : RCSessionBase(owner, kRemoteSession, interfaceId, workgroupSession)
{
}

RCSession::~RCSession()
{
    // Ends the threads while the object is still a whole RCSession; the base destructor's own call
    // then returns at once.
    shutdown();
}

int32 RCSession::notify(IMessage* message)
{
    auto* received = static_cast<FMessage*>(message);
    if (!received || !received->isMessage(kIsolateSwitchEvent))
        return RCSessionBase::notify(message);
    isolateSwitch(received->getInt("WorkgroupID"), int32(received->getInt("deviceRole")),
        int32(received->getInt("IsolateModeID")), int32(received->getInt(kIsolateRetriesAttribute)));
    return 0;
}

void RCSession::postIsolateSwitch(int64 workgroupId, int32 role, int32 isolateMode)
{
    postIsolate(workgroupId, role, isolateMode, 0);
}

void RCSession::postIsolate(int64 workgroupId, int32 role, int32 isolateMode, int32 retries)
{
    OPtr<FMessage> message = adoptRef(new FMessage(kIsolateSwitchEvent));
    message->setInt("WorkgroupID", workgroupId);
    message->setInt("deviceRole", role);
    // Only the low byte travels, so 0x100 arrives as mode 0.
    message->setInt("IsolateModeID", isolateMode & 0xFF);
    message->setInt(kIsolateRetriesAttribute, retries);
    post(std::move(message), this);
}

bool RCSession::isolateSwitch(int64 workgroupId, int32 role, int32 isolateMode, int32 retries)
{
    if (!findExpectedByRole(role))
        return false;
    KIV_DeviceManager* registry = deviceRegistry();
    const int32 deviceId = registry ? registry->deviceIdOfRole(role) : 0;
    bool done = false;
    if (deviceId != 0) {
        // With the device inactive, requests carrying 0 to 499 are posted again; the one carrying
        // 500 falls through and reports kIsolateFailed.
        if (!registry->isDeviceActive(deviceId) && retries < kIsolateRetryRounds) {
            postIsolate(workgroupId, role, isolateMode, retries + 1);
            return false;
        }
        // A device that never became active fails like a missing one.
        done = registry->isDeviceActive(deviceId) && deliverIsolateItem(role, deviceId, isolateMode);
    }
    reportIsolation(done ? kIsolateDone : kIsolateFailed, role);
    return done;
}

bool RCSession::deliverIsolateItem(int32 role, int32 deviceId, int32 isolateMode)
{
    {
        // findConnection needs the lock, but deliver runs without it, because the registry's lock
        // comes before the session's.
        FLockGuard guard(&lock());
        if (!findConnection(role, UnitFrames::kControlPortBit))
            return false;
    }
    std::vector<uint8> packet;
    UnitFrames::writeVrcpHeader(kIsolatePacketLength, kIsolateItemLength, UnitFrames::kItemControl, packet);
    // The value is inverted: mode 0 sends 1, a mode other than 0 sends 0.
    const uint8 pressed = isolateMode == 0 ? 1 : 0;
    const uint8 payload[8] = { 0, 0, kIsolateArea, 0, pressed, 0, 0, 0 };
    // These 8 bytes end the item, so the header call must have written the 16 before them to make
    // up its 24.
    packet.insert(packet.end(), payload, payload + sizeof(payload));
    const uint8* item = packet.data() + UnitFrames::kPacketHeaderLength;
    // Handled by the device as if the unit had sent it on the remote-control session; what
    // the device makes of it is its own affair.
    deviceRegistry()->deliver(deviceId, item, kIsolateItemLength, false);
    return true;
}
