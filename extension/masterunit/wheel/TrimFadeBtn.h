#pragma once

#include "extension/masterunit/core/JMU_WheeMode.h"
#include "extension/masterunit/keys/Jmu_Btn.h"

#include "base/core/object/IPtr.h"

#include <array>

namespace Quillmark {
class IValue;
}

namespace JMU {

// A fade or trim key of the wheel area (area 13): fade in (7), fade out (8), trim start (11)
// and trim end (12), each switching its host mode ("eventFadeIn", "eventFadeOut",
// "eventTrimStart", "eventTrimEnd") while held. With the alternate modifier held a trim key
// switches the selection's edge ("selectionTopMode", "selectionBottomMode") under the range
// tool and the trim fade ("eventTrimFadeStart", "eventTrimFadeEnd") otherwise; its release
// clears all three. Under the range tool the fade keys are off and ignore presses, the trim
// keys turn red. Lit while held or while its mode is on, dim otherwise, off without a project.
// A tool change clears the key's modes. Main thread only.
class TrimFadeBtn final : public Jmu_Btn, public JMU_WheeMode {
    QM_CLASS(TrimFadeBtn, Jmu_Btn)
public:
    static constexpr Quillmark::uint8 kAreaId = 13;
    static constexpr Quillmark::uint8 kFadeIn = 7;
    static constexpr Quillmark::uint8 kFadeOut = 8;
    static constexpr Quillmark::uint8 kTrimStart = 11;
    static constexpr Quillmark::uint8 kTrimEnd = 12;
    static constexpr Quillmark::int32 kRangeTool = 2;

    // elementId is one of the four keys.
    TrimFadeBtn(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, JMU_SharedValues* sharedValues,
        Quillmark::uint8 elementId);
    // Sends the LED off.
    ~TrimFadeBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void refreshLed() override;

private:
    bool isTrim() const { return ledId() == kTrimStart || ledId() == kTrimEnd; }
    // Sets the colour by the tool and answers the state without a mode on.
    Quillmark::int32 baseState();
    bool anyModeOn() const;
    void clearModes();

    // The key's mode, then for a trim key the selection's edge and the trim fade.
    std::array<Quillmark::IPtr<Quillmark::IValue>, 3> m_modes;
};

} // namespace JMU
