#pragma once

#include "extension/device/controls/KIV_Button.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

namespace Quillmark {
class IUpdateHandler;
class IValue;
class IHostAutomation;
}

namespace JLU {

// An automation key of the fader unit (area 1) that shows one host value of the host's
// automation settings: it watches the value it binds and shows its LED at each change of
// it. Without the host's dependency service it binds nothing.
//
// Use: the automation area makes it and calls its bind step once. The host context and
// the device outlive it. Main thread only.
class AutomationValueButton : public KIV_Button {
    QM_CLASS(AutomationValueButton, KIV_Button)
public:
    AutomationValueButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device,
        Quillmark::uint8 ledId, Quillmark::uint8 areaId, Quillmark::uint8 red, Quillmark::uint8 green,
        Quillmark::uint8 blue);
    // Stops watching and sends the LED off.
    ~AutomationValueButton() override;

    // Shows the LED by the bound value.
    virtual void showLed() = 0;
    // A change of the bound value shows it; its destruction forgets it.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;

    Quillmark::IValue* boundValue() const { return m_value.get(); }

protected:
    // The host's automation settings service; null without it.
    Quillmark::OPtr<Quillmark::IHostAutomation> settings() const;
    // Watches value (null: none) and shows the LED; 1 without the dependency service or
    // value.
    Quillmark::int32 bindValue(Quillmark::IValue* value);

private:
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    Quillmark::IPtr<Quillmark::IValue> m_value;
};

} // namespace JLU
