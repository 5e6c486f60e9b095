#pragma once

#include "extension/settings/console/IKIV_SmartSwitchTalkBackDelay.h"

namespace kiv_setup {

// The delay of the other smart switches (0 to 4). An item of it does not answer the talk-back delay's id.
class IKIV_SmartSwitchOthersDelay : public IKIV_SmartSwitchTalkBackDelay {
public:
    static constexpr Quillmark::FUID iid { 0xAF610D5B, 0xFC434AB6, 0x93877CEA, 0x5B371A85 };

protected:
    ~IKIV_SmartSwitchOthersDelay() = default;
};

} // namespace kiv_setup
