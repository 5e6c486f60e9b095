#pragma once

#include "extension/settings/console/IKIV_SetupItem.h"

namespace kiv_setup {

// The fader unit's channel filter: for each channel type the bit number (0 to 7) of the
// filter group its channels belong to, in the order inputs, audio, outputs, effect, group,
// midi, synth, rewire, vca, sampler. The setters answer 0 when the value is accepted and 1
// when it is refused.
class IKIV_ChFilter : public IKIV_SetupItem {
public:
    static constexpr Quillmark::FUID iid { 0xE8C30E78, 0x8BA24386, 0x9C98D70E, 0xA43F20F8 };

    virtual Quillmark::uint8 getInput() = 0;
    virtual Quillmark::uint8 getAudio() = 0;
    virtual Quillmark::uint8 getOutput() = 0;
    virtual Quillmark::uint8 getFx() = 0;
    virtual Quillmark::uint8 getGroup() = 0;
    virtual Quillmark::uint8 getMidi() = 0;
    virtual Quillmark::uint8 getInstrument() = 0;
    virtual Quillmark::uint8 getRewire() = 0;
    virtual Quillmark::uint8 getVCA() = 0;
    virtual Quillmark::uint8 getSampler() = 0;
    virtual Quillmark::tresult setInput(Quillmark::uint8 value) = 0;
    virtual Quillmark::tresult setAudio(Quillmark::uint8 value) = 0;
    virtual Quillmark::tresult setOutput(Quillmark::uint8 value) = 0;
    virtual Quillmark::tresult setFx(Quillmark::uint8 value) = 0;
    virtual Quillmark::tresult setGroup(Quillmark::uint8 value) = 0;
    virtual Quillmark::tresult setMidi(Quillmark::uint8 value) = 0;
    virtual Quillmark::tresult setInstrument(Quillmark::uint8 value) = 0;
    virtual Quillmark::tresult setRewire(Quillmark::uint8 value) = 0;
    virtual Quillmark::tresult setVCA(Quillmark::uint8 value) = 0;
    virtual Quillmark::tresult setSampler(Quillmark::uint8 value) = 0;
    virtual Quillmark::uint8 getDefaultInput() = 0;
    virtual Quillmark::uint8 getDefaultAudio() = 0;
    virtual Quillmark::uint8 getDefaultOutput() = 0;
    virtual Quillmark::uint8 getDefaultFx() = 0;
    virtual Quillmark::uint8 getDefaultGroup() = 0;
    virtual Quillmark::uint8 getDefaultMidi() = 0;
    virtual Quillmark::uint8 getDefaultInstrument() = 0;
    virtual Quillmark::uint8 getDefaultRewire() = 0;
    virtual Quillmark::uint8 getDefaultVCA() = 0;
    virtual Quillmark::uint8 getDefaultSampler() = 0;

protected:
    ~IKIV_ChFilter() = default;
};

} // namespace kiv_setup
