#pragma once

#include "extension/settings/console/IKIV_SetupItem.h"

namespace kiv_setup {

// The operations of a setting that holds one on/off byte. setValue answers 0 when the value
// is accepted and 1 when it is refused.
class IKIV_SwitchItem : public IKIV_SetupItem {
public:
    virtual Quillmark::uint8 getValue() = 0;
    virtual Quillmark::tresult setValue(Quillmark::uint8 value) = 0;

protected:
    ~IKIV_SwitchItem() = default;
};

} // namespace kiv_setup
