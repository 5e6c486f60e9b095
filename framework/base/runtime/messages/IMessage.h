#pragma once

#include "base/core/object/FUnknown.h"
#include "base/core/object/Types.h"

namespace Quillmark {

// A message by interface: a name and named, typed attributes, for code that does not know
// the class. Setters and the getters with an out parameter give 0 for success, 1 for
// failure.
class IMessage : public FUnknown {
public:
    static constexpr FUID iid { 0x9B3554AA, 0x04E94449, 0x9034D05B, 0x61F454F0 };
    static constexpr FUID iid2 { 0xBA8586DE, 0xFC4A4737, 0x9BAD0542, 0xC8E6B953 };

    virtual bool isMessage(const char8* name) = 0;
    virtual const char8* getName() = 0;
    virtual int32 setName(const char8* name) = 0;
    virtual int32 setInt(const char8* name, int64 value) = 0;
    // value receives 0 when the attribute is missing.
    virtual int32 getInt(const char8* name, int64* value) = 0;
    virtual int32 setFloat(const char8* name, double value) = 0;
    virtual int32 getFloat(const char8* name, double* value) = 0;
    virtual int32 setString8(const char8* name, const char8* text) = 0;
    virtual const char8* getString8(const char8* name) = 0;
    // Holds the interface with a reference added; null removes the attribute.
    virtual int32 setInterface(const char8* name, FUnknown* object) = 0;
    // No reference is added.
    virtual FUnknown* getInterface(const char8* name) = 0;
    virtual int32 setString16(const char8* name, const char16* text) = 0;
    virtual const char16* getString16(const char8* name) = 0;
    virtual int32 setWideString(const char8* name, const char16* text) = 0;
    virtual const char16* getWideString(const char8* name) = 0;

protected:
    ~IMessage() = default;
};

} // namespace Quillmark
