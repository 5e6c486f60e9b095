#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The preference pool for code that holds it only as an interface. Every operation works
// on the section of the name (version 0, made when missing); when no section can be had,
// setters answer false and getters their empty result.
class IDefaultPool : public FUnknown {
public:
    static constexpr FUID iid { 0x14960B00, 0xA15411D5, 0xBECC00A0, 0xC9A636BC };
    static constexpr FUID iid2 { 0x6A534E7E, 0xFB5C424C, 0x8FA86035, 0x6CAA9C13 };
    static constexpr FUID iid3 { 0x1464F3B4, 0x08D64A65, 0xAFB8066A, 0x898649A4 };

    static bool isId(const FUID& id) { return id == iid || id == iid2 || id == iid3; }

    virtual bool setInt(const char8* section, const char8* key, int32 value) = 0;
    virtual bool queryInt(const char8* section, const char8* key, int32* value) = 0;
    virtual bool setFloat(const char8* section, const char8* key, double value) = 0;
    virtual bool queryFloat(const char8* section, const char8* key, double* value) = 0;
    virtual bool setText8(const char8* section, const char8* key, const char8* text) = 0;
    virtual const char8* getText8(const char8* section, const char8* key) = 0;
    // Takes over the caller's reference; a CmObject is kept as an object value, anything
    // else as an interface value. A null object removes the key.
    virtual bool setObject(const char8* section, const char8* key, FUnknown* object) = 0;
    // The stored CmObject, else the stored interface, else null; no reference added.
    virtual FUnknown* getObject(const char8* section, const char8* key) = 0;
    virtual bool setString(const char8* section, const char8* key, const char16* text) = 0;
    virtual const char16* getString(const char8* section, const char8* key) = 0;

protected:
    ~IDefaultPool() = default;
};

} // namespace Quillmark
