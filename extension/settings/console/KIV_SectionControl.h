/*
 * Gives nine buttons named accessors over one byte array and replaces the base's field setter with
 * one that keeps sections exclusive. The button setters and the XML reading both go through that
 * override, so the rule holds for user changes and for loaded files. Since a change may alter two
 * buttons, listeners should read all of them again.
 */
#pragma once

#include "extension/settings/console/IKIV_SectionControl.h"
#include "extension/settings/console/KIV_FieldsSetupItem.h"

// "SectionControl": the section of each of the nine section buttons ("button1" to
// "button9"), 1 to 10 or 0 for none. A button that takes a section clears it from the
// button that held it, and the one change message covers both.
class KIV_SectionControl : public KIV_FieldsSetupItem<kiv_setup::IKIV_SectionControl, 9> {
    QM_CLASS(KIV_SectionControl, KIV_SetupItem)
public:
    // Sections 1 to 10 and the empty value 0 are accepted; 11 is refused and changes nothing.
    static constexpr Quillmark::uint8 kMaxSection = 10;

    explicit KIV_SectionControl(Quillmark::INewXmlHandler* owner);

    // Slots count from 0 while buttons count from 1, so button 9 is slot 8.
    Quillmark::uint8 getButton1() override { return field(0); }
    Quillmark::uint8 getButton2() override { return field(1); }
    Quillmark::uint8 getButton3() override { return field(2); }
    Quillmark::uint8 getButton4() override { return field(3); }
    Quillmark::uint8 getButton5() override { return field(4); }
    Quillmark::uint8 getButton6() override { return field(5); }
    Quillmark::uint8 getButton7() override { return field(6); }
    Quillmark::uint8 getButton8() override { return field(7); }
    Quillmark::uint8 getButton9() override { return field(8); }
    // Setting 0 empties the button and disturbs no other, as several buttons may hold 0 at once.
    Quillmark::tresult setButton1(Quillmark::uint8 value) override { return setField(0, value); }
    Quillmark::tresult setButton2(Quillmark::uint8 value) override { return setField(1, value); }
    Quillmark::tresult setButton3(Quillmark::uint8 value) override { return setField(2, value); }
    Quillmark::tresult setButton4(Quillmark::uint8 value) override { return setField(3, value); }
    Quillmark::tresult setButton5(Quillmark::uint8 value) override { return setField(4, value); }
    Quillmark::tresult setButton6(Quillmark::uint8 value) override { return setField(5, value); }
    Quillmark::tresult setButton7(Quillmark::uint8 value) override { return setField(6, value); }
    Quillmark::tresult setButton8(Quillmark::uint8 value) override { return setField(7, value); }
    Quillmark::tresult setButton9(Quillmark::uint8 value) override { return setField(8, value); }
    // The nine defaults are distinct and leave section 10 unassigned.
    Quillmark::uint8 getDefaultButton1() override { return defaultField(0); }
    Quillmark::uint8 getDefaultButton2() override { return defaultField(1); }
    Quillmark::uint8 getDefaultButton3() override { return defaultField(2); }
    Quillmark::uint8 getDefaultButton4() override { return defaultField(3); }
    Quillmark::uint8 getDefaultButton5() override { return defaultField(4); }
    Quillmark::uint8 getDefaultButton6() override { return defaultField(5); }
    Quillmark::uint8 getDefaultButton7() override { return defaultField(6); }
    Quillmark::uint8 getDefaultButton8() override { return defaultField(7); }
    Quillmark::uint8 getDefaultButton9() override { return defaultField(8); }

protected:
    // Must stay an override of the virtual base method, because the base reads XML by calling
    // setField for slots 0 to 8 in turn. With distinct sections in the file, a clash can only
    // clear a later slot, which its own attribute then fills.
    Quillmark::tresult setField(std::size_t index, Quillmark::uint8 value) override;
};
