#pragma once

#include "extension/settings/console/IKIV_SetupItem.h"

namespace kiv_setup {

// The operations of a setting that holds one number within a fixed range. setValue answers
// 0 when the value is accepted (stored, or already equal) and 1 when it is refused.
template<typename ValueType>
class IKIV_RangeItem : public IKIV_SetupItem {
public:
    using Value = ValueType;

    virtual Value getValue() = 0;
    virtual Quillmark::tresult setValue(Value value) = 0;
    virtual Value getMinValue() = 0;
    virtual Value getMaxValue() = 0;
    virtual Value getDefaultValue() = 0;

protected:
    ~IKIV_RangeItem() = default;
};

} // namespace kiv_setup
