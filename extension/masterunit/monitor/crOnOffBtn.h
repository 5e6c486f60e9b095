#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"
#include "extension/model/CR_Device.h"

namespace Quillmark {
class IValue;
}

namespace JMU {

class JMU_SharedValues;

// An on/off key of one named value of the control room (monitor session): "applyRefVolume",
// "mute" and "enableAlertDim" in the control-room area (6), "multipleMonitorSource" in the
// monitor area (5, LED 3; off while there is at most one monitor source). The value is the
// control room's, or with the phones mode on the headphone channel's (the control room's in
// area 5), or with the monitor target 2 to 5 the studio channel's; "enableAlertDim" (LED 4)
// binds once. Watches the control room, the phones mode and the monitor target from
// construction to destruction. Main thread only.
class crOnOffBtn final : public Jmu_Btn {
    QM_CLASS(crOnOffBtn, Jmu_Btn)
public:
    static constexpr Quillmark::int32 kColourCount = 6;
    // The indices of colourOf that the areas give their keys.
    static constexpr Quillmark::int32 kRedIndex = 0;
    static constexpr Quillmark::int32 kGreenIndex = 1;
    static constexpr Quillmark::int32 kOrangeIndex = 3;

    // valueName is not copied (the areas give literals); colourIndex picks the colour of
    // colourOf.
    crOnOffBtn(Quillmark::IHostServiceDirectory* hostContext, Quillmark::uint8 areaId, Quillmark::uint8 ledId,
        const Quillmark::char8* valueName, JMU_SharedValues* sharedValues, IControlDevice* device,
        Quillmark::int32 colourIndex);
    ~crOnOffBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    void refreshLed() override;

    struct Colour {
        Quillmark::uint8 red;
        Quillmark::uint8 green;
        Quillmark::uint8 blue;
    };
    // The master unit's key colours by index; entry 0 for an index beyond them.
    static Colour colourOf(Quillmark::int32 index);

    Quillmark::IValue* boundValue() const { return m_value.get(); }

private:
    bool controlRoomExists() const;
    void bind();

    CR_Device m_controlRoom;
    Quillmark::IPtr<Quillmark::IValue> m_value;
    Quillmark::uint8 m_areaId;
    const Quillmark::char8* m_valueName;
    Quillmark::IPtr<Quillmark::IValue> m_phonesMode;
    Quillmark::IPtr<Quillmark::IValue> m_monitorTarget;
};

} // namespace JMU
