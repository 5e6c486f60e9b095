#pragma once

#include "extension/masterunit/keys/Jmu_Btn.h"

namespace Quillmark {
}

namespace JMU {

// The save key of the wheel area (area 13, element 24): the setup's "SaveButton" chooses
// "File" "Save New Version" (0) or "File" "Save" (1); another value keeps the command chosen
// before (none at first). A press runs it from the key's button timer, kButtonTimerMs later,
// while a project is active and the host can run it; the LED is dim while it could run, off
// otherwise, refreshed about every kRefreshMs of idle time. Follows the setting from
// construction to destruction. Main thread only.
class SaveBtn final : public Jmu_Btn {
    QM_CLASS(SaveBtn, Jmu_Btn)
public:
    static constexpr Quillmark::uint8 kAreaId = 13;
    static constexpr Quillmark::uint8 kLedId = 24;
    static constexpr Quillmark::int32 kRefreshMs = 1000;

    SaveBtn(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device);
    // Sends the LED off.
    ~SaveBtn() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // The base's messages; then the button timer's tick saves, "SaveButton" chooses again.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    void refreshLed() override;
    void onIdle() override;

    // Null while no command is chosen.
    const Quillmark::char8* command() const { return m_command; }

private:
    void chooseCommand();
    bool canSave() const;

    const Quillmark::char8* m_command { nullptr };
    Quillmark::int32 m_lastRefresh { 0 };
    bool m_pressed { false };
};

} // namespace JMU
