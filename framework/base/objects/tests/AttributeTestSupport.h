#pragma once

#include "base/core/string/String.h"
#include "base/core/object/MetaClass.h"
#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark::Test {

// The count an object has now, read through addRef and release.
inline uint32 referencesOf(CmObject* object)
{
    object->addRef();
    return object->release();
}

// A stored object for the tests: two numbers, a label and an optional partner, created
// by name.
class TestShape : public CmObject {
    QM_CMOBJECT_CLASS(TestShape, CmObject)
public:
    TestShape() = default;
    TestShape(int64 width, int64 height, const char8* label)
        : width(width)
        , height(height)
        , label(label)
    {
    }
    // The same sizes and label, without a partner.
    [[nodiscard]] CmObject* clone() const override
    {
        return new TestShape(width, height, label.narrowText());
    }

    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;

    int64 width = 0;
    int64 height = 0;
    String label;
    // Stored under "partner" when set.
    IPtr<CmObject> partner;
    // Makes storeAttributes refuse.
    bool refuse = false;
};

// A shape whose class record is named "RenamedShape" while getClassName still answers
// "TestShape": it is stored under its record's name and so reads back as its own class.
class RenamedShape : public TestShape {
public:
    using TestShape::TestShape;

    static MetaClass metaClassRecord;
    const MetaClass* metaClass() const override { return &metaClassRecord; }
};

} // namespace Quillmark::Test
