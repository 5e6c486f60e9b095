#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A calendar date for code that knows only interfaces. Results are kResultOk for success
// and kResultFalse for failure.
class IDate : public FUnknown {
public:
    static constexpr FUID iid { 0x4EB6B471, 0x20754DB3, 0xB0734209, 0xEC3F24C1 };
    // An older id of the same interface, answered alike.
    static constexpr FUID iidVersion1 { 0x7B671324, 0x77274BAC, 0xB4784F83, 0xADA71F13 };

    // The length of the text buffer of getText, terminator included.
    static constexpr int32 kTextSize = 128;

    virtual tresult getDay(int32* day) = 0;
    virtual tresult getMonth(int32* month) = 0;
    virtual tresult getYear(int32* year) = 0;
    virtual tresult setToday() = 0;
    // The date as text of formatKind (see CmDate::toString), cut to kTextSize - 1 units.
    virtual tresult getText(int32 formatKind, char16 text[kTextSize]) = 0;
    virtual tresult setDay(int32 day) = 0;
    virtual tresult setMonth(int32 month) = 0;
    virtual tresult setYear(int32 year) = 0;

protected:
    ~IDate() = default;
};

} // namespace Quillmark
