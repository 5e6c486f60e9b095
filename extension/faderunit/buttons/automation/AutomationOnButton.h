#pragma once

#include "extension/device/controls/KIV_Button.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

#include <array>

namespace Quillmark {
class IUpdateHandler;
class IValue;
}

namespace JLU {

// The automation-on key (area 1, element 0): lit while the mixer reads all automation
// ("readAll" of "Mixer") and no write or read exclusion is set, dim while one is (or is
// missing), off while "readAll" is off or missing. A press while reading suspends reading
// and writing of all automation (host commands "Automation" "Suspend Reading All" and
// "Suspend Writing All").
//
// Use: the automation area makes it and calls bindExcludes once. The host context and the
// device outlive it. Main thread only.
class AutomationOnButton : public KIV_Button {
    QM_CLASS(AutomationOnButton, KIV_Button)
public:
    static constexpr Quillmark::uint8 kElement = 0;
    // "writeExcludeFaders" ... "writeExcludeAll", "readExcludeFaders" ... "readExcludeAll".
    static constexpr size_t kExclusionCount = 18;

    AutomationOnButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 areaId);
    // Stops watching and sends the LED off.
    ~AutomationOnButton() override;

    // Watches the exclusions and "readAll" and shows the LED; 1 without the dependency
    // service.
    Quillmark::int32 bindExcludes();
    void showLed();
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    // Any change shows the LED again; a destroyed value is forgotten.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;

private:
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    std::array<Quillmark::IPtr<Quillmark::IValue>, kExclusionCount> m_exclusions;
    Quillmark::IPtr<Quillmark::IValue> m_readAll;
};

} // namespace JLU
