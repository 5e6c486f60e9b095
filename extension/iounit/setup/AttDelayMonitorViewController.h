#pragma once

#include "extension/iounit/setup/AttDelaySender.h"
#include "extension/model/CR_Device.h"
#include "extension/setup/SetupController.h"

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"

namespace Quillmark {
class IHostValueStore;
}

namespace Quillmark::TrackMixer {
class IMixerObject;
}

namespace RUX_HardwareSetup {

class PageTicker;

// The speaker rows of one monitor (index 0 to 3, the control room's "SpeakerOutChannel"
// channels) on the I/O rack's attenuation and delay page: per speaker (at most kRows) its
// availability, switch, channel and port names, attenuation and delay, shown by the skin's
// "RUX_AttDelayMonitorView_A" to "_D". Every change of a switch, attenuation or delay is
// written at once to the host store (RUX::MonitorStore); while the control room plays this
// monitor it also goes to the racks that feed it, a switch at once, attenuations and delays
// in their latest texts on the next 200 ms tick. The page makes, initializes and releases
// it; main thread only.
class AttDelayMonitorViewController final : public SetupController {
public:
    static constexpr Quillmark::int32 kRows = AttDelaySender::kMostSpeakers;
    // The values of a row, in the order of their tags.
    enum RowField : Quillmark::int32 { kAvailable,
        kSpeaker,
        kChannelName,
        kPortName,
        kAttenuation,
        kDelay,
        kHide,
        kFieldCount };
    static constexpr RowField kChannelNameField = kChannelName;
    static constexpr RowField kPortNameField = kPortName;

    AttDelayMonitorViewController(Quillmark::IHostServiceDirectory* hostContext, Quillmark::int32 monitorIndex);

    // Makes the values, the attenuations and delays parsed from typed numbers, and the
    // flush timer; kResultOk.
    Quillmark::tresult initialize();
    Quillmark::tresult onValueChanged(Quillmark::int32 tag, Quillmark::IValue& value) override;

    // The header and the rows shown as far as the host has the monitor and its speakers.
    void updateAvailability();
    // Everything the rows show read again from the host and the store; a value it changes
    // is stored and sent as a user's edit.
    void refreshChannels();

    // A row's values as a preset or the store sets them (speaker index 0 to kRows - 1);
    // the texts are parsed as typed ones.
    void setSpeakerOn(Quillmark::int32 speaker, Quillmark::int32 on);
    void setAttText(Quillmark::int32 speaker, const Quillmark::String& text);
    void setDelayText(Quillmark::int32 speaker, const Quillmark::String& text);
    void setChannelAvailable(Quillmark::int32 speaker, bool available);
    // The row's switch, 0 without the value.
    Quillmark::int32 speakerOn(Quillmark::int32 speaker) const;
    // The row's attenuation in dB (-12.1 for "-oo") or delay in ms as shown; 0 without the
    // value.
    double levelValue(bool attenuation, Quillmark::int32 speaker) const;
    // The text a row's value shows; empty without the value.
    Quillmark::String rowText(Quillmark::int32 speaker, RowField field) const;
    // The pending attenuations and delays to the racks of the played monitor; the flush
    // timer's tick.
    void flushPending();

    Quillmark::int32 monitorIndex() const { return m_monitorIndex; }
    // The monitor's channel of the control room, or null.
    Quillmark::TrackMixer::IMixerObject* monitorChannel() const;

private:
    ~AttDelayMonitorViewController() override;

    static Quillmark::int32 tagOf(Quillmark::int32 speaker, RowField field);
    Quillmark::IValue* rowValue(Quillmark::int32 speaker, RowField field) const;
    bool isPlayed();
    void showAbsentMonitor();
    void refreshRow(Quillmark::int32 speaker, Quillmark::IHostPort* port, Quillmark::uint64 speakerMask);
    // The host's name of the port; empty when the registry names none.
    Quillmark::String portName(Quillmark::IHostPort* port) const;
    void setText(Quillmark::int32 speaker, RowField field, const Quillmark::String& text, bool notify) const;
    void setLevelList(Quillmark::int32 speaker, RowField field, bool filled) const;

    const Quillmark::int32 m_monitorIndex;
    mutable CR_Device m_controlRoom;
    Quillmark::OPtr<Quillmark::IHostValueStore> m_store;
    AttDelaySender m_sender;
    AttDelaySender::PendingTexts m_pendingAttenuations;
    AttDelaySender::PendingTexts m_pendingDelays;
    Quillmark::OPtr<PageTicker> m_ticker;
};

} // namespace RUX_HardwareSetup
