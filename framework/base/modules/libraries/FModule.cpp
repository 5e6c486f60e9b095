#include "base/modules/libraries/FModule.h"

#include "base/core/thread/FLockGuard.h"
#include "base/modules/components/IPluginFactory3.h"
#include "base/modules/services/FServiceProvider.h"

namespace Quillmark {

QM_REGISTER_CLASS(FModule, &FModuleBase::metaClassRecord);

namespace {

using GetFactoryFunction = IPluginFactory* (*)();

} // namespace

FModule::FModule(const FPath* path)
    : FModuleBase(path)
{
}

FModule::~FModule()
{
    unload();
}

CmObject* FModule::clone() const
{
    auto* copy = new FModule(getPath());
    copy->setFlags(getFlags());
    copy->m_factoryInfo = m_factoryInfo;
    return copy;
}

IPluginFactory* FModule::getFactory(bool loadIfNeeded)
{
    FLockGuard guard(&m_lock);
    if (!m_factory && loadIfNeeded)
        load();
    return m_factory;
}

void FModule::setFactoryInfo(const FactoryInfoRecord& info)
{
    m_factoryInfo = info;
    if (info.flags & FactoryInfoRecord::kKeepLoaded)
        setFlags(getFlags() | kKeepLoaded);
}

bool FModule::afterLoad()
{
    FLockGuard guard(&m_lock);
    auto getFactory = reinterpret_cast<GetFactoryFunction>(getProcAddress("GetPluginFactory"));
    if (!getFactory)
        return false;
    m_factory = adoptRef(getFactory());
    if (!m_factory)
        return false;
    if (OPtr<IPluginFactory3> factory3 = adoptRef(queryInterfaceOf<IPluginFactory3>(m_factory)))
        factory3->acceptHostContext(&FServiceProvider::instance());
    setFlags(getFlags() | kKeepLoaded);
    return true;
}

void FModule::beforeUnload()
{
    FLockGuard guard(&m_lock);
    m_factory = nullptr;
}

} // namespace Quillmark
