#pragma once

#include "extension/masterunit/keys/AssignedCommandBtn.h"

#include <string>

namespace Quillmark {
class IValue;
} // namespace Quillmark

namespace JMU {

// A key of the automation area (area 7, LED ids 1 to 8) that runs the host command the
// master unit's "Automation" setting assigns it (the area's default until one is assigned).
// For a command that switches a state of the host's automation (kStateValues) the LED shows
// that value; a value of more than two states the key only toggles. Otherwise the LED shows
// whether the host can run the command, looked at again about once a second. Watches the
// setting and its value from construction to destruction. Main thread only.
class AutomationBtn3 final : public AssignedCommandBtn {
    QM_CLASS(AutomationBtn3, AssignedCommandBtn)
public:
    static constexpr Quillmark::uint8 kAreaId = 7;

    // defaultCommand is not copied (the area gives literals).
    AutomationBtn3(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 ledId,
        const Quillmark::char8* defaultCommand);
    ~AutomationBtn3() override;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // "Automation" takes the assignment again; the brightness settings refresh the LED.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    void enterModalMode() override;
    void refreshLed() override;

    // The name of the host automation value that shows the command's state, or null.
    static const Quillmark::char8* stateValueName(const std::string& command);

private:
    void takeAssignment();
    void bindStateValue();
    bool isAssigned() const;
    void showValue();
    // The idle refresh: refreshLed.
    void refreshCommandLed() override { refreshLed(); }

    Quillmark::IPtr<Quillmark::IValue> m_stateValue;
};

} // namespace JMU
