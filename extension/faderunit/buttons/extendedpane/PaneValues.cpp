/*
 * Holds both the shared and the own value of each role, so that a button can watch them once and
 * still ask at any time which one counts now.
 */
#include "extension/faderunit/buttons/extendedpane/PaneValues.h"

#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/UnitState.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

namespace JLU {

PaneValues::PaneValues(UnitValues& unitValues, UnitState& unitState)
    : m_unitValues(unitValues)
    , m_unitState(unitState)
{
}

// Adds to what is already held, so a role taken twice would be listed, and watched, twice.
void PaneValues::take(std::initializer_list<UnitValues::Role> roles)
{
    for (UnitValues::Role role : roles) {
        if (IValue* shared = SharedValues::getInstance().value(role))
            m_watched.emplace_back(shared);
        if (IValue* own = m_unitValues.value(role))
            m_watched.emplace_back(own);
    }
}

IValue* PaneValues::current(UnitValues::Role role) const
{
    return twinValue(m_unitValues, m_unitState.unitIndex, role);
}

// A change of the twin not in use gives false, so callers ignore it.
bool PaneValues::isCurrent(FUnknown* changed, std::initializer_list<UnitValues::Role> roles) const
{
    const FUnknown* identity = identityOf(changed);
    for (UnitValues::Role role : roles) {
        IValue* value = current(role);
        if (value && identityOf(value) == identity)
            return true;
    }
    return false;
}

} // namespace JLU
