#pragma once

#include "extension/settings/console/IKIV_SetupItem.h"

namespace kiv_setup {

// The fader unit's nine section buttons: the section each one selects, 1 to 10, or 0 for
// none; a section belongs to one button at most. The setters answer 0 when the value is
// accepted and 1 when it is refused.
class IKIV_SectionControl : public IKIV_SetupItem {
public:
    static constexpr Quillmark::FUID iid { 0xF39557EB, 0x43AA47A7, 0xB8DC9C0A, 0x22E782C3 };

    virtual Quillmark::uint8 getButton1() = 0;
    virtual Quillmark::uint8 getButton2() = 0;
    virtual Quillmark::uint8 getButton3() = 0;
    virtual Quillmark::uint8 getButton4() = 0;
    virtual Quillmark::uint8 getButton5() = 0;
    virtual Quillmark::uint8 getButton6() = 0;
    virtual Quillmark::uint8 getButton7() = 0;
    virtual Quillmark::uint8 getButton8() = 0;
    virtual Quillmark::uint8 getButton9() = 0;
    virtual Quillmark::tresult setButton1(Quillmark::uint8 value) = 0;
    virtual Quillmark::tresult setButton2(Quillmark::uint8 value) = 0;
    virtual Quillmark::tresult setButton3(Quillmark::uint8 value) = 0;
    virtual Quillmark::tresult setButton4(Quillmark::uint8 value) = 0;
    virtual Quillmark::tresult setButton5(Quillmark::uint8 value) = 0;
    virtual Quillmark::tresult setButton6(Quillmark::uint8 value) = 0;
    virtual Quillmark::tresult setButton7(Quillmark::uint8 value) = 0;
    virtual Quillmark::tresult setButton8(Quillmark::uint8 value) = 0;
    virtual Quillmark::tresult setButton9(Quillmark::uint8 value) = 0;
    virtual Quillmark::uint8 getDefaultButton1() = 0;
    virtual Quillmark::uint8 getDefaultButton2() = 0;
    virtual Quillmark::uint8 getDefaultButton3() = 0;
    virtual Quillmark::uint8 getDefaultButton4() = 0;
    virtual Quillmark::uint8 getDefaultButton5() = 0;
    virtual Quillmark::uint8 getDefaultButton6() = 0;
    virtual Quillmark::uint8 getDefaultButton7() = 0;
    virtual Quillmark::uint8 getDefaultButton8() = 0;
    virtual Quillmark::uint8 getDefaultButton9() = 0;

protected:
    ~IKIV_SectionControl() = default;
};

} // namespace kiv_setup
