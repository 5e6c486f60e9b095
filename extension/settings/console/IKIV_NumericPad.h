#pragma once

#include "extension/settings/console/IKIV_SetupItem.h"

namespace kiv_setup {

// The master unit's numeric pad: its input mode and its marker mode, each 0 or 1. The
// setters answer 0 when the value is accepted and 1 when it is refused.
class IKIV_NumericPad : public IKIV_SetupItem {
public:
    static constexpr Quillmark::FUID iid { 0xA1747E79, 0xB27E4991, 0xBE61C3A8, 0xF824CB7C };

    virtual Quillmark::uint8 getInputMode() = 0;
    virtual Quillmark::tresult setInputMode(Quillmark::uint8 value) = 0;
    virtual Quillmark::uint8 getMarkerMode() = 0;
    virtual Quillmark::tresult setMarkerMode(Quillmark::uint8 value) = 0;
    virtual Quillmark::uint8 getMinInputMode() = 0;
    virtual Quillmark::uint8 getMaxInputMode() = 0;
    virtual Quillmark::uint8 getDefaultInputMode() = 0;
    virtual Quillmark::uint8 getMinMarkerMode() = 0;
    virtual Quillmark::uint8 getMaxMarkerMode() = 0;
    virtual Quillmark::uint8 getDefaultMarkerMode() = 0;

protected:
    ~IKIV_NumericPad() = default;
};

} // namespace kiv_setup
