#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class VariantValue;

// The face of an attribute tree for code that knows only interfaces (objects that persist
// themselves through IObjectPersistence). Values travel as VariantValue; names are 8-bit
// text compared case-sensitively. Results are kResultOk on success, kResultFalse on
// failure, unless said otherwise.
class IAttributeTree : public FUnknown {
public:
    static constexpr FUID iid { 0xFA1E32F9, 0xCA6D46F5, 0xA982F956, 0xB1191B58 };
    // A second id of the same interface, answered alike.
    static constexpr FUID iid2 { 0x1382126A, 0xFECA4871, 0x97D52A45, 0xB042AE99 };

    // Sets a number or a copy of a text; an object value marked owned is adopted (the mark
    // is cleared in value), another is held plainly. A text value without text removes the
    // name and fails.
    virtual tresult setValue(const char8* name, VariantValue& value) = 0;
    // Appends to the list of the name: numbers and texts to their lists, a tree to the
    // sub-tree list, another object to the object list (adopted when marked owned: the
    // mark is then cleared in value).
    virtual tresult appendValue(const char8* name, VariantValue& value) = 0;
    virtual tresult setBinaryValue(const char8* name, const void* data, uint32 size, bool copy) = 0;
    // The value of the name; texts and objects are the tree's own (not owned by value).
    virtual tresult getValue(const char8* name, VariantValue& value) = 0;
    // The next item of the list of the name: numbers and texts as the tree's own, a
    // sub-tree or an object with a reference owned by value. Fails at the end, which
    // rewinds the list.
    virtual tresult nextValue(const char8* name, VariantValue& value) = 0;
    virtual int32 countValues(const char8* name) = 0;
    virtual tresult rewindValues(const char8* name) = 0;
    // kResultOk.
    virtual tresult rewindAllValues() = 0;
    // Copies exactly size bytes when the name holds at least that many.
    virtual tresult getBinaryValue(const char8* name, void* data, uint32 size) = 0;
    virtual uint32 getBinaryValueSize(const char8* name) = 0;
    virtual int32 countAttributes() = 0;
    // Null outside 0 .. countAttributes() - 1.
    virtual const char8* getAttributeName(int32 index) = 0;

protected:
    ~IAttributeTree() = default;
};

} // namespace Quillmark
