#include "base/core/string/StringObject.h"

namespace Quillmark {

tresult StringObject::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IStringResult>(iid, this, obj) || answerInterface<IString>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

void StringObject::setText(const char8* text)
{
    assign(text);
}

void StringObject::setText8(const char8* text)
{
    assign(text);
}

void StringObject::setText16(const char16* text)
{
    assign(text);
}

const char8* StringObject::getText8()
{
    return narrowText();
}

const char16* StringObject::getText16()
{
    return wideText();
}

void StringObject::take(void* buffer, bool wide)
{
    if (wide)
        assign(static_cast<const char16*>(buffer));
    else
        assign(static_cast<const char8*>(buffer));
}

bool StringObject::isWideString() const
{
    return ConstString::isWideString();
}

} // namespace Quillmark
