#pragma once

#include "extension/settings/console/IKIV_SetupItem.h"

namespace kiv_setup {

// The master unit's transport section: the tempo click and the panel mode, each 0 or 1.
// The setters answer 0 when the value is accepted and 1 when it is refused.
class IKIV_Transport : public IKIV_SetupItem {
public:
    static constexpr Quillmark::FUID iid { 0x897EE7A2, 0x824B4B5E, 0x94D9D83D, 0xC9366EBC };

    virtual Quillmark::uint8 getTempoClick() = 0;
    virtual Quillmark::tresult setTempoClick(Quillmark::uint8 value) = 0;
    virtual Quillmark::uint8 getPanelMode() = 0;
    virtual Quillmark::tresult setPanelMode(Quillmark::uint8 value) = 0;

protected:
    ~IKIV_Transport() = default;
};

} // namespace kiv_setup
