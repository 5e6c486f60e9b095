#pragma once

#include "extension/faderunit/base/WatchingButton.h"

#include "base/core/object/IPtr.h"

namespace Quillmark {
class IValue;
}

namespace JLU {

class StripMap;
class UnitValues;

// The bank button of the channel-view area (element 21): switches the unit's bankMode (the
// linked units' while linked), under which each step of the channel scroll buttons moves
// the console by 8 channels; lit while on, dim while off. The unit's records outlive it.
class CVBankButton : public WatchingButton {
    QM_CLASS(CVBankButton, WatchingButton)
public:
    static constexpr Quillmark::uint8 kElement = 21;

    CVBankButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, UnitValues* unitValues,
        StripMap* stripMap);
    // Drops its queued messages, leaves the link group, stops watching, LED dark.
    ~CVBankButton() override;

    // Watches both copies of bankMode, shows dim and joins the link group.
    void attach();
    void refresh();
    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // "LinkMessage" shows the copy now in use.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    Quillmark::IValue* bankValue() const;

private:
    UnitValues* m_unitValues;
    StripMap* m_stripMap;
    Quillmark::IPtr<Quillmark::IValue> m_watchedValue;
    bool m_joined { false };
};

} // namespace JLU
