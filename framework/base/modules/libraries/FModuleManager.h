#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class UStringListValue;

class FNPath;

class FDefaultPool;
class FDefaults;
class FFileType;
class FModuleBase;
class FPath;

// Finds the plug-in modules in a folder, keeps a record of each, and remembers in the module cache what it learnt about each module file,
// so that a later start lists an unchanged module without loading it. What a module offers
// is decided by a subclass through the hooks createModule, restoreModuleInfo and
// storeModuleInfo.
//
// Modules are taken only from the folder scanned: links, which may lead out of it, are not
// followed, and a module file is loaded by its full native path only.
class FModuleManager : public CmObject {
    QM_CLASS(FModuleManager, CmObject)
public:
    static constexpr int32 kSectionVersion = 1;

    // folderName names the module folder; it starts the cache section names.
    explicit FModuleManager(const char16* folderName);
    // Releases the cache pool unsaved, then every record.
    ~FModuleManager() override;

    FModuleManager(const FModuleManager&) = delete;
    FModuleManager& operator=(const FModuleManager&) = delete;

    // "Module", code "shlb", extension "so".
    virtual const FFileType& getModuleFileType() const;
    // A folder of kind FPath::kSpecialFolder, or a file of the module file type.
    virtual bool isModuleFile(FPath& path);
    // Saves the cache and drops every record.
    virtual void unloadAll();

    int32 countModules() const { return m_modules.count(); }
    // No reference added; null out of range.
    FModuleBase* getModule(int32 index) const;
    // Removed from the list, with the list's reference handed to the caller.
    [[nodiscard]] FModuleBase* takeModule(int32 index);
    // The first record whose name equals name exactly; -1 or null when none.
    int32 findModuleIndex(const ConstString& name) const;
    FModuleBase* findModule(const ConstString& name) const;
    // A new string-list value of the module names in list order, after firstEntry and the
    // separator entry "~-~" when firstEntry is given.
    [[nodiscard]] UStringListValue* createModuleNameList(const char16* firstEntry) const;

    // Scans the folder named after the manager inside the folder of the module that holds
    // this code, once; later calls answer 0 without touching the disk.
    int32 scanModules();
    // Scans that folder again; only files not listed yet are added.
    int32 rescanModules();
    // Adds the modules found in the folder tree (of fileType, or module files when null);
    // the number added.
    int32 scanFolder(FPath& folder, const FFileType* fileType);
    // Adds the module of one path unless it is listed already.
    bool addModule(FPath& path);

    // The folder of path relative to the folder being scanned (empty directly in it);
    // false when no scan runs or path lies outside it.
    bool getRelativePath(const FPath* path, String& out) const;
    // The cache section name of a module file: the folder name, the module's sub-folder
    // inside the module folder (none for a file elsewhere) and the file name without its
    // extension.
    void makeCacheName(String& out, const FPath& modulePath) const;
    // The pool of the "Module Cache" file, made and loaded on first use; the module's
    // preferences pool while it cannot be made.
    FDefaultPool* getCachePool();
    // Writes the cache file, unless there is no pool or no record.
    void saveCache();
    // Lists the record when its cache section is up to date and restoreModuleInfo accepts
    // it, taking over the caller's reference; otherwise drops the section.
    bool lookUpCache(FModuleBase* record);
    // Lists the record when storeModuleInfo accepts it and stamps its section, taking over
    // the caller's reference; otherwise drops the section.
    bool cacheNewModule(FModuleBase* record);

protected:
    // A new record for a module file with one reference for the caller; none here.
    [[nodiscard]] virtual FModuleBase* createModule(FPath& path);
    // Fills a record from its cache section without loading it; true when it is usable.
    virtual bool restoreModuleInfo(FDefaults& section, FModuleBase& record);
    // Prepares a record the cache did not know (as a rule by loading it) and writes what
    // the next start needs into its section; true when it is usable.
    virtual bool storeModuleInfo(FDefaults& section, FModuleBase& record);

private:
    // The cache section of a record's module file (made when missing), its name in name;
    // null without a path or section.
    FDefaults* cacheSection(FModuleBase* record, String& name);
    // The folder named after the manager inside the module's folder (not created).
    OPtr<FNPath> newModuleFolder() const;
    // A file-backed pool loaded from the cache file; null when none can be made.
    OPtr<FDefaultPool> newCachePool();
    // Offers a new record to the cache, then as a new module; false (record released)
    // when both refuse.
    bool admit(FModuleBase* record);

    CmLinkedList m_modules;
    String m_folderName;
    OPtr<FDefaultPool> m_cachePool;
    // Set while scanFolder runs.
    FPath* m_scanFolder = nullptr;
    bool m_scanned = false;
};

} // namespace Quillmark
