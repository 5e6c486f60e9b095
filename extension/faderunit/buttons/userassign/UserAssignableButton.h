#pragma once

#include "extension/device/controls/KIV_Button.h"

#include "base/core/object/OPtr.h"

#include <string>

namespace Quillmark {
class UTimer;
}

namespace kiv_setup {
class IKIV_UserAssign;
}

namespace JLU {

class StripMap;
class UnitValues;

// One of the three user-assignable keys of a fader unit (area 6, LED id = index 0 to 2):
// it runs the host command that item index of bank 0 of the unit's setup tree
// "UserAssignJLU1" to "UserAssignJLU3" names, once at the press and, with the item's repeat
// flag, again 600 ms after it and then every 100 ms until the release. "VORDA" "Come Here
// Mouse" puts the pointer at the centre of the work area of the monitor the unit's mixer
// window was placed on. The LED is lit while pressed, dim while the host can run the
// command (asked once a second), off otherwise and for an empty item.
//
// Use: the area makes it and calls attach once. The host context, the device, the unit
// values and the strip map outlive it. Main thread only.
class UserAssignableButton : public KIV_Button {
    QM_CLASS(UserAssignableButton, KIV_Button)
public:
    static constexpr Quillmark::int32 kRepeatTimer = 0;
    static constexpr Quillmark::int32 kPollTimer = 1;
    static constexpr Quillmark::int32 kRepeatDelayMs = 600;
    static constexpr Quillmark::int32 kRepeatMs = 100;
    static constexpr Quillmark::int32 kPollMs = 1000;

    UserAssignableButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device,
        Quillmark::uint8 areaId, Quillmark::int32 index, UnitValues* unitValues, StripMap* stripMap);
    // Cancels its queued messages, leaves the item's group and sends the LED off.
    ~UserAssignableButton() override;

    // Joins the setup tree's group, makes the timers (the poll timer running) and shows the
    // LED.
    void attach();
    // Reads the key's item again and shows the LED for it.
    void refresh();
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // "ExecUserAssignable", the timers and the setup tree's change message.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    bool commandAvailable() const { return m_commandAvailable; }
    bool commandIssued() const { return m_commandIssued; }
    Quillmark::UTimer* timer(Quillmark::int32 tag) const;

private:
    kiv_setup::IKIV_UserAssign* tree() const;
    // Copies category, name and repeat flag of the key's item; false without the item.
    bool readItem();
    bool hasCommand() const { return !m_category.empty() && !m_commandName.empty(); }
    bool isComeHereMouse() const;
    void runCommand();
    void comeHereMouse();
    void poll();
    void showIdleLed();
    // Dim while the host can run the key's command, else dark.
    Quillmark::int32 idleLedState() const;

    Quillmark::int32 m_index;
    UnitValues* m_unitValues;
    StripMap* m_stripMap;
    std::string m_category;
    std::string m_commandName;
    bool m_repeat { false };
    bool m_commandAvailable { false };
    bool m_commandIssued { false };
    Quillmark::int32 m_group { 0 };
    Quillmark::OPtr<Quillmark::UTimer> m_repeatTimer;
    Quillmark::OPtr<Quillmark::UTimer> m_pollTimer;
};

} // namespace JLU
