#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class CmObject;

// A list of named values for code that knows only interfaces: numbers, texts, binary
// blocks and objects, by 8-bit names compared case-sensitively. Setters replace the value
// of an existing name or add a new one; reads of a missing name give false, 0 or null.
class IAttributeSet : public FUnknown {
public:
    static constexpr FUID iid { 0xE72A95FB, 0xCBBC460E, 0xB8DEDE53, 0x82F79F25 };
    // An older id of the same interface, answered alike.
    static constexpr FUID iidVersion1 { 0xDA76D0E4, 0x50CA4F1F, 0xB5CF917F, 0xC146583D };

    virtual bool setInt(const char8* name, int64 value) = 0;
    // out is untouched when the name is missing.
    virtual bool getInt(const char8* name, int64& value) = 0;
    virtual int64 getIntValue(const char8* name) = 0;
    virtual bool setFloat(const char8* name, double value) = 0;
    virtual bool getFloat(const char8* name, double& value) = 0;
    virtual double getFloatValue(const char8* name) = 0;
    // Keeps an owned copy of the text.
    virtual bool setString(const char8* name, const char16* text) = 0;
    // The text of the name in UTF-16, or null when it is missing or not text.
    virtual const char16* getString(const char8* name) = 0;
    virtual bool hasAttribute(const char8* name) = 0;
    virtual bool removeAttribute(const char8* name) = 0;
    virtual bool isEmpty() = 0;
    // Copies the numbers and texts into other; answers the number of values in this set.
    virtual int32 copyTo(IAttributeSet* other) = 0;
    // A copy of size bytes.
    virtual bool setBinary(const char8* name, const void* data, int32 size) = 0;
    // The bytes of the name when it holds at least minimumSize of them, else null.
    virtual const void* getBinaryData(const char8* name, uint32 minimumSize) = 0;
    virtual bool getBinary(const char8* name, const void*& data, int32& size) = 0;
    // A null object removes the name. The caller keeps its reference either way: a
    // framework object is borrowed, any other interface is held by a holder of its own.
    virtual bool setObject(const char8* name, FUnknown* object) = 0;
    // The object of the name, without a reference for the caller; null when it is none.
    virtual CmObject* getObject(const char8* name) = 0;

protected:
    ~IAttributeSet() = default;
};

} // namespace Quillmark
