#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {
class IHostServiceDirectory;
class IHostWheelValues;
class IValue;
} // namespace Quillmark

namespace JMU {

class JMU_SharedValues;

// What the jog wheel and the wheel-mode keys share: the wheel mode (JMU_SharedValues'
// kWheelMode) indexes a table of the host's named navigation modes, which tells for each wheel
// mode the host modes that make it active and those cleared when it is left; the modifier
// keys (coarse 1, fine 2, alternate 4) switch the host's "coarseMode", "fineMode" and
// "alternateMode". A host mode is a value of the host's jog-wheel container; a name the host
// does not know is skipped, setting a mode on changes it only from 0, clearing only from
// non-zero, both with notification. Main thread only.
class JMU_WheeMode {
public:
    static constexpr Quillmark::int32 kModeCount = 13;
    static constexpr Quillmark::int32 kPositionMode = 0;
    static constexpr Quillmark::int32 kShuttleMode = 2;
    static constexpr Quillmark::int32 kScrollMode = 3;
    static constexpr Quillmark::int32 kZoomMode = 5;
    static constexpr Quillmark::int32 kEventMode = 9;
    static constexpr Quillmark::int32 kGainMode = 10;
    // The modifier bits.
    static constexpr Quillmark::int32 kCoarse = 1;
    static constexpr Quillmark::int32 kFine = 2;
    static constexpr Quillmark::int32 kAlternate = 4;

    // Takes the container and the wheel mode, modifier and tool values of sharedValues; each
    // may be missing.
    JMU_WheeMode(Quillmark::IHostServiceDirectory* hostContext, JMU_SharedValues* sharedValues);
    ~JMU_WheeMode();
    JMU_WheeMode(const JMU_WheeMode&) = delete;
    JMU_WheeMode& operator=(const JMU_WheeMode&) = delete;

    // The host mode the wheel mode names (the wheel-mode keys set it); null outside the table.
    static const Quillmark::char8* modeName(Quillmark::int32 wheelMode);

    // Zoom (5) sets "tmp:hZoomMode" while "rangeSelectMode" is on, else "hZoomMode"; the event
    // mode (9) sets "eventSnapMode".
    void restoreBaseMode();
    // The base mode, then coarse and fine on while their key alone is held, and alternate
    // likewise unless a tool is chosen while a trim or fade mode is on.
    void applyModifiers();
    // Each of alternate, coarse and fine follows its own bit.
    void applyModifierFlags();
    // A wheel mode of the checked ones (0, 2, 3, 5, 9, 10) that is not active gives way to the
    // first of them that is, or to 0.
    void validateWheelMode();
    bool isWheelModeActive(Quillmark::int32 wheelMode) const;
    void clearWheelMode(Quillmark::int32 wheelMode);
    void clearHostMode(const Quillmark::char8* name);
    void setHostMode(const Quillmark::char8* name);
    // 1 from 0, else 0, with notification; false for a name the host does not know.
    bool toggleHostMode(const Quillmark::char8* name);
    // 0 for a name the host does not know.
    Quillmark::int32 hostModeValue(const Quillmark::char8* name) const;
    bool isTrimStartActive() const;
    bool isTrimEndActive() const;
    bool isFadeActive() const;

protected:
    Quillmark::IHostWheelValues* navigationModes() const { return m_navigationModes.get(); }
    // 0 for a missing value.
    Quillmark::int32 wheelMode() const;
    Quillmark::int32 modifiers() const;
    Quillmark::int32 toolMode() const;
    Quillmark::IValue* modifierValue() const { return m_modifiers.get(); }
    Quillmark::IValue* wheelModeValue() const { return m_wheelMode.get(); }
    Quillmark::IValue* toolModeValue() const { return m_toolMode.get(); }
    // The container's value of name, or null.
    Quillmark::IPtr<Quillmark::IValue> hostMode(const Quillmark::char8* name) const;

private:
    Quillmark::IPtr<Quillmark::IHostServiceDirectory> m_hostContext;
    Quillmark::IPtr<Quillmark::IHostWheelValues> m_navigationModes;
    Quillmark::IPtr<Quillmark::IValue> m_wheelMode;
    Quillmark::IPtr<Quillmark::IValue> m_modifiers;
    Quillmark::IPtr<Quillmark::IValue> m_toolMode;
};

} // namespace JMU
