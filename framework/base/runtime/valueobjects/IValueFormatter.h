#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IString;
class IValue;

// A text hook of a value: formats its value and parses text for it. A result of kResultOk
// means that the formatter wrote the text or consumed the input; any other result lets the
// value use its own form. The text holder is valid during the call only: a formatter keeps
// no reference to it.
class IValueFormatter : public FUnknown {
public:
    static constexpr FUID iid { 0xEC608451, 0xB560459D, 0xB0EFDD3E, 0x9B86791C };

    virtual tresult toText(IValue* value, IString* text) = 0;
    virtual tresult fromText(IValue* value, const char16* text) = 0;

protected:
    ~IValueFormatter() = default;
};

} // namespace Quillmark
