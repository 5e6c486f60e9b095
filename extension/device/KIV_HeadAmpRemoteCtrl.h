#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"

#include <vector>

namespace Quillmark {
class FUnknown;
class IHostPort;
class IValue;
namespace TrackMixer {
class IMixerObject;
class IRoutingList;
}
}
namespace PRAM {
class IPRAM_PrmAccessor;
}

namespace KIV {

// The preamps that feed one mixer channel: which head-amp source serves the channel's
// audio inputs (a serial head amp, a stage box of either family, or none), the preamp
// values of a parameter type, keeping the preamps of a multi-input channel in step, and
// the texts of gain, trim and high-pass values. The owner sets the channel and calls update
// whenever the channel or the host's routing changes. The preamp values come from the
// accessor of the process's KIV_PRAMAccessorManager; without it every value operation
// answers null, false or nothing. Main thread only.
class KIV_HeadAmpRemoteCtrl {
public:
    // The sources, as source answers them.
    static constexpr Quillmark::int32 kSerialSource = 0;
    static constexpr Quillmark::int32 kVoaSource = 1;
    static constexpr Quillmark::int32 kQvmSource = 2;
    static constexpr Quillmark::int32 kNoSource = 3;

    // The parameter types of getParameter and parameterId.
    enum ParameterType : Quillmark::int32 {
        kGain = 0,
        kTrim = 1,
        kPhantomPower = 2,
        kHighPassOn = 3,
        kHighPassFrequency = 4,
        kGainCompensation = 5,
        kCompensationGain = 6,
    };

    // hostContext, which outlives the control, answers the audio device and the port list.
    explicit KIV_HeadAmpRemoteCtrl(Quillmark::FUnknown* hostContext);
    virtual ~KIV_HeadAmpRemoteCtrl();

    KIV_HeadAmpRemoteCtrl(const KIV_HeadAmpRemoteCtrl&) = delete;
    KIV_HeadAmpRemoteCtrl& operator=(const KIV_HeadAmpRemoteCtrl&) = delete;

    // The channel shown, or null; takes effect with the next update.
    void setChannel(Quillmark::TrackMixer::IMixerObject* channel);
    Quillmark::TrackMixer::IMixerObject* channel() const { return m_channel.get(); }

    // Reads the channel's inputs again and picks the source.
    void update();

    Quillmark::int32 source() const { return m_source; }
    Quillmark::uint8 serialUnit() const { return m_serialUnit; }
    const std::vector<Quillmark::uint8>& serialChannels() const { return m_serialChannels; }

    // The preamp value of the channel's first input for the type, or null; no reference.
    Quillmark::IValue* getParameter(Quillmark::int32 type);
    // Sets the value's integer on the same parameter of every other preamp of the channel.
    void attach(Quillmark::IValue* value);
    // Whether the channel's preamps hold the same setting as value.
    bool valuesAgree(Quillmark::IValue* value);
    // Whether a change of changed concerns the parameter that value shows.
    bool isLinkedParameter(Quillmark::IValue* value, Quillmark::IValue* changed);

    Quillmark::String gainText(Quillmark::int32 raw) const;
    Quillmark::String trimText(Quillmark::int32 raw) const;
    // The high-pass frequency of the index 0 to 59; empty outside or for a source without
    // one.
    Quillmark::String hpfText(Quillmark::int32 index) const;

    // The port's place among the host's audio inputs, -1 when it is none.
    Quillmark::int32 audioPortIndex(Quillmark::IHostPort* port);
    // Whether the host's audio driver is one of the network-audio drivers.
    bool isDanteDriver();
    // The accessor's parameter id (serial: the base) of the type for the current source; 0
    // when the source offers none.
    Quillmark::int32 parameterId(Quillmark::int32 type) const;
    // Serial source only: the base whose value on one of the channel's serial channels is
    // value; 0 when none.
    Quillmark::int32 parameterBase(Quillmark::IValue* value);

private:
    // The accessor, or null when there is no manager or no accessor, or, when ready is,
    // the accessor does not report itself ready.
    static Quillmark::OPtr<PRAM::IPRAM_PrmAccessor> accessor(bool ready);

    void readInputs();
    Quillmark::uint8 findSerialUnit(bool dante);
    void collectSerialChannels();
    // The audio input indexes of the ports when each is served by a stage box of the
    // family, else empty.
    std::vector<Quillmark::int32> collectStageBoxInputs(bool dante, Quillmark::int32 family);
    // The port of each entry of the input list.
    std::vector<Quillmark::IHostPort*> inputPorts() const;

    // The channel's preamp value of the parameter (serial: the base) for input number
    // place; null when there is none.
    Quillmark::IValue* preampValue(PRAM::IPRAM_PrmAccessor& accessor, Quillmark::int32 parameter, size_t place);
    size_t preampCount() const;
    // The stage-box kind of value for the current family; 0 for the serial source or none.
    Quillmark::int32 stageBoxKind(PRAM::IPRAM_PrmAccessor& accessor, Quillmark::IValue* value);
    // The parameter (base or kind) of the channel that value belongs to; 0 when none.
    Quillmark::int32 parameterOf(PRAM::IPRAM_PrmAccessor& accessor, Quillmark::IValue* value);
    // Whether every existing value of the parameter holds the first one's integer.
    bool allAgree(PRAM::IPRAM_PrmAccessor& accessor, Quillmark::int32 parameter);
    bool allEqual(PRAM::IPRAM_PrmAccessor& accessor, Quillmark::int32 parameter, Quillmark::int32 integer);
    bool stageBoxValuesAgree(PRAM::IPRAM_PrmAccessor& accessor, Quillmark::IValue* value);

    Quillmark::FUnknown* m_hostContext;
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> m_channel;
    Quillmark::OPtr<Quillmark::TrackMixer::IRoutingList> m_inputs;
    Quillmark::int32 m_source { kNoSource };
    Quillmark::uint8 m_serialUnit { 0 };
    std::vector<Quillmark::uint8> m_serialChannels;
    std::vector<Quillmark::int32> m_voaInputs;
    std::vector<Quillmark::int32> m_qvmInputs;
};

} // namespace KIV
