#pragma once

#include "extension/faderunit/base/WatchingButton.h"

#include "base/core/object/IPtr.h"

#include <vector>

namespace Quillmark {
class IValue;
}

namespace JLU {

class StripMap;
class UnitValues;

// A channel-filter button of the channel-view area (elements 4 to 9: filter groups 1 to 6,
// bits 2 to 64): toggles its group in the unit's channelFilter (the linked units' while
// linked); Control alone keeps its group alone, Alt alone switches all six on. It keeps the
// console device's "ch-filter:" values of the channel kinds that "ChFilter" gives its group
// equal to its bit, both ways. Without a kind in its group it is dark, ignores presses and
// keeps its bit off. The unit's records outlive it.
class CVChFilterButton : public WatchingButton {
    QM_CLASS(CVChFilterButton, WatchingButton)
public:
    CVChFilterButton(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 element,
        Quillmark::uint8 filterBit, UnitValues* unitValues, StripMap* stripMap);
    // Leaves its groups, stops watching, LED dark.
    ~CVChFilterButton() override;

    // Switches its group on in both copies, finds its kinds and joins the link and
    // "ChFilter" groups.
    void attach();
    // 1 without the update handler or for null; else keeps and watches the value: 0.
    Quillmark::int32 addValue(Quillmark::IValue* value);
    // Stops watching the kept values and forgets them.
    void clearValues();
    // Sets every kept value to the button's bit: 0, or 1 without channelFilter.
    Quillmark::int32 pushState();
    void showState();
    void refreshKinds();
    Quillmark::IValue* channelFilterValue() const;
    Quillmark::IValue* knobModeValue() const;

    void input(Quillmark::int32 value, Quillmark::uint8 modifier) override;
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // "LinkMessage" shows and pushes the copy now in use; "ChFilter" finds the kinds anew.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    bool hasKinds() const { return m_hasKinds; }
    Quillmark::uint8 filterBit() const { return m_filterBit; }
    // The filter group of the bit, 1 to 6.
    Quillmark::int32 group() const;

private:
    UnitValues* m_unitValues;
    StripMap* m_stripMap;
    Quillmark::uint8 m_filterBit;
    bool m_hasKinds { false };
    bool m_joined { false };
    std::vector<Quillmark::IPtr<Quillmark::IValue>> m_values;
};

} // namespace JLU
