#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"
#include "extension/model/CR_Device.h"

#include <string>

namespace Quillmark {
}

namespace JMU {

// The cue level LED of a studio in the studio area (area 4, LEDs 5 to 8 for studios 1 to 4,
// monitor session), looked at every kRefreshMs of idle time: green from -40 dB, amber from
// -18 dB, red from 0 dB, off below -40 dB, at "-oo" or without the studio's meter. Its
// presses act as a key without command. Watches the control room and the host's idle calls
// from construction to destruction. Main thread only.
class CueIndicator final : public Jmu_Btn {
    QM_CLASS(CueIndicator, Jmu_Btn)
public:
    static constexpr Quillmark::uint8 kAreaId = 4;
    static constexpr Quillmark::uint8 kFirstLed = 5;
    static constexpr Quillmark::int32 kRefreshMs = 200;

    CueIndicator(Quillmark::IHostServiceDirectory* hostContext, Quillmark::uint8 elementId, IControlDevice* device);
    ~CueIndicator() override;

    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void refreshLed() override;
    void onIdle() override;

    struct Level {
        bool lit;
        Quillmark::uint8 red;
        Quillmark::uint8 green;
        Quillmark::uint8 blue;
    };
    // The LED of a meter text.
    static Level levelOf(const std::string& text);

private:
    CR_Device m_controlRoom;
    Quillmark::int32 m_lastTick { 0 };
};

} // namespace JMU
