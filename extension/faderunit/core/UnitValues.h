#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/Types.h"

#include <array>

namespace Quillmark {
class IHostServiceDirectory;
class IValue;
}

namespace JLU {

// One fader unit's own mode values and flags (observable host values made through the
// host's value factory) and its message groups. While the unit is linked its controls read
// the twins in SharedValues instead (see twinValue in SharedValues.h); the per-strip flags,
// the plug-in slot, the button masks, the phones flag and the unit-only flag have no twin.
// Main thread only.
class UnitValues {
public:
    // The unit's values by index; other code calls some of them by a second name (noted).
    enum Role : Quillmark::int32 {
        paneSection, // 0-13, 10 (sectionValue)
        paneSlot, // 0-16, 0 (slotValue)
        panePage, // 0-8, 0 (pluginPageValue)
        pluginSlot, // 0-16, 0 (insertSlotValue)
        paneSection2, // 0-13, 10 (functionValue)
        phonesSelect, // flag, 0 (phonesValue)
        flipMode, // 0-2, 0 (editRowValue)
        buttonMask0, // 0-256, 0: multi-function buttons, upper row of strips 1-8 (paramLockMask)
        buttonMask1, // lower row of strips 1-8
        buttonMask2, // upper row of strips 9-16
        buttonMask3, // lower row of strips 9-16
        meterType, // flag, 1 (meterFlagValue)
        stripFlag1, // flag, 1 (eqViewValue)
        stripFlag2, // flag, 1 (sendViewValue)
        stripFlag3, // flag, 1 (foldbackViewValue)
        channelFilter, // 0-256, 1 (channelFilterValue)
        bankMode, // flag, 0 (bankValue)
        modifierKeys, // 0-8, 0: bit 1 Shift, 2 Control, 4 Alt (knobModeValue)
        scrolling, // flag, 0 (sliderTouchValue)
        unitFlag, // flag, 1 (trimLockValue)
        kRoleCount
    };

    // The values of modifierKeys with one key held alone; any other value holds none or
    // several of them.
    enum ModifierKeys : Quillmark::int32 {
        kShiftAlone = 1,
        kControlAlone = 2,
        kAltAlone = 4,
    };

    // The values of flipMode: whose parameters the faders take.
    enum FlipMode : Quillmark::int32 {
        kFlipOff = 0, // the channels' volumes
        kFlipUpperRow = 1, // the upper knobs' parameters (value set 1)
        kFlipLowerRow = 2, // the lower knobs' parameters (value set 2)
    };

    // The section and knob-function numbers of paneSection and paneSection2.
    enum Section : Quillmark::int32 {
        kQuickControlsSection = 0,
        kFilterSection = 1, // input filter, input gain and head amp
        kRoutingSection = 2,
        kPanSection = 3,
        kSendsSection = 4,
        kStudioSendsSection = 5, // foldbacks
        kInsertsSection = 6,
        kCompressorSection = 7, // the dynamics modules
        kEqSection = 8,
        kVcaSection = 9,
        kOverviewSection = 10, // the strips' default layout
        kPluginSection = 11, // the open insert's plug-in parameters
        kNoSection = 12,
    };

    // The per-strip flag arrays, 16 flags each, initial 0.
    enum StripArray : Quillmark::int32 {
        knobSwitchA, // index 20 + strip: the upper knob's switch is held
        knobSwitchB, // index 36 + strip: the lower knob's switch is held
        knobTouchA, // index 52 + strip: the upper knob is touched
        knobTouchB, // index 68 + strip: the lower knob is touched
        faderTouched, // index 84 + strip (faderTouchValue)
        kStripArrayCount
    };
    static constexpr Quillmark::int32 kStripCount = 16;

    // The unit's message groups by index (the monitor index stands between 8 and 9).
    enum Group : Quillmark::int32 {
        editGroup, // "EditMessage"
        recordGroup, // the record buttons
        thirdGroup,
        qcLockGroup, // "QCLockedMessage"
        pluginLockGroup, // "PluginLockedMessage"
        sixthGroup,
        paneGroup, // "UpdateEP"
        linkGroup, // "LinkMessage"
        monitorGroup, // "DisplayMonitor"
        parameterGroup, // "ChangeParameterMessage"
        headAmpGroup, // "UpdatePRAMParamMessage"
        slotGroup, // "UpdateEPSlotMessage"
        kGroupCount
    };

    UnitValues() = default;
    ~UnitValues();
    UnitValues(const UnitValues&) = delete;
    UnitValues& operator=(const UnitValues&) = delete;

    // Makes the values with their ranges and initial values (set without notification),
    // the per-strip flags and the message groups. A value the host does not deliver stays
    // null, and the role does nothing.
    void create(Quillmark::IHostServiceDirectory* hostContext);
    // Lets every value go and removes the groups from the messenger.
    void release();

    // A role, array or strip out of range is a programmer error; Release answers null.
    Quillmark::IValue* value(Role role) const;
    Quillmark::IValue* stripFlag(StripArray array, Quillmark::int32 strip) const;
    Quillmark::int32 group(Group group) const { return m_groups[group]; }

    // The monitor the unit's mixer window was placed on.
    Quillmark::int32 displayMonitorIndex() const { return m_displayMonitorIndex; }
    void setDisplayMonitorIndex(Quillmark::int32 index) { m_displayMonitorIndex = index; }

private:
    std::array<Quillmark::IPtr<Quillmark::IValue>, kRoleCount> m_values;
    std::array<std::array<Quillmark::IPtr<Quillmark::IValue>, kStripCount>, kStripArrayCount> m_stripFlags;
    std::array<Quillmark::int32, kGroupCount> m_groups {};
    Quillmark::int32 m_displayMonitorIndex { 0 };
};

} // namespace JLU
