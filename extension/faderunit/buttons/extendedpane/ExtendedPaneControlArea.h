#pragma once

#include "extension/faderunit/base/ButtonArea.h"

#include "base/core/object/OPtr.h"

#include <vector>

namespace Quillmark {
class IHostServiceDirectory;
}

class KIV_Device;

namespace JLU {

class ExtendedPaneSlotButton;
class StripMap;
class UnitValues;
struct UnitState;

// Area 0 of a fader unit's buttons: the extended pane. The meter-type button (element 0),
// the arrows (1 up, 2 down), the nine section buttons (3 to 11, their sections from the
// setup's "SectionControl" buttons 1 to 9), the slot buttons of slots 0 to 7 (12 to 19) and
// eight slot buttons without a key (slots 8 to 15), which the area owns. A change of
// "SectionControl" returns the pane to the overview and assigns the sections again. Main
// thread only; the host context, device and the unit's records outlive it, the console
// device is not held.
class ExtendedPaneControlArea : public ButtonArea {
    QM_CLASS(ExtendedPaneControlArea, ButtonArea)
public:
    static constexpr Quillmark::uint8 kAreaId = 0;

    ExtendedPaneControlArea(Quillmark::IHostServiceDirectory* hostContext, KIV_Device* device, UnitValues* unitValues,
        StripMap* stripMap, UnitState* unitState, Quillmark::TrackMixer::IConsoleDevice* consoleDevice);
    // Leaves the "SectionControl" group, and the arrows leave the edit group.
    ~ExtendedPaneControlArea() override;

    // Makes, registers and initializes the buttons, assigns the sections and joins the
    // "SectionControl" group.
    void build();
    // setConsoleDevice: every button takes the console device (null for none), also the
    // slot buttons without a key, so that none keeps a device of an old unit index: 0.
    Quillmark::int32 refresh(Quillmark::TrackMixer::IConsoleDevice* consoleDevice) override;
    // Nothing is held that a shutdown lets go: 1.
    Quillmark::int32 shutdown() override { return 1; }
    void applySectionControl();
    // "SectionControl": back to the overview, "UpdateEP", the sections assigned again.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

    // The slot buttons of slots 8 to 15.
    const std::vector<Quillmark::OPtr<ExtendedPaneSlotButton>>& extraSlotButtons() const { return m_extraSlots; }

private:
    KIV_Command* add(Quillmark::uint8 element, KIV_Command* button);

    Quillmark::IHostServiceDirectory* m_hostContext;
    KIV_Device* m_device;
    UnitValues* m_unitValues;
    StripMap* m_stripMap;
    UnitState* m_unitState;
    Quillmark::TrackMixer::IConsoleDevice* m_consoleDevice;
    std::vector<Quillmark::OPtr<ExtendedPaneSlotButton>> m_extraSlots;
};

} // namespace JLU
