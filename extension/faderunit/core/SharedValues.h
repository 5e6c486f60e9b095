#pragma once

#include "extension/faderunit/core/UnitValues.h"

namespace JLU {

// The mode values that linked fader units share, and three message groups; one per
// process, made when the device registry is built. Main thread only.
class SharedValues {
public:
    enum Group : Quillmark::int32 {
        displayGroup, // "UpdateOLEDMessage"
        lockGroup, // "UpdateLockMessage"
        sliderGroup, // "SliderMessage"
        kGroupCount
    };

    // The process's record, made empty on first use.
    static SharedValues& getInstance();
    // Releases the process's record and forgets it.
    static void destroyInstance();

    // Makes the shared values (set without notification) and the groups.
    void create(Quillmark::IHostServiceDirectory* hostContext);
    // Lets the values go in reverse order and removes the groups.
    void release();

    // The shared twin of role, or null: the per-unit-only roles (plug-in slot, button
    // masks, phones flag, unit-only flag) have none. A role out of range is a programmer
    // error; Release answers null.
    Quillmark::IValue* value(UnitValues::Role role) const;
    // The level-fine flag of all units: on while a control-room level button is held.
    Quillmark::IValue* levelFine() const { return m_levelFine.get(); }
    Quillmark::int32 group(Group group) const { return m_groups[group]; }

private:
    std::array<Quillmark::IPtr<Quillmark::IValue>, UnitValues::kRoleCount> m_values;
    Quillmark::IPtr<Quillmark::IValue> m_levelFine;
    std::array<Quillmark::int32, kGroupCount> m_groups {};
};

// The linked-value rule: the shared twin of role while the unit unitIndex is linked (and
// the twin exists), else own's value. Chosen at every access; nothing is copied.
Quillmark::IValue* twinValue(const UnitValues& own, Quillmark::int32 unitIndex, UnitValues::Role role);

} // namespace JLU
