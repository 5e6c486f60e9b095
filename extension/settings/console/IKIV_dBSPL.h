#pragma once

#include "extension/settings/console/IKIV_SetupItem.h"

namespace kiv_setup {

// The master unit's sound-level meter: whether it is on (not kept across starts) and its
// offset in dB. setOffset answers 0 when the offset is accepted and 1 when it is refused.
class IKIV_dBSPL : public IKIV_SetupItem {
public:
    static constexpr Quillmark::FUID iid { 0x9086B40E, 0x7766435C, 0xA2615D3E, 0xA8F4E58D };

    virtual Quillmark::uint8 getEnabled() = 0;
    virtual void setEnabled(Quillmark::uint8 enabled) = 0;
    virtual double getOffset() = 0;
    virtual Quillmark::tresult setOffset(double offset) = 0;
    virtual double getMinOffset() = 0;
    virtual double getMaxOffset() = 0;
    virtual double getDefaultOffset() = 0;

protected:
    ~IKIV_dBSPL() = default;
};

} // namespace kiv_setup
