#pragma once

#include "extension/settings/console/IKIV_FlagItem.h"

namespace kiv_setup {

// Whether the jog wheel works during playback.
class IKIV_JogOperation : public IKIV_FlagItem {
public:
    static constexpr Quillmark::FUID iid { 0x8A4C8792, 0x2F384DB6, 0xA643935F, 0xE42B2BA9 };

protected:
    ~IKIV_JogOperation() = default;
};

} // namespace kiv_setup
