#pragma once

#include "extension/faderunit/core/UnitValues.h"

#include "base/core/object/IPtr.h"

#include <vector>

namespace Quillmark {
class FUnknown;
}

namespace JLU {

struct UnitState;

// The values of a unit that an extended-pane button watches: the shared twins and the
// unit's own, both kept while it watches; current gives the one in use by the linked rule.
class PaneValues {
public:
    PaneValues(UnitValues& unitValues, UnitState& unitState);

    // The shared twin (when there is one) and the unit's own value of each role.
    void take(std::initializer_list<UnitValues::Role> roles);
    const std::vector<Quillmark::IPtr<Quillmark::IValue>>& watched() const { return m_watched; }
    Quillmark::IValue* current(UnitValues::Role role) const;
    // Whether changed is the value in use of one of roles.
    bool isCurrent(Quillmark::FUnknown* changed, std::initializer_list<UnitValues::Role> roles) const;

private:
    UnitValues& m_unitValues;
    UnitState& m_unitState;
    std::vector<Quillmark::IPtr<Quillmark::IValue>> m_watched;
};

} // namespace JLU
