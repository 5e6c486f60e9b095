#include "base/modules/components/CPluginFactory.h"

#include "base/modules/components/PluginClassReader.h"

#include <cstring>
#include <new>

namespace Quillmark {

namespace {

// The module's factory; it holds no reference.
CPluginFactory* currentPluginFactory = nullptr;

} // namespace

IPluginFactory* CPluginFactory::acquire(const FactoryInfoRecord& info,
    RegisterClassesFunction registerClasses)
{
    if (currentPluginFactory) {
        currentPluginFactory->addRef();
        return currentPluginFactory;
    }
    CPluginFactory* factory = new (std::nothrow) CPluginFactory(info);
    if (!factory)
        return nullptr;
    currentPluginFactory = factory;
    if (registerClasses)
        registerClasses();
    return factory;
}

bool CPluginFactory::registerClass(const ClassInfoRecord& record, CreateFunction create)
{
    ClassInfoFullRecord full;
    std::memset(&full, 0, sizeof full);
    full.info = record;
    return registerClass(full, create);
}

bool CPluginFactory::registerClass(const ClassInfoFullRecord& record, CreateFunction create)
{
    return currentPluginFactory && currentPluginFactory->addClass(record, create);
}

CPluginFactory::CPluginFactory(const FactoryInfoRecord& info)
    : m_info(info)
{
}

CPluginFactory::~CPluginFactory()
{
    if (currentPluginFactory == this)
        currentPluginFactory = nullptr;
}

bool CPluginFactory::addClass(const ClassInfoFullRecord& record, CreateFunction create)
{
    if (!create)
        return false;
    if (static_cast<int32>(m_entries.size()) == m_capacity) {
        try {
            m_entries.reserve(static_cast<size_t>(m_capacity) + kClassGrowth);
        } catch (const std::bad_alloc&) {
            return false;
        }
        m_capacity += kClassGrowth;
    }
    ClassEntry entry;
    std::memset(&entry, 0, sizeof entry);
    entry.full = record;
    PluginClassReader::widen(record, entry.wide);
    entry.create = create;
    m_entries.push_back(entry);
    return true;
}

bool CPluginFactory::isIndex(int32 index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_entries.size();
}

tresult CPluginFactory::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IPluginFactory>(iid, this, obj)
        || answerInterface<IPluginFactory2>(iid, this, obj)
        || answerInterface<IPluginFactory3>(iid, this, obj)
        || answerInterface<FUnknown>(iid, this, obj))
        return kResultOk;
    if (obj)
        *obj = nullptr;
    return kNoInterface;
}

uint32 CPluginFactory::addRef()
{
    return static_cast<uint32>(++m_refCount);
}

uint32 CPluginFactory::release()
{
    int32 count = --m_refCount;
    if (count == 0)
        delete this;
    return static_cast<uint32>(count);
}

tresult CPluginFactory::queryFactoryInfo(FactoryInfoRecord* info)
{
    if (info)
        *info = m_info;
    return kResultOk;
}

int32 CPluginFactory::countRegisteredClasses()
{
    return static_cast<int32>(m_entries.size());
}

tresult CPluginFactory::queryClassInfo(int32 index, ClassInfoRecord* info)
{
    if (!info || !isIndex(index))
        return kInvalidArgument;
    *info = m_entries[static_cast<size_t>(index)].full.info;
    return kResultOk;
}

tresult CPluginFactory::queryClassInfoFull(int32 index, ClassInfoFullRecord* info)
{
    if (!info || !isIndex(index))
        return kInvalidArgument;
    *info = m_entries[static_cast<size_t>(index)].full;
    return kResultOk;
}

tresult CPluginFactory::queryClassInfoWide(int32 index, ClassInfoWideRecord* info)
{
    if (!info || !isIndex(index))
        return kInvalidArgument;
    *info = m_entries[static_cast<size_t>(index)].wide;
    return kResultOk;
}

tresult CPluginFactory::createClassInstance(const char8* cid, const char8* iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    *obj = nullptr;
    if (!cid || !iid)
        return kNoInterface;
    for (const ClassEntry& entry : m_entries) {
        if (std::memcmp(entry.wide.cid, cid, sizeof entry.wide.cid) != 0)
            continue;
        FUnknown* instance = entry.create(entry.context);
        if (!instance)
            break;
        tresult result = instance->queryInterface(FUID(iid), obj);
        instance->release();
        if (result == kResultOk)
            return kResultOk;
        break;
    }
    *obj = nullptr;
    return kNoInterface;
}

tresult CPluginFactory::acceptHostContext(FUnknown*)
{
    return kResultOk;
}

} // namespace Quillmark
