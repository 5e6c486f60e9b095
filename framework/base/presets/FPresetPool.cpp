#include "base/presets/FPresetPool.h"

#include "base/core/object/OPtr.h"
#include "base/core/templates/TArray.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/streams/CmObjectArchive.h"
#include "base/xml/attributes/AttrXmlDocument.h"
#include "base/presets/FFilePresetList.h"
#include "base/presets/FPresetList.h"
#include "base/presets/FPresetListOwnFile.h"
#include "platform/system/DebugOutput.h"
#include "base/preferences/FDefaultPool.h"
#include "base/objects/files/FNFileIterator.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/FNReplacingWriter.h"
#include "base/objects/files/FStoredFiles.h"

#include <algorithm>

namespace Quillmark {

QM_REGISTER_CLASS(FPresetPool, &CmObject::metaClassRecord);

namespace {

const FFileType listFileType(u"Quillmark Preset File", u"TEXT", u"pxml", u"pxml", nullptr, nullptr);

TArray<FPresetPool::LoadCallback>& loadCallbacks()
{
    static TArray<FPresetPool::LoadCallback> callbacks { 0, 5 };
    return callbacks;
}

// name with the file type's extension, in folder.
OPtr<FNPath> fileIn(FNPath& folder, const ConstString& name, const FFileType& type)
{
    OPtr<FNPath> path = adoptRef(new FNPath(name.wideText(), folder, FPath::kFile));
    path->setFileType(type);
    path->applyFileTypeExtension(false);
    return path;
}

OPtr<FNPath> presetsFolder(int32 standardFolder)
{
    return adoptRef(new FNPath(u"Presets", standardFolder, FPath::kFolder, nullptr, false));
}

// Writes an object document with object as the root tree rootName to path, replacing the
// file only when the whole document was written.
bool writeDocument(FNPath& path, const char8* rootName, CmObject& object)
{
    FNReplacingWriter writer(path);
    FStream* stream = writer.stream();
    if (!stream)
        return false;
    bool written = false;
    {
        AttrXmlDocument document(stream, true);
        written = document.setRootTree(rootName, &object) && document.writeObjectDocument("Presets");
    }
    return written && writer.commit();
}

// The list in lists whose ID is name.
FPresetList* listNamed(const CmLinkedList& lists, const char16* name)
{
    ConstString wanted(name);
    for (int32 i = 0; i < lists.count(); ++i) {
        auto* list = static_cast<FPresetList*>(lists.at(i));
        if (list->getID().compare(wanted, ConstString::kCaseSensitive) == 0)
            return list;
    }
    return nullptr;
}

// Hands every item of from over to the end of to, without merging sub-lists.
void moveItems(FPresetList& from, FPresetList& to)
{
    int32 count = from.countItems(true, true, false);
    for (int32 i = 0; i < count; ++i) {
        FPresetItem* item = from.getItem(i, true, true);
        item->addRef();
        to.insertItem(to.countItems(true, true, false), item, true, true);
    }
    from.removeAllItems();
}

void loadPresetPool()
{
    OPtr<FNPath> dataFolder = presetsFolder(FNPath::kApplicationData);
    OPtr<FNPath> moduleFolder = presetsFolder(FNPath::kModule);
    OPtr<FNPath> binaryFile = adoptRef(new FNPath(u"Presets2.bin", FNPath::kModule, FPath::kFile, nullptr, false));
    FPresetPool::instance().start(*dataFolder, *moduleFolder, *binaryFile);
}

void savePresetPool()
{
    OPtr<FNPath> dataFolder = presetsFolder(FNPath::kApplicationData);
    if (!FPresetPool::instance().save(*dataFolder))
        platform::debugOutput("Presets: a file could not be saved; its previous version is kept.\n");
}

// Every living pool: a clone or a pool made by name holds folder lists as the module's
// pool does, and each must forget a list whose last share is given back.
TArray<FPresetPool*>& livingPools()
{
    static TArray<FPresetPool*> pools { 0, 4 };
    return pools;
}

// The pool loads after the preferences and saves with them, and forgets a folder list
// when its last share is given back.
const bool hooksRegistered = [] {
    FDefaultPool::addAutoLoader(loadPresetPool);
    FDefaultPool::addAutoSaver(savePresetPool);
    FFilePresetList::setLastShareHandler(FPresetPool::removeFileListEverywhere);
    return true;
}();

} // namespace

FPresetPool::FPresetPool()
{
    m_lists.setOwnership(CmContainer::kOwned);
    livingPools().add(this);
}

FPresetPool::FPresetPool(const FPresetPool& other)
    : CmObject(other)
{
    m_lists.setOwnership(CmContainer::kOwned);
    m_lists.addAll(other.m_lists);
    m_fileLists.addAll(other.m_fileLists);
    livingPools().add(this);
}

FPresetPool::~FPresetPool()
{
    livingPools().remove(this);
    m_lists.removeAll();
    m_fileLists.removeAll();
}

FPresetPool& FPresetPool::instance()
{
    static FPresetPool pool;
    return pool;
}

FPresetList* FPresetPool::getPresetList(const char16* name, int32 mode, FNPath* folder)
{
    if (mode == FPresetList::kMemory || mode == FPresetList::kOwnFile)
        return getRAMList(name, mode == FPresetList::kOwnFile);
    if (FFilePresetList* list = findFileList(name)) {
        list->retainList();
        return list;
    }
    OPtr<FNPath> base = folder ? adoptRef(new FNPath(u"Presets", *folder, FPath::kFolder))
                               : presetsFolder(FNPath::kApplicationData);
    auto* list = new FFilePresetList(new FNPath(name, *base, FPath::kFolder));
    m_fileLists.append(list);
    return list;
}

FPresetList* FPresetPool::getRAMList(const char16* name, bool ownFile)
{
    if (FPresetList* list = findRAMList(name))
        return list;
    FPresetList* list = ownFile ? new FPresetListOwnFile(name) : new FPresetList(name);
    m_lists.append(list);
    return list;
}

bool FPresetPool::hasList(const char16* name, int32 mode) const
{
    if (mode == FPresetList::kMemory || mode == FPresetList::kOwnFile)
        return hasRAMList(name);
    return findFileList(name) != nullptr;
}

bool FPresetPool::hasRAMList(const char16* name) const
{
    return findRAMList(name) != nullptr;
}

void FPresetPool::removeFileList(FFilePresetList* list)
{
    m_fileLists.remove(list);
}

void FPresetPool::removeFileListEverywhere(FFilePresetList& list)
{
    TArray<FPresetPool*>& pools = livingPools();
    for (int32 i = 0; i < pools.count(); ++i)
        pools.at(i)->removeFileList(&list);
}

void FPresetPool::addLoadCallback(LoadCallback callback)
{
    loadCallbacks().add(callback);
}

bool FPresetPool::save(FNPath& folder)
{
    if (m_lists.isEmpty())
        return true;
    OPtr<FNPath> ramFile = fileIn(folder, ConstString(u"RAMPresets"), FFilePresetList::presetFileType());
    bool saved = writeDocument(*ramFile, "Pool", *this);
    for (int32 i = 0; i < m_lists.count(); ++i) {
        auto* list = static_cast<FPresetList*>(m_lists.at(i));
        if (list->getKind() == FPresetList::kOwnFile)
            saved = saveListFile(folder, *list) && saved;
    }
    return saved;
}

bool FPresetPool::saveListFile(FNPath& folder, FPresetList& list)
{
    // IDs come from stored files too: they name a file in this folder and nothing else.
    String name(list.getID());
    FNPath::makeValidFileName(name, 0, false);
    OPtr<FNPath> file = fileIn(folder, name, listFileType);
    // An empty list refuses to store itself; its presets are gone, and so is its file.
    if (list.countItems(true, true, false) == 0) {
        FNFileSystem& fileSystem = FNFileSystem::instance();
        return !fileSystem.exists(file) || (FStoredFiles::mayReplace(*file) && fileSystem.deleteFile(file));
    }
    return writeDocument(*file, "PresetList", list);
}

bool FPresetPool::load(FNPath& folder)
{
    FNFileSystem& fileSystem = FNFileSystem::instance();
    bool read = false;
    OPtr<FNPath> ramFile = fileIn(folder, ConstString(u"RAMPresets"), FFilePresetList::presetFileType());
    if (OPtr<FStream> stream = openStored(*ramFile)) {
        {
            // What a damaged document held before the damage is kept.
            AttrXmlDocument document(stream, false);
            document.readObjectDocument("Presets", nullptr, false);
            document.restoreRootTree("Pool", *this);
        }
        fileSystem.closeStream(stream.take());
        read = true;
    }
    OPtr<FNFileIterator> files = adoptRef(new FNFileIterator(&folder, 0, false));
    while (FPath* entry = files->next()) {
        if (!entry->isFile() || !entry->getFileType().matches(listFileType))
            continue;
        FNPath file(*entry);
        read = loadListFile(file) || read;
    }
    return read;
}

OPtr<FStream> FPresetPool::openStored(FNPath& file)
{
    return FStoredFiles::openBounded(FNFileSystem::instance(), file, kMaxFileBytes, "its presets are not read");
}

bool FPresetPool::loadListFile(FNPath& file)
{
    FNFileSystem& fileSystem = FNFileSystem::instance();
    OPtr<FStream> stream = openStored(file);
    if (!stream)
        return false;
    OPtr<FPresetListOwnFile> restored = adoptRef(new FPresetListOwnFile);
    bool read = false;
    {
        AttrXmlDocument document(stream, false);
        read = document.readObjectDocument("Presets", nullptr, false)
            && document.restoreRootTree("PresetList", *restored);
    }
    fileSystem.closeStream(stream.take());
    if (read)
        getRAMList(restored->getID().wideText(), true)->mergeList(*restored);
    return read;
}

void FPresetPool::start(FNPath& dataFolder, FNPath& moduleFolder, FNPath& binaryFile)
{
    FNFileSystem& fileSystem = FNFileSystem::instance();
    if (!fileSystem.folderExists(&dataFolder) && fileSystem.folderExists(&moduleFolder)) {
        fileSystem.createFolder(&dataFolder);
        fileSystem.copyFolderContents(&moduleFolder, &dataFolder, -1);
    }
    // The older file goes only once its presets are safe in the data folder.
    if (!load(dataFolder) && !load(moduleFolder) && loadBinaryFile(binaryFile)
        && save(dataFolder))
        fileSystem.deleteFile(&binaryFile);
    TArray<LoadCallback>& callbacks = loadCallbacks();
    for (int32 i = 0; i < callbacks.count(); ++i)
        callbacks.at(i)();
}

bool FPresetPool::loadBinaryFile(FNPath& file)
{
    FNFileSystem& fileSystem = FNFileSystem::instance();
    OPtr<FStream> stream = openStored(file);
    if (!stream)
        return false;
    bool read = false;
    {
        CmObjectArchive archive(stream, false);
        // The objects an older preset file holds: lists, presets and their attribute trees,
        // under their class names and the names they are stored under.
        for (const char8* name : { "FPresetList", "PPresetList", "FPresetItem", "PPreset",
                 "FMultiPreset", "FPresetPointer", "FAttributes", "Attributes", "FAttrList",
                 "CmString" })
            archive.allowClass(name);
        read = readFromStream(archive);
    }
    fileSystem.closeStream(stream.take());
    return read;
}

bool FPresetPool::storeAttributes(FAttributes& attributes)
{
    for (int32 i = 0; i < m_lists.count(); ++i) {
        auto* list = static_cast<FPresetList*>(m_lists.at(i));
        // An empty list refuses and is left out.
        if (list->getKind() == FPresetList::kMemory)
            attributes.appendObject("Lists", *list, false);
    }
    return true;
}

bool FPresetPool::restoreAttributes(FAttributes& attributes)
{
    attributes.rewindList("Lists");
    for (;;) {
        OPtr<FPresetList> restored = adoptRef(new FPresetList);
        if (!attributes.restoreContainer("Lists", *restored))
            break;
        getRAMList(restored->getID().wideText(), false)->mergeList(*restored);
    }
    return true;
}

bool FPresetPool::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    int16 mode = 0;
    int32 count = 0;
    if (!stream || !stream->readInt16(mode) || !stream->readInt32(count))
        return false;
    // Each object takes at least its class tag: a count beyond what the stream holds would
    // go on reading nothing, as a context that failed on an object reads no more. One read
    // more than fits still finds a stream that is cut short.
    constexpr int64 kMinRecordSize = 4;
    int64 left = stream->bytesLeft();
    if (left >= 0)
        count = int32(std::min<int64>(count, left / kMinRecordSize + 1));
    // Objects of other classes are passed over; a stream error ends the file.
    for (int32 i = 0; i < count && context.checkError() != CmStreamContext::kStreamError; ++i) {
        OPtr<CmObject> object = adoptRef(context.readObject("CmObject"));
        if (!object || !object->isTypeOf("FPresetList", true))
            continue;
        auto* list = static_cast<FPresetList*>(object.get());
        moveItems(*list, *getRAMList(list->getID().wideText(), false));
    }
    return context.checkError() != CmStreamContext::kStreamError;
}

FPresetList* FPresetPool::findRAMList(const char16* name) const
{
    return listNamed(m_lists, name);
}

FFilePresetList* FPresetPool::findFileList(const char16* name) const
{
    return static_cast<FFilePresetList*>(listNamed(m_fileLists, name));
}

} // namespace Quillmark
