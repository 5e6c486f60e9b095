#pragma once

#include "base/foundation/CmObject.h"

namespace Quillmark {

class String;

// The attribute tree that objects store their state into and restore it from: named values
// in insertion order. Names are 8-bit text compared case-sensitively; the first value of a
// name is the one read. Getters leave their out value untouched and answer false when the
// name is missing or its value does not convert.
class FAttributes : public CmObject {
    QM_CLASS(FAttributes, CmObject)
public:
    // An integer value, a double truncated toward zero, or a number read from text.
    virtual bool getInt16(const char8* name, int16& value) = 0;
    virtual bool getUInt16(const char8* name, uint16& value) = 0;
    virtual bool getLong(const char8* name, int32& value) = 0;
    virtual bool getInt64(const char8* name, int64& value) = 0;
    virtual bool getFloat(const char8* name, double& value) = 0;

    // The text of the name in the asked width (a value of the other width is converted in
    // place), or null.
    virtual const char8* getCString(const char8* name) = 0;
    virtual const char16* getWideString(const char8* name) = 0;

    virtual bool setInt64(const char8* name, int64 value) = 0;
    virtual bool setFloat(const char8* name, double value) = 0;
    // A null text removes the value of the name. With copy false the tree borrows the text,
    // which the caller keeps alive.
    virtual bool setCString(const char8* name, const char8* text, bool copy = true) = 0;
    virtual bool setWideString(const char8* name, const char16* text, bool copy = true) = 0;

    // Sets the text of value in its own width; with flag 0 the tree keeps its own copy.
    virtual bool setString(const char8* name, const String& value, int32 flag) = 0;
    // Assigns the text in its stored width; false when the value is missing or not text.
    virtual bool getString(const char8* name, String& value) = 0;

    // Appends object to the object list of the name, creating the list in the given owning
    // mode; false when an existing list has the other mode.
    virtual bool appendToObjectList(const char8* name, CmObject* object, bool owning) = 0;
    // The next object of the list with a reference for the caller, or null at the end
    // (which rewinds the list), for a missing list, or for an object that is not of
    // baseClass (null: any class).
    [[nodiscard]] virtual CmObject* nextFromObjectList(const char8* name,
        const char8* baseClass) = 0;

    // Stores object under the name; a null object leaves the tree unchanged. True.
    virtual bool setObjectIfAny(const char8* name, CmObject* object, bool adopt) = 0;
    // The object of the name with a reference for the caller, or null when it is missing
    // or not of baseClass (null: any class).
    [[nodiscard]] virtual CmObject* getObject(const char8* name, const char8* baseClass) = 0;
};

} // namespace Quillmark
