#include "host/modules/HostClassService.h"

#include "host/objects/HostObject.h"
#include "host/objects/HostRecord.h"

#include "base/core/string/String.h"
#include "base/modules/components/IPluginBase.h"
#include "ui/graphics/text/Utf8Text.h"

#include <cstring>

using namespace Quillmark;

namespace hostsim {

namespace {

void terminateInstance(FUnknown* object)
{
    OPtr<IPluginBase> base = adoptRef(queryInterfaceOf<IPluginBase>(object));
    if (base)
        base->terminate();
}

} // namespace

HostClassService::HostClassService(HostObject& tree, HostRecord& record)
    : m_tree(&tree)
    , m_record(record)
{
}

HostClassService::~HostClassService()
{
    unloadModules();
}

tresult HostClassService::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IHostClassService>(iid, this, obj) || answerInterface<IHostClassList>(iid, this, obj)
        || answerInterface<IComponentRegistry>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

HostModule& HostClassService::addModule(std::unique_ptr<HostModule> module)
{
    m_modules.push_back(std::move(module));
    return *m_modules.back();
}

void HostClassService::unloadModules()
{
    while (!m_instances.empty())
        destroy(m_instances.size() - 1);
    // The last loaded goes first, as a module may hold objects of one loaded before it.
    while (!m_modules.empty())
        m_modules.pop_back();
}

const ClassInfoWideRecord* HostClassService::findClass(const char8* cid, HostModule** module) const
{
    for (const std::unique_ptr<HostModule>& candidate : m_modules) {
        for (const ClassInfoWideRecord& record : candidate->classes()) {
            if (std::memcmp(record.cid, cid, sizeof record.cid) == 0) {
                *module = candidate.get();
                return &record;
            }
        }
    }
    return nullptr;
}

const ClassInfoWideRecord* HostClassService::findCategory(const HostModule& module, const char* category)
{
    for (const ClassInfoWideRecord& record : module.classes()) {
        if (std::strncmp(record.category, category, sizeof record.category) == 0)
            return &record;
    }
    return nullptr;
}

OPtr<FUnknown> HostClassService::createInstance(const char8* cid)
{
    HostModule* module = nullptr;
    if (!cid || !findClass(cid, &module))
        return nullptr;
    TUID unknown;
    FUnknown::iid.toTUID(unknown);
    void* object = nullptr;
    if (module->factory().createClassInstance(cid, unknown, &object) != kResultOk)
        return nullptr;
    return adoptRef(static_cast<FUnknown*>(object));
}

// The index-th class of the category over every module, or null.
const ClassInfoWideRecord* HostClassService::findComponent(const char8* category, int32 index) const
{
    for (const std::unique_ptr<HostModule>& module : m_modules) {
        for (const ClassInfoWideRecord& record : module->classes()) {
            if (std::strncmp(record.category, category, sizeof record.category) == 0 && index-- == 0)
                return &record;
        }
    }
    return nullptr;
}

int32 HostClassService::countComponents(const char8* category)
{
    int32 count = 0;
    while (category && findComponent(category, count))
        ++count;
    return count;
}

const char8* HostClassService::getComponentName(const char8* category, int32 index)
{
    const ClassInfoWideRecord* record = category && index >= 0 ? findComponent(category, index) : nullptr;
    if (!record)
        return nullptr;
    m_componentName = utf8Of(fieldText(record->name).wideText());
    return m_componentName.c_str();
}

FUnknown* HostClassService::createComponent(const char8* type, const char8* name, void*)
{
    if (!type || !name)
        return nullptr;
    if (std::strcmp(type, "UID") == 0) {
        FUID cid;
        if (!cid.fromString(name))
            return nullptr;
        TUID bytes;
        cid.toTUID(bytes);
        m_record.add(std::string("object by UID ") + name);
        return createInstance(bytes).take();
    }
    for (int32 index = 0; const ClassInfoWideRecord* record = findComponent(type, index); ++index) {
        if (utf8Of(fieldText(record->name).wideText()) == name)
            return createInstance(record->cid).take();
    }
    return nullptr;
}

tresult HostClassService::releaseComponent(FUnknown* instance)
{
    if (!instance)
        return kInvalidArgument;
    instance->release();
    return kResultOk;
}

tresult HostClassService::registerFactoryClasses(IPluginFactory*, FUnknown*)
{
    return kNotImplemented;
}

std::string HostClassService::className(const char8* cid) const
{
    HostModule* module = nullptr;
    const ClassInfoWideRecord* record = cid ? findClass(cid, &module) : nullptr;
    return record ? utf8Of(fieldText(record->name).wideText()) : std::string();
}

IHostClassService::InstanceHandle HostClassService::createPrivateInstance(const char8* cid, int32, int32)
{
    OPtr<FUnknown> object = createInstance(cid);
    if (!object)
        return nullptr;
    const std::string name = className(cid);
    OPtr<IPluginBase> base = adoptRef(queryInterfaceOf<IPluginBase>(object.get()));
    if (base && base->initialize(m_context) != kResultOk) {
        m_record.add("instance refused " + name);
        return nullptr;
    }
    m_tree->addChild(name, object.get());
    m_instances.push_back({ name, IPtr<FUnknown>(object.get()), std::string(cid, sizeof(TUID)) });
    m_record.add("instance create " + name);
    return object.get();
}

tresult HostClassService::destroyPrivateInstance(InstanceHandle handle)
{
    for (std::size_t i = 0; i < m_instances.size(); ++i) {
        if (m_instances[i].object.get() == handle) {
            destroy(i);
            return kResultOk;
        }
    }
    return kInvalidArgument;
}

void HostClassService::offerClass(const ClassInfoWideRecord& record, ClassMaker make)
{
    m_offered.push_back({ record, std::move(make) });
}

const ClassInfoWideRecord* HostClassService::listedClass(
    int32 index, HostModule** module, const OfferedClass** offered) const
{
    if (index < 0)
        return nullptr;
    std::size_t position = static_cast<std::size_t>(index);
    for (const std::unique_ptr<HostModule>& candidate : m_modules) {
        if (position < candidate->classes().size()) {
            *module = candidate.get();
            return &candidate->classes()[position];
        }
        position -= candidate->classes().size();
    }
    if (position >= m_offered.size())
        return nullptr;
    *offered = &m_offered[position];
    return &m_offered[position].record;
}

int32 HostClassService::countClasses()
{
    std::size_t count = m_offered.size();
    for (const std::unique_ptr<HostModule>& module : m_modules)
        count += module->classes().size();
    return static_cast<int32>(count);
}

tresult HostClassService::getClassInfo(int32 index, ClassInfoWideRecord* info)
{
    HostModule* module = nullptr;
    const OfferedClass* offered = nullptr;
    const ClassInfoWideRecord* record = listedClass(index, &module, &offered);
    if (!record || !info)
        return kInvalidArgument;
    *info = *record;
    return kResultOk;
}

tresult HostClassService::createInstance(int32 index, const char8* cid, const char8* iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    *obj = nullptr;
    HostModule* module = nullptr;
    const OfferedClass* offered = nullptr;
    const ClassInfoWideRecord* record = listedClass(index, &module, &offered);
    if (!record || !cid || !iid || std::memcmp(record->cid, cid, sizeof record->cid) != 0)
        return kResultFalse;
    if (module) {
        if (FUnknown* live = liveInstance(*record))
            return live->queryInterface(FUID(iid), obj) == kResultOk ? kResultOk : kResultFalse;
        return module->factory().createClassInstance(cid, iid, obj) == kResultOk ? kResultOk : kResultFalse;
    }
    OPtr<FUnknown> made = offered->make();
    if (!made || made->queryInterface(FUID(iid), obj) != kResultOk)
        return kResultFalse;
    return kResultOk;
}

FUnknown* HostClassService::liveInstance(const ClassInfoWideRecord& record) const
{
    if (record.cardinality != 1)
        return nullptr;
    const std::string cid(reinterpret_cast<const char*>(record.cid), sizeof record.cid);
    for (const PrivateInstance& instance : m_instances) {
        if (instance.cid == cid)
            return instance.object.get();
    }
    return nullptr;
}

void HostClassService::destroy(std::size_t index)
{
    PrivateInstance instance = std::move(m_instances[index]);
    m_instances.erase(m_instances.begin() + static_cast<std::ptrdiff_t>(index));
    terminateInstance(instance.object.get());
    m_tree->removeChild(instance.object.get());
    m_record.add("instance destroy " + instance.name);
}

} // namespace hostsim
