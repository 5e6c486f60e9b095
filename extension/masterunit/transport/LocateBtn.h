#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"

namespace Quillmark {
class IValue;
class UTimer;
} // namespace Quillmark

namespace JMU {

class JMU_Device;

// A locate key of the navigation area (elements 7 left and 8 right, no LED). A press goes to
// its locator, or with modifier bit 4 sets it; the command runs at a release within
// kLocateMs or after kLocateMs while held. Both keys pressed within kLocateMs locate the
// selection (its end with modifier bit 1) once. While the keypad popup is in use (keypad
// mode 5) the keys type "<" and ">" into the panel instead. Both keys share the locate bits
// value, whose bit each sets while held; they watch it from construction to destruction.
// The unit outlives the key. Main thread only.
class LocateBtn final : public Jmu_Btn {
    QM_CLASS(LocateBtn, Jmu_Btn)
public:
    static constexpr Quillmark::uint8 kLeft = 7;
    static constexpr Quillmark::uint8 kRight = 8;
    static constexpr Quillmark::int32 kLocateMs = 300;
    static constexpr Quillmark::int32 kPopupMode = 5;
    static constexpr Quillmark::int32 kSetModifier = 4;
    static constexpr Quillmark::int32 kEndModifier = 1;
    static constexpr Quillmark::int32 kBothBits = 3;

    // The values: the keypad's mode, the modifiers (bits 1, 2, 4) and the locate bits.
    struct Values {
        Quillmark::IValue* keypadMode;
        Quillmark::IValue* modifiers;
        Quillmark::IValue* locateBits;
    };

    LocateBtn(Quillmark::IHostServiceDirectory* hostContext, JMU_Device* unit, Quillmark::uint8 elementId, const Values& values);
    ~LocateBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // A change of the locate bits: the chord of both keys.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    Quillmark::UTimer* locateTimer() const { return m_timer.get(); }

private:
    Quillmark::int32 ownBit() const { return ledId() == kLeft ? 1 : 2; }
    Quillmark::int32 bits() const;
    void setBits(Quillmark::int32 bits) const;
    bool modifierHas(Quillmark::int32 bit) const;
    void onPress();
    void onRelease();
    void perform(const Quillmark::char8* command) const;
    void runPending();

    JMU_Device* m_unit;
    Quillmark::IPtr<Quillmark::IValue> m_keypadMode;
    Quillmark::IPtr<Quillmark::IValue> m_modifiers;
    Quillmark::IPtr<Quillmark::IValue> m_locateBits;
    Quillmark::OPtr<Quillmark::UTimer> m_timer;
    const Quillmark::char8* m_pending { nullptr };
};

} // namespace JMU
