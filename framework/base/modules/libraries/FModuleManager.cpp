#include "base/modules/libraries/FModuleManager.h"

#include "base/modules/IModuleApplication.h"
#include "base/core/object/ClassFactory.h"
#include "base/core/string/CodePage.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/files/FPath.h"
#include "base/objects/time/CmTime.h"
#include "base/objects/object/FModuleBase.h"
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/FDefaults.h"
#include "base/preferences/IDefaultPoolFile.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNFolderWalker.h"
#include "base/objects/files/FNPath.h"

namespace Quillmark {

namespace {

constexpr const char16* kCacheName = u"Module Cache";
constexpr const char8* kCacheRoot = "ModuleManager";

// The full path text without a trailing separator.
String folderText(const FPath& folder)
{
    String text;
    folder.getFullPath(text);
    if (text.length() > 1 && text.getChar16(text.length() - 1) == FPath::kSeparator)
        text.remove(text.length() - 1);
    return text;
}

// Whether text begins with the folder text root followed by a separator or nothing more.
bool startsWithFolder(const String& text, const String& root, int32 mode)
{
    if (root.isEmpty() || text.length() < root.length())
        return false;
    if (text.compare(root, static_cast<int32>(root.length()), mode) != 0)
        return false;
    return text.length() == root.length() || text.getChar16(root.length()) == FPath::kSeparator;
}

// The last-write time of a module file as the cache stores it; 0 when it is unknown.
int32 lastModified(FPath& path)
{
    CmTime modified;
    CmTime created;
    if (!FNFileSystem::instance().getFileTime(&path, modified, created))
        return 0;
    return static_cast<int32>(modified.getSeconds());
}

} // namespace

FModuleManager::FModuleManager(const char16* folderName)
    : m_folderName(folderName)
{
    m_modules.setOwnership(CmContainer::kOwned);
}

FModuleManager::~FModuleManager()
{
    m_cachePool = nullptr;
    m_modules.removeAll();
}

const FFileType& FModuleManager::getModuleFileType() const
{
    static const FFileType type(u"Module", u"shlb", u"so", u"so", nullptr, nullptr);
    return type;
}

bool FModuleManager::isModuleFile(FPath& path)
{
    if (path.isTypeOf("FNPath", true) && path.isSpecialFolder())
        return true;
    return path.getFileType().matches(getModuleFileType());
}

void FModuleManager::unloadAll()
{
    saveCache();
    m_modules.removeAll();
}

FModuleBase* FModuleManager::getModule(int32 index) const
{
    return static_cast<FModuleBase*>(m_modules.at(index));
}

FModuleBase* FModuleManager::takeModule(int32 index)
{
    FModuleBase* record = getModule(index);
    if (!record)
        return nullptr;
    record->addRef();
    m_modules.remove(record);
    return record;
}

int32 FModuleManager::findModuleIndex(const ConstString& name) const
{
    String recordName;
    for (int32 i = 0; i < m_modules.count(); ++i) {
        getModule(i)->getName(recordName);
        if (recordName.compare(name, ConstString::kCaseSensitive) == 0)
            return i;
    }
    return -1;
}

FModuleBase* FModuleManager::findModule(const ConstString& name) const
{
    return getModule(findModuleIndex(name));
}

UStringListValue* FModuleManager::createModuleNameList(const char16* firstEntry) const
{
    auto* names = new UStringListValue;
    if (firstEntry) {
        names->addString(firstEntry);
        names->addString(u"~-~");
    }
    for (int32 i = 0; i < countModules(); ++i) {
        String name;
        getModule(i)->getName(name);
        name.toWideString();
        names->addString(name.wideText());
    }
    return names;
}

OPtr<FNPath> FModuleManager::newModuleFolder() const
{
    String name(m_folderName);
    name.toWideString();
    return adoptRef(new FNPath(name.wideText(), FNPath::kModule, FPath::kFolder, nullptr, false));
}

int32 FModuleManager::scanModules()
{
    if (m_scanned)
        return 0;
    return rescanModules();
}

int32 FModuleManager::rescanModules()
{
    String name(m_folderName);
    showModuleStatusText(name.wideText());
    m_scanned = true;
    OPtr<FNPath> folder = newModuleFolder();
    int32 count = scanFolder(*folder, nullptr);
    showModuleStatusText(u"");
    return count;
}

int32 FModuleManager::scanFolder(FPath& folder, const FFileType* fileType)
{
    if (!FNFileSystem::instance().folderExists(&folder))
        return 0;
    m_scanFolder = &folder;
    int32 count = 0;
    OPtr<FNPath> start = adoptRef(new FNPath(folder));
    FNFolderWalker walker(start);
    while (FNPath* entry = walker.next()) {
        // A link may lead out of the folder: modules are taken from the folder alone.
        if (entry->isLink())
            continue;
        bool accepted = fileType ? entry->getFileType().matches(*fileType) : isModuleFile(*entry);
        if (!accepted)
            continue;
        FModuleBase* record = createModule(*entry);
        if (!record)
            continue;
        if (m_modules.contains(record))
            record->release();
        else if (admit(record))
            ++count;
    }
    m_scanFolder = nullptr;
    if (m_cachePool && countModules() > 0)
        saveCache();
    return count;
}

bool FModuleManager::addModule(FPath& path)
{
    FModuleBase* record = createModule(path);
    if (!record)
        return false;
    if (m_modules.contains(record)) {
        record->release();
        return false;
    }
    return admit(record);
}

bool FModuleManager::admit(FModuleBase* record)
{
    if (lookUpCache(record) || cacheNewModule(record))
        return true;
    record->release();
    return false;
}

bool FModuleManager::getRelativePath(const FPath* path, String& out) const
{
    out.assign("");
    if (!m_scanFolder || !path)
        return false;
    String root = folderText(*m_scanFolder);
    String text;
    if (path->isFolder() && !path->isSpecialFolder()) {
        text = folderText(*path);
    } else {
        text.assign(path->getFolder());
        if (!text.isEmpty())
            text.remove(text.length() - 1);
    }
    if (!startsWithFolder(text, root, ConstString::kIgnoreCase))
        return false;
    uint32 cut = root.length() + 1 < text.length() ? root.length() + 1 : text.length();
    text.extract(out, cut);
    return true;
}

void FModuleManager::makeCacheName(String& out, const FPath& modulePath) const
{
    String name;
    modulePath.getNameWithoutExtension(name, false);
    OPtr<FNPath> moduleFolder = newModuleFolder();
    String root;
    moduleFolder->getFullPath(root);
    if (root.length() > 0 && root.getChar16(root.length() - 1) == FPath::kSeparator)
        root.remove(root.length() - 1);
    String folder(modulePath.getFolder());
    out.assign(m_folderName);
    // Inside the module folder the sub-folder stays in the name, so that modules of one
    // name in different sub-folders keep sections of their own.
    if (startsWithFolder(folder, root, ConstString::kCaseSensitive)) {
        String rest;
        folder.extract(rest, root.length());
        out.append(rest);
    } else {
        out.append(FPath::kSeparator);
    }
    out.append(name);
    // Section names are 8-bit text; a name the ANSI code page cannot hold keeps all its
    // characters in UTF-8.
    if (!out.toMultiByte(kCodePageAnsi))
        out.toMultiByte(kCodePageUtf8);
}

FDefaultPool* FModuleManager::getCachePool()
{
    if (!m_cachePool)
        m_cachePool = newCachePool();
    return m_cachePool ? m_cachePool.get() : &FDefaultPool::global();
}

OPtr<FDefaultPool> FModuleManager::newCachePool()
{
    ClassFactory* factory = ClassFactory::instance();
    if (!factory)
        return nullptr;
    OPtr<FUnknown> made = adoptRef(factory->createObject(IDefaultPoolFile::iid));
    OPtr<IDefaultPoolFile> file = adoptRef(queryInterfaceOf<IDefaultPoolFile>(made));
    OPtr<FObject> object = adoptRef(queryInterfaceOf<FObject>(made));
    if (!file || !object || !object->isTypeOf("FDefaultPool", true))
        return nullptr;
    file->load(kCacheName, kCacheRoot);
    return adoptRef(static_cast<FDefaultPool*>(object.take()));
}

void FModuleManager::saveCache()
{
    if (!m_cachePool || countModules() == 0)
        return;
    if (OPtr<IDefaultPoolFile> file = adoptRef(queryInterfaceOf<IDefaultPoolFile>(static_cast<CmObject*>(m_cachePool))))
        file->save(kCacheName, kCacheRoot);
}

FDefaults* FModuleManager::cacheSection(FModuleBase* record, String& name)
{
    if (!record || !record->getPath())
        return nullptr;
    makeCacheName(name, *record->getPath());
    return getCachePool()->getDefaults(name.narrowText(), kSectionVersion, true);
}

bool FModuleManager::lookUpCache(FModuleBase* record)
{
    String name;
    FDefaults* section = cacheSection(record, name);
    if (!section)
        return false;
    // A section without a stamp was never filled, whatever the file's time.
    int32 stored = section->getInt("LastModified");
    if (stored != 0 && stored == lastModified(*record->getPath()) && restoreModuleInfo(*section, *record)) {
        m_modules.append(record);
        return true;
    }
    getCachePool()->removeDefaults(name.narrowText(), kSectionVersion);
    return false;
}

bool FModuleManager::cacheNewModule(FModuleBase* record)
{
    String name;
    FDefaults* section = cacheSection(record, name);
    if (!section)
        return false;
    if (storeModuleInfo(*section, *record)) {
        section->setInt("LastModified", lastModified(*record->getPath()));
        m_modules.append(record);
        return true;
    }
    getCachePool()->removeDefaults(name.narrowText(), kSectionVersion);
    return false;
}

FModuleBase* FModuleManager::createModule(FPath&)
{
    return nullptr;
}

bool FModuleManager::restoreModuleInfo(FDefaults&, FModuleBase&)
{
    return false;
}

bool FModuleManager::storeModuleInfo(FDefaults&, FModuleBase&)
{
    return true;
}

} // namespace Quillmark
