#pragma once

#include "base/core/object/ClassFactory.h"
#include "base/core/object/MetaClass.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FStream.h"

#include <memory>

namespace Quillmark {

// An attribute tree with a stream form of its own for tests of objects that carry their
// state in a tree: a count, then (name, value) pairs of its integer entries.
class TestAttributeTree : public FAttributes {
public:
    bool readFromStream(CmStreamContext& context) override
    {
        int32 count = 0;
        if (!context.stream()->readInt32(count))
            return false;
        for (int32 i = 0; i < count; ++i) {
            auto name = context.stream()->readStr8();
            int64 value = 0;
            if (!name || !context.stream()->readInt64(value))
                return false;
            setInt64(name.get(), value);
        }
        return true;
    }

    bool writeToStream(CmStreamContext& context) override
    {
        bool written = context.stream()->writeInt32(countAttributes());
        for (int32 i = 0; i < countAttributes(); ++i) {
            const char8* name = getAttributeName(i);
            written = written && context.stream()->writeStr8(name)
                && context.stream()->writeInt64(getInt64Value(name));
        }
        return written;
    }
};

// While it lives, trees made by name are TestAttributeTrees.
class TestAttributeTreeScope {
public:
    TestAttributeTreeScope()
    {
        ClassFactory::instance()->removeClass(&FAttributes::metaClassRecord);
        m_record = std::make_unique<MetaClass>("FAttributes",
            [] { return static_cast<FUnknown*>(static_cast<FObject*>(new TestAttributeTree)); });
    }
    ~TestAttributeTreeScope()
    {
        ClassFactory::instance()->removeClass(m_record.get());
        ClassFactory::instance()->addClass(&FAttributes::metaClassRecord);
    }

private:
    std::unique_ptr<MetaClass> m_record;
};

} // namespace Quillmark
