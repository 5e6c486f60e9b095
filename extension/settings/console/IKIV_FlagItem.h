#pragma once

#include "extension/settings/console/IKIV_SwitchItem.h"

namespace kiv_setup {

// An on/off setting that also tells its default.
class IKIV_FlagItem : public IKIV_SwitchItem {
public:
    virtual Quillmark::uint8 getDefaultValue() = 0;

protected:
    ~IKIV_FlagItem() = default;
};

} // namespace kiv_setup
