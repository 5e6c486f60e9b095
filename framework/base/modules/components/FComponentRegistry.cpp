/*
 * Keeps a list of component descriptions in which the entries of one category lie side by side,
 * and answers lookups, creation requests and view requests from it. Searches by category go
 * through findInCategory with a small predicate; the creating methods look a description up first
 * and let it make the instance, so null can mean no match or a failed creation. Registration ends
 * in addComponent, which sets the available flag, tells the application and inserts the entry.
 * Only counting, listing names and saving availability scan the module folder first; other lookups
 * see what is already listed.
 */
#include "base/modules/components/FComponentRegistry.h"

#include "base/modules/IModuleApplication.h"
#include "base/core/object/OneTimeProcedure.h"
#include "base/core/object/OPtr.h"
#include "base/modules/components/FPluginComponent.h"
#include "base/objects/object/CmDelegatingUnknown.h"
#include "base/objects/containers/CmIterator.h"
#include "base/objects/files/FFileType.h"
#include "base/modules/libraries/FModule.h"
#include "base/preferences/FDefaultPool.h"
#include "base/runtime/valueobjects/UStringListValue.h"

#include <cstring>

namespace Quillmark {
namespace {

// The registry's change message: a component came or went.
constexpr int32 kComponentsChanged = 1;

// The preferences section that holds the available flags of a category.
String availabilitySection(const char8* category)
{
    String section;
    // For a category "Filter" this gives Components\Category Filter\Available. addComponent reads
    // the section and saveAvailability writes it, so both must build the name here.
    section.printf("Components\\Category %s\\Available", category);
    return section;
}

FUnknown* createRegistryInterface()
{
    FComponentRegistry& registry = FComponentRegistry::instance();
    registry.addRef();
    // The cast picks the IComponentRegistry part of the object, since that is the interface whose
    // id is registered below. The reference taken is a formality: addRef and release only answer
    // 1, and the static object outlives its users' references.
    return static_cast<IComponentRegistry*>(&registry);
}

// Creating the interface's id hands out the registry.
MetaClass registryInterfaceClass { nullptr, createRegistryInterface, &IComponentRegistry::iid };

bool registerModuleFileType(OneTimeProcedure&)
{
    // Goes through instance(), so this step also constructs the registry when nothing has used it
    // before.
    FFileType::registerType(&FComponentRegistry::instance().getModuleFileType());
    return true;
}

OneTimeProcedure moduleFileTypeProcedure { true, registerModuleFileType, "FComponentRegistry", 0 };

} // namespace

FComponentRegistry& FComponentRegistry::instance()
{
    // A local static is constructed at the first call, so static initialisers elsewhere can
    // register components whatever order the source files are initialised in.
    static FComponentRegistry registry;
    return registry;
}

CmLinkedList& FComponentRegistry::pluginWrappers()
{
    // The local type sets ownership in its constructor, as part of the one-time initialisation, so
    // that no wrapper can be appended to a list that does not own it yet.
    struct OwningList : CmLinkedList {
        OwningList() { setOwnership(kOwned); }
    };
    static OwningList wrappers;
    return wrappers;
}

FComponentRegistry::FComponentRegistry()
    : FModuleManager(u"Components")
{
    // Both containers own their entries: taking an entry out is what lets it go, and no method
    // here deletes one itself.
    m_components.setOwnership(CmContainer::kOwned);
    m_views.setOwnership(CmContainer::kOwned);
}

FComponentRegistry::~FComponentRegistry()
{
    // Runs in the destructor body, while the other members and the module manager base still
    // exist. Plug-in components were built with a pointer to their module, so they go first.
    m_components.removeAll();
}

tresult FComponentRegistry::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IComponentRegistry>(iid, this, obj))
        return kResultOk;
    return FModuleManager::queryInterface(iid, obj);
}

// Depends on the sorted list: it skips entries up to the first of the category and stops at the
// first one after it. With the categories A, A, B, B, C, a search for B skips two, visits two and
// ends at C. Categories compare with case. A visitor that answers false throughout turns the
// search into a plain walk, whose null result the caller ignores. A null category visits nothing.
template<typename Visit>
FComponentDescription* FComponentRegistry::findInCategory(const char8* category, Visit visit) const
{
    if (!category)
        return nullptr;
    bool inCategory = false;
    for (auto it = m_components.newIterator(); !it->done();) {
        auto* description = static_cast<FComponentDescription*>(it->next());
        if (std::strcmp(description->getCategory(), category) != 0) {
            if (inCategory)
                break;
            continue;
        }
        inCategory = true;
        if (visit(*description))
            return description;
    }
    return nullptr;
}

FComponentDescription* FComponentRegistry::findComponent(const char8* category, int32 index) const
{
    // Counts down the method's own copy of index: for 2 the visits see 2, 1 and 0, and the third
    // component matches. A negative index moves away from zero and finds nothing.
    return findInCategory(category, [&index](FComponentDescription&) { return index-- == 0; });
}

FComponentDescription* FComponentRegistry::findComponentByName(const char8* category,
    const char8* name) const
{
    if (!name)
        return nullptr;
    return findInCategory(category, [name](FComponentDescription& description) {
        return description.name().compare(ConstString(name), ConstString::kIgnoreCase) == 0;
    });
}

FComponentDescription* FComponentRegistry::findComponentByCID(const FUID& classId) const
{
    // The list is sorted by category and name, not by class id, so the walk can't stop early and
    // covers all categories.
    for (auto it = m_components.newIterator(); !it->done();) {
        auto* description = static_cast<FComponentDescription*>(it->next());
        if (description->getCID() == classId)
            return description;
    }
    return nullptr;
}

FComponentDescription* FComponentRegistry::findComponentByID(const char8* category,
    int32 uniqueId) const
{
    // The id is compared only inside the category, so an equal id in another category does not
    // matter.
    return findInCategory(category, [uniqueId](FComponentDescription& description) {
        return description.getUniqueID() == uniqueId;
    });
}

FComponentDescription* FComponentRegistry::findComponentForObject(const FObject& object,
    const char8* category) const
{
    // Makes the visitor for either pass. Two passes are needed so that the object's own class
    // wins: with components "Control" and "Knob" and a Knob object derived from Control, one pass
    // that accepted base classes would stop at "Control", which sorts first.
    auto named = [&object](bool askBaseClass) {
        return [&object, askBaseClass](FComponentDescription& description) {
            String name(description.name());
            return object.isTypeOf(name.narrowText(), askBaseClass);
        };
    };
    if (FComponentDescription* exact = findInCategory(category, named(false)))
        return exact;
    // Among several matching base classes the list order decides, not how near a base is to the
    // object's class.
    return findInCategory(category, named(true));
}

int32 FComponentRegistry::countComponents(const char8* category)
{
    scanModules();
    int32 count = 0;
    // Answering false keeps the walk going to the end of the category.
    findInCategory(category, [&count](FComponentDescription&) {
        ++count;
        return false;
    });
    return count;
}

UStringListValue* FComponentRegistry::buildNameList(const char8* category)
{
    scanModules();
    OPtr<UStringListValue> names = adoptRef(new UStringListValue);
    findInCategory(category, [&names](FComponentDescription& component) {
        names->addString(component.getName());
        return false;
    });
    // On the early return the smart pointer frees the empty list; otherwise take() passes its
    // reference on to the caller.
    if (names->countStrings() == 0)
        return nullptr;
    return names.take();
}

const char8* FComponentRegistry::getComponentName(const char8* category, int32 index)
{
    // No scan happens here. A caller that walks the indexes calls countComponents first, which
    // scans; otherwise the classes of plug-in modules may not be listed yet.
    FComponentDescription* description = findComponent(category, index);
    return description ? description->name().narrowText() : nullptr;
}

const char8* FComponentRegistry::getComponentNameByCID(const FUID& classId) const
{
    FComponentDescription* description = findComponentByCID(classId);
    return description ? description->name().narrowText() : nullptr;
}

int32 FComponentRegistry::getCardinality(const char8* category, int32 index) const
{
    FComponentDescription* description = findComponent(category, index);
    return description ? description->getCardinality() : 1;
}

bool FComponentRegistry::isAvailable(const FUID& classId) const
{
    FComponentDescription* description = findComponentByCID(classId);
    // An unknown class id counts as not available.
    return description && description->isAvailable();
}

FUnknown* FComponentRegistry::createInstance(FUnknown* context, const char8* category,
    int32 index)
{
    FComponentDescription* description = findComponent(category, index);
    return description ? description->createInstance(context) : nullptr;
}

FUnknown* FComponentRegistry::createInstanceByName(FUnknown* context, const char8* category,
    const char8* name)
{
    FComponentDescription* description = findComponentByName(category, name);
    return description ? description->createInstance(context) : nullptr;
}

FUnknown* FComponentRegistry::createInstanceByCID(FUnknown* context, const FUID& classId)
{
    FComponentDescription* description = findComponentByCID(classId);
    return description ? description->createInstance(context) : nullptr;
}

FUnknown* FComponentRegistry::createInstanceForObject(FObject& object, const char8* category)
{
    FComponentDescription* description = findComponentForObject(object, category);
    return description ? description->createInstance(&object) : nullptr;
}

// Takes over the caller's reference: it is either handed back with the instance or released here,
// so the typed creators can pass a new instance straight in. Null passes through, which spares
// them a test for failed creation.
FUnknown* FComponentRegistry::checkType(FUnknown* instance, const char8* className)
{
    if (!instance)
        return nullptr;
    // The query adds a reference of its own, which the smart pointer drops after the test. An
    // instance that does not answer FObject can't prove its class and is refused like one of a
    // wrong class.
    if (OPtr<FObject> object = adoptRef(queryInterfaceOf<FObject>(instance))) {
        if (object->isTypeOf(className, true))
            return instance;
    }
    instance->release();
    return nullptr;
}

FUnknown* FComponentRegistry::createTypedInstance(const char8* className, FUnknown* context,
    const char8* category, int32 index)
{
    return checkType(createInstance(context, category, index), className);
}

FUnknown* FComponentRegistry::createTypedInstanceByName(const char8* className,
    FUnknown* context, const char8* category, const char8* name)
{
    return checkType(createInstanceByName(context, category, name), className);
}

FUnknown* FComponentRegistry::createTypedInstanceByCID(const char8* className,
    FUnknown* context, const FUID& classId)
{
    return checkType(createInstanceByCID(context, classId), className);
}

FUnknown* FComponentRegistry::getInterfaceByCID(const FUID& classId, bool wrapped)
{
    FComponentDescription* description = findComponentByCID(classId);
    return description ? description->getInterface(wrapped) : nullptr;
}

bool FComponentRegistry::registerComponent(const char8* category, const char8* name,
    int32 cardinality, FComponentDescription::CreateFunction create, const FUID* classId)
{
    // Tested before anything is allocated, so a refused call leaves nothing to free.
    if (!category || !name)
        return false;
    return addComponent(new FComponentDescription(category, name, create, cardinality, classId));
}

bool FComponentRegistry::registerCompiledInComponent(int32 cardinality, const char8* category,
    const char8* name, const FUID& classId, FCompiledInComponentDescription::Callback callback,
    void* userData)
{
    if (!category || !name)
        return false;
    return addComponent(new FCompiledInComponentDescription(cardinality, category, name, classId,
        callback, userData));
}

// The description belongs to this method from the call on: the list takes it over on success, and
// it is released here on failure. The caller must not use its pointer after a false answer.
bool FComponentRegistry::addComponent(FComponentDescription* description)
{
    if (!description)
        return false;
    String section = availabilitySection(description->getCategory());
    String key(description->name());
    // Stays 1 when there is no preferences section, so a component is available unless a stored 0
    // says otherwise. Any other number counts as available too.
    int32 available = 1;
    if (FDefaults* defaults = FDefaultPool::global().getDefaults(section.narrowText(), 0, true))
        defaults->queryInt(key.narrowText(), available);
    description->setAvailable(available != 0);
    // The flag is set before the application hears of the component, but the list does not hold it
    // yet, so a lookup made from within componentAdded does not find it.
    if (IModuleApplication* application = moduleApplication())
        application->componentAdded(description);
    deferUpdate(kComponentsChanged);
    // Must be a sorted insertion: appending could split a category, and findInCategory would then
    // miss the entries behind the gap.
    if (m_components.addSorted(description))
        return true;
    description->release();
    return false;
}

bool FComponentRegistry::removeComponent(const FUID& classId)
{
    FComponentDescription* description = findComponentByCID(classId);
    if (!description || !m_components.remove(description))
        return false;
    // Sent only after an entry really left the list. The list has let go of the description by
    // now, so it must not be touched any more.
    deferUpdate(kComponentsChanged);
    return true;
}

void FComponentRegistry::saveAvailability(const char8* category)
{
    // Brings in the plug-in classes first, so that their flags are written too.
    scanModules();
    String section = availabilitySection(category);
    FDefaults* defaults = FDefaultPool::global().getDefaults(section.narrowText(), 0, true);
    if (!defaults)
        return;
    findInCategory(category, [defaults](FComponentDescription& description) {
        String key(description.name());
        // The component's name is the key. If "Blur" is switched off, its key gets 0, and
        // addComponent reads that 0 back when "Blur" is next registered.
        defaults->setInt(key.narrowText(), description.isAvailable() ? 1 : 0);
        return false;
    });
}

bool FComponentRegistry::setKeepLoaded(const FUID& classId, bool keep)
{
    FComponentDescription* description = findComponentByCID(classId);
    // The type test is what permits the static cast below; compiled-in components and others
    // without a module end here.
    if (!description || !description->isTypeOf("FPluginComponent", true))
        return false;
    FModule* module = static_cast<FPluginComponent*>(description)->getModule();
    if (!module)
        return false;
    int32 flags = module->getFlags();
    // Sets or clears the one bit and leaves the module's other flags as they were.
    module->setFlags(keep ? (flags | FModuleBase::kKeepLoaded) : (flags & ~FModuleBase::kKeepLoaded));
    return true;
}

void FComponentRegistry::registerPluginWrapper(const char8* category,
    FPluginWrapper::Callback callback)
{
    // Registered with a default id, by which wrapObject recognises and skips the entry.
    pluginWrappers().append(new FPluginWrapper(category, FUID(), callback));
}

void FComponentRegistry::registerPluginWrapper(const FUID& iid, FPluginWrapper::Callback callback)
{
    pluginWrappers().append(new FPluginWrapper(nullptr, iid, callback));
}

FUnknown* FComponentRegistry::wrapObject(FUnknown* object)
{
    if (!object)
        return nullptr;
    for (auto it = pluginWrappers().newIterator(); !it->done();) {
        auto* entry = static_cast<FPluginWrapper*>(it->next());
        // Entries registered for a category have no interface to ask the object for.
        if (entry->getIID() == FUID())
            continue;
        void* face = nullptr;
        if (object->queryInterface(entry->getIID(), &face) != kResultOk || !face)
            continue;
        // The query was only a test, so its reference is given back at once.
        static_cast<FUnknown*>(face)->release();
        // The hook gets a delegating object around the original instead of the original itself.
        // The holder drops its reference on return. The first entry whose interface is answered
        // decides, even when its hook makes nothing.
        OPtr<FUnknown> holder = adoptRef(static_cast<FObject*>(new CmDelegatingUnknown(object)));
        return entry->wrap(holder, nullptr, nullptr);
    }
    return nullptr;
}

void FComponentRegistry::unloadAll()
{
    // Components go before the modules, because plug-in components hold pointers to them.
    m_components.removeAll();
    m_views.removeAll();
    FModuleManager::unloadAll();
}

FUnknown* FComponentRegistry::createComponent(const char8* type, const char8* name, void*)
{
    if (!type || !name)
        return nullptr;
    // With the type "UID" the name is the text of a class id, and text that does not parse gives
    // null. Any other type is taken as a category, so a category called "UID" can't be reached
    // this way.
    if (std::strcmp(type, "UID") == 0) {
        FUID classId;
        return classId.fromString(name) ? getInterfaceByCID(classId, false) : nullptr;
    }
    FComponentDescription* description = findComponentByName(type, name);
    return description ? description->getInterface(false) : nullptr;
}

tresult FComponentRegistry::releaseComponent(FUnknown* instance)
{
    if (!instance)
        return kInvalidArgument;
    // Asking for FUnknown gives the pointer that identifies an object, whichever of its interfaces
    // the caller holds. An object that does not answer has no identity to search with and is
    // simply released.
    void* identity = nullptr;
    if (instance->queryInterface(FUnknown::iid, &identity) != kResultOk || !identity) {
        instance->release();
        return kResultOk;
    }
    // Only the pointer's value is needed from here on; the caller's own reference keeps the object
    // alive during the search.
    static_cast<FUnknown*>(identity)->release();
    for (auto it = m_components.newIterator(); !it->done();) {
        auto* description = static_cast<FComponentDescription*>(it->next());
        if (!description->isTypeOf("FPluginComponent", true))
            continue;
        auto* component = static_cast<FPluginComponent*>(description);
        if (component->releaseInstance(static_cast<FUnknown*>(identity), instance))
            return kResultOk;
    }
    // Reached only when no plug-in component claimed the instance; the caller's reference is then
    // dropped here.
    instance->release();
    return kResultOk;
}

namespace {

FViewComponent& viewAt(const CmArray& views, int32 index)
{
    // Makes no range check: callers must stay within 0 to count() - 1, as the loops below do.
    return *static_cast<FViewComponent*>(views.at(index));
}

} // namespace

bool FComponentRegistry::registerViewComponent(const char8* className, const char8* category,
    FViewComponent::Creator creator)
{
    // Does not look for an equal entry itself. A caller that wants a single one asks
    // hasViewComponent first.
    return m_views.add(new FViewComponent(className, category, creator));
}

bool FComponentRegistry::hasViewComponent(const char8* className, const char8* category) const
{
    for (int32 i = 0; i < m_views.count(); ++i) {
        const FViewComponent& entry = viewAt(m_views, i);
        if (entry.getViewClassName() == className && entry.getCategory() == category)
            return true;
    }
    return false;
}

bool FComponentRegistry::removeViewComponent(const char8* className, const char8* category)
{
    for (int32 i = 0; i < m_views.count(); ++i) {
        const FViewComponent& entry = viewAt(m_views, i);
        if (entry.getViewClassName() == className && entry.getCategory() == category)
            return m_views.removeAt(i);
    }
    return false;
}

int32 FComponentRegistry::countViews(const FObject& object, const char8* category) const
{
    int32 count = 0;
    for (int32 i = 0; i < m_views.count(); ++i) {
        const FViewComponent& entry = viewAt(m_views, i);
        // Asks with base classes included, which covers the object's own class as well; createView
        // splits the same set into two passes.
        if (entry.getCategory() == category && object.isTypeOf(entry.getViewClassName().narrowText(), true))
            ++count;
    }
    return count;
}

// Example: Knob derives from Control, and the category has the entries Control a, Knob b, Control
// c. countViews gives 3 for a Knob; index 0 makes b in the first pass, then 1 makes a and 2 makes
// c in the second.
OPtr<FObject> FComponentRegistry::createView(FObject& object, FUnknown* argument, const char8* category,
    int32 index) const
{
    int32 counter = 0;
    OPtr<FObject> view;
    // The object's own class first.
    for (int32 i = 0; i < m_views.count(); ++i) {
        const FViewComponent& entry = viewAt(m_views, i);
        if (entry.getCategory() != category || !object.isA(entry.getViewClassName().narrowText()))
            continue;
        if (counter == index) {
            // If the creator makes nothing, the loop ends without raising the counter. The second
            // pass then starts with counter equal to index, so the first base-class entry is tried
            // instead: in the example, a after b.
            view = entry.create(&object, argument);
            break;
        }
        ++counter;
    }
    if (view)
        return view;
    // Then its base classes; the own-class entries were counted above and are not met
    // again, so that index runs over what countViews counts.
    for (int32 i = 0; i < m_views.count(); ++i) {
        const FViewComponent& entry = viewAt(m_views, i);
        const char8* name = entry.getViewClassName().narrowText();
        if (entry.getCategory() != category || object.isA(name) || !object.isTypeOf(name, true))
            continue;
        if (counter == index)
            return entry.create(&object, argument);
        ++counter;
    }
    return nullptr;
}

} // namespace Quillmark
