#include "base/modules/components/FPluginComponent.h"

#include "base/modules/components/FComponentRegistry.h"
#include "base/modules/components/FPluginWrapper.h"
#include "base/core/object/OPtr.h"
#include "base/objects/object/CmDelegatingUnknown.h"
#include "base/objects/containers/CmIterator.h"
#include "base/modules/libraries/FModule.h"
#include "base/objects/files/FNPath.h"

#include <algorithm>

namespace Quillmark {
namespace {

// Whether a wrapper applies to an instance of the category.
bool applies(const FPluginWrapper& wrapper, const char8* category, FUnknown* instance)
{
    if (!wrapper.getName().isEmpty() && wrapper.getName().compare(ConstString(category), ConstString::kCaseSensitive) == 0)
        return true;
    if (wrapper.getIID() == FUID())
        return false;
    void* face = nullptr;
    if (instance->queryInterface(wrapper.getIID(), &face) != kResultOk || !face)
        return false;
    static_cast<FUnknown*>(face)->release();
    return true;
}

} // namespace

FPluginComponent::FPluginComponent(FModule* module, const ClassInfoWideRecord& info,
    const char16* path)
    : FComponentDescription(nullptr, nullptr, nullptr, info.cardinality == 1 ? 1 : kManyInstances,
        nullptr)
    , m_module(module)
{
    m_name = fieldText(info.name);
    m_category = fieldText(info.category);
    m_cid.fromTUID(info.cid);
    m_classFlags = static_cast<int32>(info.classFlags);
    m_subCategories = fieldText(info.subCategories);
    m_vendor = fieldText(info.vendor);
    m_version = fieldText(info.version);
    m_sdkVersion = fieldText(info.sdkVersion);
    if (m_vendor.isEmpty() && module)
        m_vendor = fieldText(module->getFactoryInfo().vendor);
    if (!m_vendor.isEmpty() && module) {
        m_url = fieldText(module->getFactoryInfo().url);
        m_email = fieldText(module->getFactoryInfo().email);
    }
    if (path && *path)
        m_path = adoptRef(new FNPath(path, FPath::kFile));
}

FNPath* FPluginComponent::getPath() const
{
    if (m_path)
        return m_path;
    FPath* modulePath = m_module ? m_module->getPath() : nullptr;
    if (!modulePath || !modulePath->isTypeOf("FNPath", true))
        return nullptr;
    return static_cast<FNPath*>(modulePath);
}

FUnknown* FPluginComponent::createRaw()
{
    IPluginFactory* factory = m_module ? m_module->getFactory(true) : nullptr;
    if (!factory)
        return nullptr;
    TUID cid;
    TUID iid;
    m_cid.toTUID(cid);
    FUnknown::iid.toTUID(iid);
    void* instance = nullptr;
    if (factory->createClassInstance(cid, iid, &instance) != kResultOk)
        return nullptr;
    return static_cast<FUnknown*>(instance);
}

FUnknown* FPluginComponent::createInstance(FUnknown* context)
{
    OPtr<FUnknown> instance = adoptRef(createRaw());
    if (!instance)
        return nullptr;
    OPtr<FUnknown> wrapper = adoptRef(static_cast<FObject*>(new CmDelegatingUnknown(instance, m_module)));
    bool anyApplied = false;
    for (auto it = FComponentRegistry::pluginWrappers().newIterator(); !it->done();) {
        auto* entry = static_cast<FPluginWrapper*>(it->next());
        if (!applies(*entry, getCategory(), instance))
            continue;
        anyApplied = true;
        if (FUnknown* wrapped = entry->wrap(wrapper, this, context)) {
            m_available = true;
            return wrapped;
        }
    }
    if (anyApplied)
        return nullptr;
    m_available = true;
    FUnknown* result = wrapper;
    result->addRef();
    return result;
}

FUnknown* FPluginComponent::getInterface(bool wrapped)
{
    FUnknown* instance = createRaw();
    if (!instance)
        return nullptr;
    if (wrapped) {
        OPtr<FUnknown> held = adoptRef(instance);
        return static_cast<FObject*>(new CmDelegatingUnknown(held, m_module));
    }
    m_module->addUse();
    m_instances.push_back(instance);
    return instance;
}

bool FPluginComponent::releaseInstance(FUnknown* identity, FUnknown* instance)
{
    auto found = std::find(m_instances.begin(), m_instances.end(), identity);
    if (found == m_instances.end())
        return false;
    m_instances.erase(found);
    // The object goes while its module is still loaded.
    instance->release();
    m_module->releaseUse();
    return true;
}

} // namespace Quillmark
