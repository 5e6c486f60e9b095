#pragma once

#include "headamp/scp/IPRAM_SCPClient.h"
#include "headamp/scp/ScpParams.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/idle/IIdleHandler.h"
#include "base/objects/object/CmObject.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quillmark {
class IHostServiceDirectory;
class IValue;
class UTimer;
} // namespace Quillmark

namespace PRAM {

class IScpClientFinder;
class PRAM_SCPSocketThread;

// The steps of an SCP unit's start-up sequence; each sends its command and waits for its
// reply, except the per-channel reads, which are queued without waiting.
enum class ScpStep {
    ErrorStatus,
    DeviceName,
    InputPort,
    RunMode,
    MuteRead,
    Unmute,
    KeepAlive,
    ChannelReads,
    SystemStatus,
    SyncStatus,
};

// What tells one family of SCP units from the other: its number, its threads' names, its
// parameter kinds (in kind order) and the order of their reads, its start-up steps, its poll,
// the status forms whose value replies carry a number that is not kept, and the message
// that tells of a changed value object.
struct ScpFamily {
    Quillmark::int32 number;
    const Quillmark::char8* socketThreadName;
    const Quillmark::char8* senderThreadName;
    std::span<const ScpParamKind> kinds;
    std::span<const std::size_t> readOrder;
    std::span<const ScpStep> steps;
    std::span<const Quillmark::char8* const> pollCommands;
    std::span<const Quillmark::char8* const> statusForms;
    const Quillmark::char8* changeMessage;
    const Quillmark::char8* changeAttribute;
};

// One SCP unit's client, at its IPv4 address: it connects, runs the family's start-up
// sequence, tells the finder that it is ready (the finder then publishes its values), polls
// every kPollMilliseconds, turns changes of its value objects into "set" lines and applies
// the unit's replies and notifications to its value objects. A lost connection (a failed
// receive or send, the unit closing the stream, or no reply within kReplyMilliseconds) is
// tried again kReconnectMilliseconds later; stop ends it until start.
//
// The connection's threads only move bytes; everything else, the receive processing
// included, runs on the main thread in the host's idle calls and the timers, so that the
// state, the caches and the value objects have one thread. One reference count serves every
// view; the object is made with one reference. The finder outlives its clients.
class PRAM_SCPClient : public IPRAM_SCPClient, public Quillmark::IIdleHandler, public Quillmark::CmObject {
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr Quillmark::int32 kReplyMilliseconds = 10000;
    static constexpr Quillmark::int32 kPollMilliseconds = 5000;
    static constexpr Quillmark::int32 kReconnectMilliseconds = 5000;
    // The inputs a unit may report; a larger count is taken as this one.
    static constexpr Quillmark::int32 kChannelLimit = 64;
    // Sends of a start-up command after its first, when the unit fails it.
    static constexpr Quillmark::int32 kRetries = 2;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    Quillmark::int32 getFamily() override { return m_family.number; }
    void start() override;
    void stop() override;
    void connectionLost() override;
    void publishValues() override;
    void withdrawValues() override;
    bool isReady() override { return m_phase == Phase::Running; }
    Quillmark::String getDeviceName() override { return m_deviceName; }
    Quillmark::int32 getChannelCount() override { return m_channelCount; }
    bool is48VOnValue(Quillmark::IValue* value) override { return holds(ScpRole::Phantom, value); }
    bool isHPFOnValue(Quillmark::IValue* value) override { return holds(ScpRole::HighPassOn, value); }
    bool isGainCompOnValue(Quillmark::IValue* value) override { return holds(ScpRole::GainCompOn, value); }
    bool isHPFFreqValue(Quillmark::IValue* value) override { return holds(ScpRole::HighPassFrequency, value); }
    bool isHAGainValue(Quillmark::IValue* value) override { return holds(ScpRole::HeadAmpGain, value); }
    bool isCompGainValue(Quillmark::IValue* value) override { return holds(ScpRole::CompGain, value); }
    Quillmark::IValue* get48VOnValue(Quillmark::int32 channel) override { return valueOf(ScpRole::Phantom, channel); }
    Quillmark::IValue* getHPFOnValue(Quillmark::int32 channel) override { return valueOf(ScpRole::HighPassOn, channel); }
    Quillmark::IValue* getGainCompOnValue(Quillmark::int32 channel) override { return valueOf(ScpRole::GainCompOn, channel); }
    Quillmark::IValue* getHPFFreqValue(Quillmark::int32 channel) override { return valueOf(ScpRole::HighPassFrequency, channel); }
    Quillmark::IValue* getHAGainValue(Quillmark::int32 channel) override { return valueOf(ScpRole::HeadAmpGain, channel); }
    Quillmark::IValue* getCompGainValue(Quillmark::int32 channel) override { return valueOf(ScpRole::CompGain, channel); }

    // One step of the state machine; first the bytes the connection received.
    void onIdle() override;
    // A value object changed: its "set" line goes to the unit when it differs from what the
    // unit last told, and the finder's group is told in every case.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    // The receive processing of bytes from the unit (only while active).
    void receive(std::string_view bytes);

protected:
    PRAM_SCPClient(const ScpFamily& family, Quillmark::IHostServiceDirectory* hostContext, IScpClientFinder* finder,
        const Quillmark::String& address);
    ~PRAM_SCPClient() override;

private:
    enum class Phase {
        Connect,
        AwaitConnect,
        Handshake,
        Send,
        Wait,
        Ready,
        Running,
        Closing,
        AwaitThreadEnd,
        Stopped,
        Lost,
    };
    enum class LineResult {
        Next,
        Stop,
    };

    Quillmark::IIdleHandler* idleView() { return this; }
    void registerIdle(bool on);
    void step();
    void sendStep();
    void endThread();
    void advance();
    void jumpTo(ScpStep target);
    void clientGone();
    void restartHandshake();
    // Counts a resend down and queues it; false when none is left.
    bool retryLastCommand();
    void queueCommand(const std::string& text);
    void resetCaches();

    LineResult processLine(std::string_view line);
    LineResult handleStartupReply(std::string_view rest);
    bool parseValueReply(std::string_view text);
    bool parseNotify(std::string_view text);
    bool applyUnitNumber(const ScpChannelMatch& match, std::string_view& rest);
    void queueChannelReads();
    void handleTimer(Quillmark::UTimer* timer);

    bool holds(ScpRole role, Quillmark::IValue* value) const;
    Quillmark::IValue* valueOf(ScpRole role, Quillmark::int32 channel) const;
    std::ptrdiff_t indexOf(ScpRole role) const;
    // The channels whose caches exist: channelCount, but none before the caches are filled.
    Quillmark::int32 knownChannels() const;

    const ScpFamily& m_family;
    Quillmark::IHostServiceDirectory* m_hostContext;
    IScpClientFinder* m_finder;
    std::string m_address;
    Quillmark::String m_deviceName;
    Quillmark::int32 m_channelCount { 0 };
    bool m_active { false };
    bool m_valuesPublished { false };
    bool m_idleRegistered { false };
    Phase m_phase { Phase::Stopped };
    std::size_t m_step { 0 };
    std::string m_receiveBuffer;
    std::string m_lastCommand;
    Quillmark::int32 m_retriesLeft { 0 };
    Quillmark::OPtr<Quillmark::UTimer> m_replyTimer;
    Quillmark::OPtr<Quillmark::UTimer> m_pollTimer;
    Quillmark::OPtr<Quillmark::UTimer> m_reconnectTimer;
    // Per kind, in kind order: the unit's last value of each channel, and the value objects.
    std::vector<std::vector<Quillmark::int32>> m_caches;
    std::vector<std::vector<Quillmark::OPtr<Quillmark::IValue>>> m_values;
    std::unique_ptr<PRAM_SCPSocketThread> m_socketThread;
};

} // namespace PRAM
