#pragma once

#include "base/core/ClassFactory.h"
#include "base/core/MetaClass.h"
#include "base/foundation/FAttributes.h"
#include "base/foundation/FStream.h"
#include "base/foundation/IAttributeSet.h"

#include <map>
#include <string>

namespace Quillmark {

// An attribute tree of integers only, for tests of objects that carry their state in a
// tree: its stream form is a count and (name, value) pairs. useTestAttributeTree registers
// it under "FAttributes" when the program has no tree class of its own.
class TestAttributeTree : public FAttributes, public IAttributeSet {
    QM_REFCOUNT_METHODS(FAttributes)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IAttributeSet>(iid, this, obj))
            return kResultOk;
        return FAttributes::queryInterface(iid, obj);
    }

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
            m_values[name.get()] = value;
        }
        return true;
    }

    bool writeToStream(CmStreamContext& context) override
    {
        bool written = context.stream()->writeInt32(static_cast<int32>(m_values.size()));
        for (const auto& [name, value] : m_values)
            written = written && context.stream()->writeStr8(name.c_str())
                && context.stream()->writeInt64(value);
        return written;
    }

    bool setInt(const char8* name, int64 value) override
    {
        m_values[name] = value;
        return true;
    }
    bool getInt(const char8* name, int64& value) override
    {
        auto found = m_values.find(name);
        if (found == m_values.end())
            return false;
        value = found->second;
        return true;
    }

    // The rest is not used by the tests.
    bool getInt16(const char8*, int16&) override { return false; }
    bool getUInt16(const char8*, uint16&) override { return false; }
    bool getLong(const char8*, int32&) override { return false; }
    bool getInt64(const char8*, int64&) override { return false; }
    bool getFloat(const char8*, double&) override { return false; }
    const char8* getCString(const char8*) override { return nullptr; }
    const char16* getWideString(const char8*) override { return nullptr; }
    bool setInt64(const char8*, int64) override { return false; }
    bool setFloat(const char8*, double) override { return false; }
    bool setCString(const char8*, const char8*, bool) override { return false; }
    bool setWideString(const char8*, const char16*, bool) override { return false; }
    bool setString(const char8*, const String&, int32) override { return false; }
    bool getString(const char8*, String&) override { return false; }
    bool appendToObjectList(const char8*, CmObject*, bool) override { return false; }
    CmObject* nextFromObjectList(const char8*, const char8*) override { return nullptr; }
    bool setObjectIfAny(const char8*, CmObject*, bool) override { return false; }
    CmObject* getObject(const char8*, const char8*) override { return nullptr; }
    int64 getIntValue(const char8*) override { return 0; }
    double getFloatValue(const char8*) override { return 0; }
    bool setString(const char8*, const char16*) override { return false; }
    const char16* getString(const char8*) override { return nullptr; }
    bool hasAttribute(const char8*) override { return false; }
    bool removeAttribute(const char8*) override { return false; }
    bool isEmpty() override { return m_values.empty(); }
    int32 copyTo(IAttributeSet*) override { return 0; }
    bool setBinary(const char8*, const void*, int32) override { return false; }
    const void* getBinaryData(const char8*, uint32) override { return nullptr; }
    bool getBinary(const char8*, const void*&, int32&) override { return false; }
    bool setObject(const char8*, FUnknown*) override { return false; }
    CmObject* getObject(const char8*) override { return nullptr; }

private:
    std::map<std::string, int64> m_values;
};

inline void useTestAttributeTree()
{
    if (ClassFactory::instance()->findClass("FAttributes"))
        return;
    static MetaClass record("FAttributes",
        [] { return static_cast<FUnknown*>(static_cast<FAttributes*>(new TestAttributeTree)); });
}

} // namespace Quillmark
