#pragma once

#include "base/core/templates/BitSet.h"

#include <vector>

namespace Quillmark {

class CmContainer;
class UValue;

// Values enabled or disabled together, and switched back: restore returns exactly the
// values that the last setAllEnabled changed. The values are borrowed.
class UValueEnableGroup {
public:
    UValueEnableGroup() = default;
    virtual ~UValueEnableGroup() = default;
    UValueEnableGroup(const UValueEnableGroup&) = delete;
    UValueEnableGroup& operator=(const UValueEnableGroup&) = delete;

    void add(UValue* value);
    // The values among the container's items, in order.
    void addAll(const CmContainer& values);
    int32 count() const { return int32(m_values.size()); }

    void setAllEnabled(bool enabled);
    void restore();

private:
    std::vector<UValue*> m_values;
    BitSet m_changedBits;
    bool m_lastState = false;
};

} // namespace Quillmark
