// The component registry's side of the module manager: the classes of the plug-in modules
// it finds become plug-in components, and what it learnt of each module is kept in the
// module cache.

#include "base/modules/components/FComponentRegistry.h"

#include "base/modules/components/FPluginComponent.h"
#include "base/modules/components/IComponentInfoProvider.h"
#include "base/modules/components/IComponentRegistryListener.h"
#include "base/modules/components/PluginCacheSection.h"
#include "base/modules/components/PluginClassReader.h"
#include "base/core/templates/TArray.h"
#include "base/modules/IModuleApplication.h"
#include "base/modules/libraries/FModule.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/object/CompanyName.h"
#include "base/objects/text/TranslationTable.h"
#include "base/preferences/FDefaults.h"
#include "base/preferences/RegistryAccess.h"
#include "platform/files/StandardFolders.h"

#include <cstring>

namespace Quillmark {

namespace {

// One list for all registries of the process. It holds plain pointers, so a listener must take
// itself out before it is destroyed.
TArray<IComponentRegistryListener*>& classListeners()
{
    static TArray<IComponentRegistryListener*> listeners { 0, 10 };
    return listeners;
}

// Copies of the paths of the modules that gave no class, so that later scans of this
// process do not load them again.
CmLinkedList& failedModules()
{
    // Ownership is set in the constructor, before the first path can be added; the list then frees
    // the cloned paths.
    struct OwningList : CmLinkedList {
        OwningList() { setOwnership(kOwned); }
    };
    static OwningList paths;
    return paths;
}

// The start-up status texts while modules are read: the module's path, its file name, and
// for each class its translated category, " -> " and its name.
void showModulePathText(const FModule& module)
{
    if (!moduleApplication() || !module.getPath())
        return;
    String text;
    module.getPath()->getFullPath(text);
    showModuleStatusText(text.wideText());
}

void showModuleNameText(const FModule& module)
{
    if (!moduleApplication() || !module.getPath())
        return;
    String text(module.getPath()->getName());
    showModuleStatusText(text.wideText());
}

void showClassText(const ClassInfoWideRecord& classInfo)
{
    if (!moduleApplication())
        return;
    String category(classInfo.category);
    category.toWideString();
    const char16* translated = TranslationTable::translateText(category.wideText());
    // Falls back to the category itself when the table has no translation. An untranslated
    // "Filter" with a class "Blur" shows as "Filter -> Blur".
    String text(translated ? translated : category.wideText());
    text.append(u" -> ");
    text.append(classInfo.name);
    showModuleStatusText(text.wideText());
}

FModule* asPluginModule(FModuleBase& record)
{
    // The type test guards the cast. Callers treat null as a record they can't serve.
    return record.isTypeOf("FModule", true) ? static_cast<FModule*>(&record) : nullptr;
}

// The local machine's registry values of the shared components folder and, for a system
// that names no common program files folder, of the program files folder.
constexpr const char16* kSharedComponentsValue = u"Software\\Quillmark\\Shared Components\\Path";
constexpr const char16* kProgramFilesValue = u"Software\\Microsoft\\Windows\\CurrentVersion\\ProgramFilesDir";
constexpr const char16* kSharedComponentsFolder = u"Shared Components";

// The native text of "Quillmark/Shared Components" in the common program files folder;
// empty when neither the system nor the registry names that folder.
String defaultSharedComponentsFolder()
{
    String common;
    common.assignUtf8(platform::commonProgramFilesFolder().c_str());
    // The registry is asked only when the system gave no folder.
    if (common.isEmpty()) {
        FPath programFiles(kProgramFilesValue, FPath::kFile);
        RegistryAccess::getString(RegistryAccess::kLocalMachine, &programFiles, common);
    }
    String folder;
    // Stops before a path is built on an empty base, and the caller gets the empty text.
    if (common.isEmpty())
        return folder;
    common.toWideString();
    // Built from the outside in, each path being the parent of the next: common folder, company
    // folder, shared folder. The result stays empty if no native path can be made of it.
    FNPath base(common.wideText(), FPath::kFolder);
    FNPath company(getCompanyName(), base, FPath::kFolder);
    FNPath shared(kSharedComponentsFolder, company, FPath::kFolder);
    std::string native;
    if (shared.getNativePath(native))
        folder.assignUtf8(native.c_str());
    return folder;
}

} // namespace

void FComponentRegistry::addClassListener(IComponentRegistryListener* listener)
{
    classListeners().add(listener);
}

void FComponentRegistry::removeClassListener(IComponentRegistryListener* listener)
{
    classListeners().remove(listener);
}

int32 FComponentRegistry::scanSharedComponents()
{
    // Computed on every call, though a stored value replaces it below, because it is also what
    // gets stored when there is none.
    String folder = defaultSharedComponentsFolder();
    FPath setting(kSharedComponentsValue, FPath::kFile);
    String stored;
    if (RegistryAccess::getString(RegistryAccess::kLocalMachine, &setting, stored)) {
        folder.take(stored);
    } else {
        // A registry that cannot be written leaves the computed folder in use.
        folder.toWideString();
        RegistryAccess::setString(RegistryAccess::kLocalMachine, &setting, folder.wideText());
    }
    // Empty when no folder could be computed or when the stored value is empty; either way there
    // is nothing to scan.
    if (folder.isEmpty())
        return 0;
    folder.toWideString();
    FNPath path(folder.wideText(), FPath::kFolder);
    return scanFolder(path, nullptr);
}

FModuleBase* FComponentRegistry::createModule(FPath& path)
{
    // Records made here are FModule objects, which is what asPluginModule checks for before
    // restoring or storing classes.
    return new FModule(&path);
}

// A single class outside the accepted list refuses the whole factory. With A and B accepted, a
// factory with classes in A and B passes and one with A and C does not. A factory without classes
// passes, as no class speaks against it.
bool FComponentRegistry::isAcceptedFactory(IPluginFactory& factory) const
{
    int32 count = factory.countRegisteredClasses();
    for (int32 i = 0; i < count; ++i) {
        // Cleared for each class, so that a query that fills in nothing can't leave the category
        // of the class before it.
        ClassInfoRecord info {};
        factory.queryClassInfo(i, &info);
        String category = fieldText(info.category);
        if (!isAcceptedCategory(category))
            return false;
    }
    return true;
}

bool FComponentRegistry::isAcceptedCategory(const String& category) const
{
    for (const String& accepted : m_acceptedCategories) {
        // The whole text must match, including case.
        if (category.compare(accepted, ConstString::kCaseSensitive) == 0)
            return true;
    }
    return false;
}

bool FComponentRegistry::isUncachedName(const char16* name) const
{
    for (const String& uncached : m_uncachedNames) {
        if (uncached.compare(ConstString(name), ConstString::kCaseSensitive) == 0)
            return true;
    }
    return false;
}

bool FComponentRegistry::restoreModuleInfo(FDefaults& section, FModuleBase& record)
{
    FModule* module = asPluginModule(record);
    if (!module)
        return false;
    PluginCacheSection cache(section);
    FactoryInfoRecord info;
    cache.restoreFactoryInfo(info);
    // Set before the tests below, so the module knows its factory's information even when the
    // section is turned down.
    module->setFactoryInfo(info);
    // Such a factory wants its classes read from the module each time, so the cache must not
    // answer for it.
    if (info.flags & FactoryInfoRecord::kClassesUncached)
        return false;
    if (!(info.flags & FactoryInfoRecord::kUnicode)) {
        // An 8-bit factory has to be asked for its categories, which needs the module in use. The
        // answer is worked out before releaseUse, since the factory must not be used after it, and
        // releaseUse comes before the test so that both outcomes give the use back.
        IPluginFactory* factory = module->getFactory(true);
        bool accepted = factory && isAcceptedFactory(*factory);
        module->releaseUse();
        if (!accepted)
            return false;
    }
    showModulePathText(*module);
    int32 count = cache.countClasses();
    if (count <= 0)
        return false;
    // Every class must be usable before any is taken; the records are read twice rather
    // than held, so that a damaged count costs no memory.
    ClassInfoWideRecord classInfo;
    for (int32 i = 0; i < count; ++i) {
        if (!cache.restoreClass(i, classInfo) || isUncachedName(classInfo.name))
            return false;
    }
    for (int32 i = 0; i < count; ++i) {
        // Not checked again, since the first loop has already read every record successfully.
        cache.restoreClass(i, classInfo);
        // A class id that is registered already adds nothing and is not reported to listeners, but
        // it does not make the restore fail.
        if (addPluginClass(*module, classInfo, nullptr, nullptr)) {
            for (int32 l = 0; l < classListeners().count(); ++l)
                classListeners().at(l)->classRestored(*module, classInfo, i, section);
        }
    }
    return true;
}

bool FComponentRegistry::storeModuleInfo(FDefaults& section, FModuleBase& record)
{
    FModule* module = asPluginModule(record);
    if (!module)
        return false;
    // Tested before getFactory, which would load the module again.
    if (failedModules().contains(module->getPath()))
        return false;
    showModuleNameText(*module);
    // This use must be given back by releaseUse on every way out from here. Without a factory the
    // count is 0, and the method runs on to the release and the failed list below.
    IPluginFactory* factory = module->getFactory(true);
    int32 count = factory ? factory->countRegisteredClasses() : 0;
    bool registered = false;
    if (count > 0) {
        FactoryInfoRecord info {};
        factory->queryFactoryInfo(&info);
        module->setFactoryInfo(info);
        bool uncached = info.flags & FactoryInfoRecord::kClassesUncached;
        PluginCacheSection cache(section);
        // An uncached factory gets -1 in place of its class count; restoreModuleInfo refuses any
        // count of zero or less.
        cache.storeFactoryInfo(info, uncached ? -1 : count);
        if (!(info.flags & FactoryInfoRecord::kUnicode) && !isAcceptedFactory(*factory)) {
            // The early return needs its own release, as it bypasses the one at the end.
            module->releaseUse();
            return false;
        }
        PluginClassReader reader(*factory);
        ClassInfoWideRecord classInfo;
        for (int32 i = 0; i < count; ++i) {
            // A class the factory will not describe is passed over.
            if (!reader.read(i, classInfo) || findComponentByCID(FUID(classInfo.cid)))
                continue;
            // Stored under the factory's own index, which is the index restoreModuleInfo reads it
            // back with.
            if (!uncached)
                cache.storeClass(i, classInfo);
            if (!addPluginClass(*module, classInfo, nullptr, nullptr))
                continue;
            showClassText(classInfo);
            for (int32 l = 0; l < classListeners().count(); ++l)
                classListeners().at(l)->classLoaded(*module, classInfo, i, section);
            registered = true;
        }
    }
    module->releaseUse();
    // Also true of a module whose class ids were all registered before. The path is cloned because
    // the list owns its entries while the module keeps its own path.
    if (!registered && module->getPath())
        failedModules().add(module->getPath()->clone());
    return registered;
}

tresult FComponentRegistry::registerFactoryClasses(IPluginFactory* factory, FUnknown* provider)
{
    FModule* module = findFactoryModule(factory);
    // A null factory ends here too, because findFactoryModule answers null for it; the reader
    // below can therefore dereference the pointer.
    if (!module)
        return kInvalidArgument;
    // When the provider does not offer this interface, info is null and each class gets the
    // fallback path and folder below.
    OPtr<IComponentInfoProvider> info = adoptRef(queryInterfaceOf<IComponentInfoProvider>(provider));
    PluginClassReader reader(*factory);
    ClassInfoWideRecord classInfo;
    for (int32 i = 0; i < reader.count(); ++i) {
        if (!reader.read(i, classInfo) || findComponentByCID(FUID(classInfo.cid)))
            continue;
        char16 path[IComponentInfoProvider::kPathSize] {};
        char16 folder[IComponentInfoProvider::kPathSize] {};
        bool hasPath = info && info->getClassPath(&classInfo, path, IComponentInfoProvider::kPathSize) == kResultOk;
        bool hasFolder = info && info->getClassFolder(&classInfo, folder, IComponentInfoProvider::kPathSize) == kResultOk;
        // Ends both texts inside their buffers, whatever the provider wrote into them.
        path[IComponentInfoProvider::kPathSize - 1] = 0;
        folder[IComponentInfoProvider::kPathSize - 1] = 0;
        // The folder falls back to a text and not to null: null would make addPluginClass work the
        // folder out from the folder being scanned, and this call is not part of a scan.
        addPluginClass(*module, classInfo, hasPath ? path : nullptr, hasFolder ? folder : u"");
    }
    return kResultOk;
}

FModule* FComponentRegistry::findFactoryModule(IPluginFactory* factory) const
{
    if (!factory)
        return nullptr;
    for (int32 i = 0; i < countModules(); ++i) {
        FModule* module = asPluginModule(*getModule(i));
        // Passing false asks only for a factory already fetched, so the search loads no module and
        // has no use to give back.
        if (module && module->getFactory(false) == factory)
            return module;
    }
    return nullptr;
}

bool FComponentRegistry::addPluginClass(FModule& module, const ClassInfoWideRecord& info,
    const char16* path, const char16* subFolder)
{
    // restoreModuleInfo does not look for duplicates itself and relies on this test. It comes
    // before the allocation, so a duplicate leaves nothing to free.
    if (findComponentByCID(FUID(info.cid)))
        return false;
    auto* component = new FPluginComponent(&module, info, path);
    if (subFolder) {
        component->setSubFolder(ConstString(subFolder));
    } else {
        String folder;
        getRelativePath(module.getPath(), folder);
        component->setSubFolder(folder);
    }
    // Hands the component over; addComponent releases it if the list does not take it.
    return addComponent(component);
}

} // namespace Quillmark
