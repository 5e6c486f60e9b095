#include "base/foundation/tests/ContainerTestSupport.h"

#include "base/core/ClassFactory.h"
#include "base/foundation/FStream.h"

#include <algorithm>
#include <cstring>

namespace Quillmark::Test {

std::atomic<int32> TestItem::s_alive { 0 };

QM_REGISTER_CLASS(TestItem, &CmObject::metaClassRecord);

TestItem::TestItem(int32 value, int32 tag)
    : value(value)
    , tag(tag)
{
    ++s_alive;
}

TestItem::TestItem(const TestItem& other)
    : CmObject(other)
    , value(other.value)
    , tag(other.tag)
{
    ++s_alive;
}

TestItem::~TestItem()
{
    --s_alive;
}

bool TestItem::isEqual(const CmObject* other) const
{
    return other && other->isTypeOf("TestItem", true)
        && static_cast<const TestItem*>(other)->value == value;
}

int32 TestItem::compare(const CmObject* other) const
{
    int32 otherValue = static_cast<const TestItem*>(other)->value;
    return value < otherValue ? -1 : value > otherValue ? 1 : 0;
}

CmObject* TestItem::clone() const
{
    return new TestItem(*this);
}

bool TestItem::writeToStream(CmStreamContext& context)
{
    return context.stream()->writeInt32(value) && context.stream()->writeInt32(tag);
}

bool TestItem::readFromStream(CmStreamContext& context)
{
    return context.stream()->readInt32(value) && context.stream()->readInt32(tag);
}

std::vector<int32> valuesOf(const CmContainer& container)
{
    std::vector<int32> values;
    for (auto it = container.newIterator(); !it->done();)
        values.push_back(static_cast<TestItem*>(it->next())->value);
    return values;
}

std::vector<int32> tagsOf(const CmContainer& container)
{
    std::vector<int32> tags;
    for (auto it = container.newIterator(); !it->done();)
        tags.push_back(static_cast<TestItem*>(it->next())->tag);
    return tags;
}

bool RecordStreamContext::writeObject(CmObject* object, bool share)
{
    FStream& stream = *this->stream();
    if (!object)
        return stream.writeInt32(0);
    auto earlier = std::find(m_objects.begin(), m_objects.end(), object);
    if (share && earlier != m_objects.end())
        return stream.writeInt32(-1 - static_cast<int32>(earlier - m_objects.begin()));
    m_objects.push_back(object);
    return stream.writeInt32(1) && stream.writeStr8(object->getClassName())
        && object->writeToStream(*this);
}

CmObject* RecordStreamContext::readObject(const char8* baseClass, bool)
{
    FStream& stream = *this->stream();
    int32 tag = 0;
    if (!stream.readInt32(tag) || tag == 0)
        return nullptr;
    if (tag < 0) {
        auto index = static_cast<size_t>(-1 - tag);
        if (index >= m_objects.size() || !m_objects[index]
            || !m_objects[index]->isTypeOf(baseClass, true))
            return nullptr;
        m_objects[index]->addRef();
        return m_objects[index];
    }
    auto name = stream.readStr8();
    FUnknown* created = name ? ClassFactory::instance()->createObject(name.get()) : nullptr;
    if (!created)
        return nullptr;
    FObject* object = nullptr;
    created->queryInterface(FObject::iid, reinterpret_cast<void**>(&object));
    created->release();
    if (!object)
        return nullptr;
    if (!object->isTypeOf("CmObject", true) || !object->isTypeOf(baseClass, true)) {
        object->release();
        return nullptr;
    }
    auto* result = static_cast<CmObject*>(object);
    size_t position = m_objects.size();
    m_objects.push_back(result);
    if (!result->readFromStream(*this)) {
        m_objects[position] = nullptr;
        result->release();
        return nullptr;
    }
    return result;
}

} // namespace Quillmark::Test
