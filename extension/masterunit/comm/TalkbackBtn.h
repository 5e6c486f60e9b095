#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"
#include "extension/model/CR_Device.h"

#include <vector>

namespace Quillmark {
class IValue;
class UTimer;
} // namespace Quillmark

namespace JMU {

// The talkback key of the communication area (area 9, LED 3): a smart switch by the
// "SmartSwitchTalkBackDelay" setting. A press switches the first talkback channel's
// "talkbackEnable" (or the control room's "talkback" without one) on; released before the
// delay it stays on, held longer it goes off at the release; a press while on switches it
// off. With the switch off the key is push-to-talk, with delay 0 it only latches. The LED
// (monitor session) shows whether any of the first four talkback channels is enabled. Watches
// the control room, its "talkback" and the channels' values from construction to
// destruction. Main thread only.
class TalkbackBtn final : public Jmu_Btn {
    QM_CLASS(TalkbackBtn, Jmu_Btn)
public:
    static constexpr Quillmark::uint8 kAreaId = 9;
    static constexpr Quillmark::uint8 kLedId = 3;
    static constexpr Quillmark::int32 kDelayTimerTag = 112;
    static constexpr Quillmark::int32 kWatchedChannels = 4;
    static constexpr const Quillmark::char8* kTalkbackChannel = "TalkbackChannel";

    TalkbackBtn(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device);
    ~TalkbackBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // "SmartSwitchTalkBackDelay" reads the delay again; "SmartSwitchOthersDelay" is not this
    // key's; the delay timer marks a press held.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    void refreshLed() override;

    // Milliseconds, or kSmartSwitchOff.
    Quillmark::int32 talkbackDelay() const { return m_delay; }
    Quillmark::UTimer* delayTimer() const { return m_delayTimer.get(); }

private:
    void readDelay();
    void watchChannels();
    void unwatchChannels();
    // The value the key switches, or null.
    Quillmark::IValue* target() const;
    void toggle(Quillmark::IValue* value);

    CR_Device m_controlRoom;
    Quillmark::IPtr<Quillmark::IValue> m_talkback;
    Quillmark::OPtr<Quillmark::UTimer> m_delayTimer;
    bool m_held { false };
    bool m_pressed { false };
    std::vector<Quillmark::IPtr<Quillmark::IValue>> m_watched;
    Quillmark::int32 m_delay { kSmartSwitchOff };
};

} // namespace JMU
