#pragma once

#include "base/core/object/FObject.h"
#include "base/core/string/IString.h"
#include "base/core/string/IStringResult.h"
#include "base/core/string/String.h"

namespace Quillmark {

// A reference-counted String that receives text through IStringResult and IString: a
// caller passes one to a callee and reads the String part afterwards.
class StringObject : public FObject, public String, public IStringResult, public IString {
    QM_CLASS(StringObject, FObject)
    QM_REFCOUNT_METHODS(FObject)

public:
    StringObject() = default;
    StringObject(const StringObject&) = delete;
    StringObject& operator=(const StringObject&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    void setText(const char8* text) override;
    void setText8(const char8* text) override;
    void setText16(const char16* text) override;
    // Converts the String part in place to the asked width.
    const char8* getText8() override;
    const char16* getText16() override;
    // Copies the buffer, which stays the caller's.
    void take(void* buffer, bool wide) override;
    bool isWideString() const override;
};

} // namespace Quillmark
