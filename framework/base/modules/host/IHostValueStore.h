#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The host's stored settings, by section and key: integers, 8-bit and UTF-16 texts.
class IHostValueStore : public FUnknown {
public:
    static constexpr FUID iid { 0x6A534E7E, 0xFB5C424C, 0x8FA86035, 0x6CAA9C13 };

    // The slot of a host operation that the modules do not call; a host answers
    // kNotImplemented.
    virtual tresult reserved1() = 0;
    // kResultOk and the value in *value when the key is stored.
    virtual tresult getInt(const char8* section, const char8* key, int32* value) = 0;
    // Stores the value under the key, making the section when it is new; kInvalidArgument
    // for null texts.
    virtual tresult setInt(const char8* section, const char8* key, int32 value) = 0;
    // kResultOk and the stored text in text, cut to size - 1 units and terminated, when the
    // key holds a text of that width; a size below 1 writes nothing.
    virtual tresult getString(const char8* section, const char8* key, char8* text, int32 size) = 0;
    virtual tresult setString(const char8* section, const char8* key, const char8* text) = 0;
    virtual tresult getString16(const char8* section, const char8* key, char16* text, int32 size) = 0;
    virtual tresult setString16(const char8* section, const char8* key, const char16* text) = 0;

protected:
    ~IHostValueStore() = default;
};

} // namespace Quillmark
