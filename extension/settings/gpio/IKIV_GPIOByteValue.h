#pragma once

#include "base/core/object/Types.h"

namespace kiv_setup {

// The value operations of a GPIO setting that holds one byte, over its group interface.
// getValue answers 0 while the settings it depends on make the value meaningless; setValue
// answers 0 when the value is accepted and 1 when it is refused.
template<typename GroupInterface>
class IKIV_GPIOByteValue : public GroupInterface {
public:
    virtual Quillmark::uint8 getValue() = 0;
    virtual Quillmark::tresult setValue(Quillmark::uint8 value) = 0;

protected:
    ~IKIV_GPIOByteValue() = default;
};

} // namespace kiv_setup
