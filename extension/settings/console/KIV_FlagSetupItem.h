#pragma once

#include "extension/settings/console/KIV_SwitchSetupItem.h"

// An unchecked switch of a flag interface, which also tells its default.
template<typename Interface>
class KIV_FlagSetupItem : public KIV_SwitchSetupItem<Interface> {
public:
    using KIV_SwitchSetupItem<Interface>::KIV_SwitchSetupItem;

    Quillmark::uint8 getDefaultValue() override { return this->defaultValue(); }
};
