#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A list of texts in a document window of its own, for code that knows it only by id
// (the class registry creates it by this same id). Until open, the calls that need the
// window or the list answer kResultUnexpected.
class IStringListWindow : public FUnknown {
public:
    static constexpr FUID iid { 0xF4AD4D6B, 0x9AB04736, 0x86BE9F4A, 0x58A7AA79 };

    // Makes and shows the window once: kResultOk, or kResultFalse when it is already open.
    virtual tresult open(const char16* title) = 0;
    virtual tresult show(bool visible) = 0;
    virtual tresult addString(const char16* text) = 0;
    virtual tresult clear() = 0;
    // 0 before open.
    virtual int32 getCount() = 0;

protected:
    ~IStringListWindow() = default;
};

} // namespace Quillmark
