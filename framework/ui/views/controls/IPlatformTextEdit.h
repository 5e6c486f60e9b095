#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class String;

// The inline editor a text edit opens over its text while the user edits it. The edit
// reads and writes its text through it while it is open.
class IPlatformTextEdit : public FUnknown {
public:
    static constexpr FUID iid { 0x5E0B7C42, 0x1A9D4E83, 0xB6F2049C, 0x73D5E1A8 };

    virtual void setText(const char16* text) = 0;
    virtual void getText(String& text) = 0;
    virtual void setSelection(int32 start, int32 end) = 0;
    virtual bool getSelection(int32& start, int32& end) = 0;

protected:
    ~IPlatformTextEdit() = default;
};

} // namespace Quillmark
