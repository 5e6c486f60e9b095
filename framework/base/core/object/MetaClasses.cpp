#include "base/core/object/MetaClasses.h"

#include "base/core/object/MetaClass.h"

#include <cstring>

namespace Quillmark {

namespace {

constexpr int32 kNameBuckets = 50;
constexpr int32 kIdBuckets = 20;

// Removes the entry of record from table, found by walking the whole table.
template<class Sorter>
void removeEntryOf(THashTable<Sorter>& table, const MetaClass* record)
{
    std::unique_ptr<TIterator<Sorter>> entries = table.newIterator();
    for (int32 index = 0; !entries->done(); ++index) {
        if (entries->next().record == record) {
            table.removeAt(index);
            return;
        }
    }
}

} // namespace

bool MetaClasses::SorterByName::operator==(const SorterByName& other) const
{
    if (!name || !other.name)
        return name == other.name;
    return std::strcmp(name, other.name) == 0;
}

// h = h * 64 + c over the signed bytes of the name, reduced at each step.
int32 MetaClasses::SorterByName::hash(const SorterByName& entry, int32 bucketCount)
{
    uint32 h = 0;
    if (entry.name) {
        for (const char8* c = entry.name; *c; ++c)
            h = (h * 64 + static_cast<uint32>(static_cast<int32>(static_cast<int8>(*c))))
                % static_cast<uint32>(bucketCount);
    }
    return static_cast<int32>(h);
}

int32 MetaClasses::SorterByCID::hash(const SorterByCID& entry, int32 bucketCount)
{
    const FUID& id = entry.classId;
    uint32 sum = id.getLong1() + id.getLong2() + id.getLong3() + id.getLong4();
    return static_cast<int32>(sum % static_cast<uint32>(bucketCount));
}

MetaClasses::MetaClasses()
    : m_byName(kNameBuckets, &SorterByName::hash)
    , m_byId(kIdBuckets, &SorterByCID::hash)
{
}

void MetaClasses::add(MetaClass* record)
{
    if (record->name())
        m_byName.add({ record->name(), record });
    if (record->classId().isValid())
        m_byId.add({ record->classId(), record });
}

void MetaClasses::remove(MetaClass* record)
{
    if (record->name())
        removeEntryOf(m_byName, record);
    if (record->classId().isValid())
        removeEntryOf(m_byId, record);
}

MetaClass* MetaClasses::find(const char8* name)
{
    if (!name)
        return nullptr;
    return m_byName.find({ name, nullptr }).record;
}

MetaClass* MetaClasses::find(const FUID& classId)
{
    return m_byId.find({ classId, nullptr }).record;
}

} // namespace Quillmark
