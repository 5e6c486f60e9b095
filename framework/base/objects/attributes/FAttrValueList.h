#pragma once

#include "base/objects/attributes/FAttrList.h"

#include <vector>

namespace Quillmark {

// A list of plain values in an attribute tree.
template<typename T>
class FAttrValueList : public FAttrList {
public:
    int32 count() const override { return static_cast<int32>(m_values.size()); }
    void add(T value) { m_values.push_back(value); }
    // The item at the position, which then advances; false at the end.
    bool next(T& value)
    {
        if (!hasNext())
            return false;
        value = m_values[static_cast<size_t>(position++)];
        return true;
    }
    const std::vector<T>& values() const { return m_values; }

protected:
    FAttrValueList() = default;
    // The same position and values.
    FAttrValueList(const FAttrValueList& other) = default;

private:
    std::vector<T> m_values;
};

} // namespace Quillmark
