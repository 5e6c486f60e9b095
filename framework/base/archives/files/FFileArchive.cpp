#include "base/archives/files/FFileArchive.h"

#include "base/core/string/TextHash.h"
#include "base/objects/streams/FBufferedStream.h"
#include "base/runtime/console/FConsole.h"
#include "base/archives/files/FFileArchiveIterator.h"
#include "base/archives/files/FFileArchiveNode.h"
#include "base/archives/files/FFileArchiveSubStream.h"
#include "base/objects/files/FFileIterator.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/streams/FFileStream.h"
#include "base/core/runtime/NestedProgress.h"
#include "base/objects/streams/FStreamProxy.h"
#include "base/core/runtime/UProgressContext.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/FStoredFiles.h"
#include "platform/files/FileSystem.h"

#include <cstdio>
#include <string>

namespace Quillmark {

namespace {

// Entries are read in large pieces (a compressed one 64 KiB at a time), which blocks of this
// size serve with one read of the file where small blocks took a read each.
constexpr uint32 kArchiveBufferSize = 65536;
constexpr int32 kMaxCachePath = 260;

bool s_showErrors = true;

FFileSystem& native()
{
    return FNFileSystem::instance();
}

bool isFilePath(const FPath* path)
{
    return path && !path->isFolder();
}

// A folder of the extraction, inside the checked folder, is entered only when no
// symbolic link planted there leads elsewhere.
bool isReachedWithoutLinks(const FNPath& folder, const FNPath& inside)
{
    std::string from;
    std::string to;
    if (!folder.getNativePath(from) || !inside.getNativePath(to) || to.compare(0, from.size(), from) != 0)
        return false;
    return platform::isReachedWithoutLinks(from.c_str(), to.c_str() + from.size());
}

// Calls visit with each non-empty component of a path text split at "\"; stops and
// answers false when visit does.
template<class Visit>
bool forEachComponent(const String& text, Visit&& visit)
{
    const char16* units = text.wideText();
    int32 length = text.length();
    int32 start = 0;
    String component;
    for (int32 i = 0; i <= length; ++i) {
        if (i < length && units[i] != u'\\')
            continue;
        if (i > start) {
            component.assign(units + start, i - start, false);
            if (!visit(component))
                return false;
        }
        start = i + 1;
    }
    return true;
}

FFileArchiveNode* findFolderChild(const FFileArchiveNode& node, const String& name)
{
    String childName;
    for (CmILink* link = node.getChildren().head(); link; link = link->nextLink()) {
        auto* child = static_cast<FFileArchiveNode*>(link);
        child->getName(childName);
        if (child->isFolder() && childName.compare(name, ConstString::kIgnoreCase) == 0)
            return child;
    }
    return nullptr;
}

// The sum of the sizes of the files below node.
int64 totalSize(const FFileArchiveNode& node)
{
    int64 total = 0;
    for (CmILink* link = node.getChildren().head(); link; link = link->nextLink()) {
        auto* child = static_cast<FFileArchiveNode*>(link);
        total += child->isFolder() ? totalSize(*child) : child->getSize();
    }
    return total;
}

} // namespace

FFileArchive::FFileArchive(FPath* path)
    : m_path(path ? adoptRef(static_cast<FPath*>(path->clone())) : nullptr)
    , m_flags(kBufferedReading)
{
}

FFileArchive::FFileArchive(FStream* stream)
    : m_stream(stream)
    , m_flags(0)
{
}

FFileArchive::~FFileArchive()
{
    // The stream goes before the entries, as when the archive is closed.
    setArchiveStream(nullptr);
    releaseRoot();
    if (m_cacheFolder && !(m_flags & kPersistentCache) && native().exists(m_cacheFolder))
        native().removeFolder(m_cacheFolder, true);
}

void FFileArchive::setShowErrors(bool show)
{
    s_showErrors = show;
}

bool FFileArchive::getShowErrors()
{
    return s_showErrors;
}

void FFileArchive::releaseRoot()
{
    m_tree = nullptr;
    m_root = nullptr;
}

void FFileArchive::setArchiveStream(FStream* stream)
{
    if (m_path && m_stream)
        native().closeStream(m_stream.take());
    m_stream = adoptRef(stream);
}

GTree* FFileArchive::getTree()
{
    if (!m_tree)
        m_tree = adoptRef(new GTree(u"", m_root, GTree::kTreeSorted));
    return m_tree;
}

void FFileArchive::setRoot(FFileArchiveNode* root)
{
    releaseRoot();
    m_root = adoptRef(root);
}

bool FFileArchive::open()
{
    if (!m_path)
        return m_stream != nullptr;
    if (m_stream)
        close();
    OPtr<FStream> stream = FStoredFiles::openBounded(native(), *m_path, kMaxArchiveBytes, "the archive is not read");
    if (!stream)
        return false;
    // The buffered stream holds the file stream; closing it releases the file.
    if (m_flags & kBufferedReading)
        m_stream = adoptRef(new FBufferedStream(stream, kArchiveBufferSize, false));
    else
        m_stream = std::move(stream);
    return true;
}

bool FFileArchive::close()
{
    if (m_path && m_stream)
        native().closeStream(m_stream.take());
    releaseRoot();
    return true;
}

bool FFileArchive::addFolder(FNPath*, int16, UProgressContext*, bool*)
{
    return false;
}

bool FFileArchive::rebuild()
{
    return false;
}

FFileArchiveNode* FFileArchive::newNode(bool)
{
    return nullptr;
}

FFileArchiveNode* FFileArchive::findNode(FPath* path) const
{
    const FPath* p = path;
    if (!m_root || !p)
        return nullptr;
    String text;
    p->getFullPath(text);
    if (p->isRootPath(text))
        return m_root;
    FFileArchiveNode* node = m_root;
    bool found = forEachComponent(text, [&](String& component) {
        FFileArchiveNode* child = node->findChild(component);
        if (!child && component.trim())
            child = node->findChild(component);
        node = child;
        return child != nullptr;
    });
    return found ? node : nullptr;
}

FFileArchiveNode* FFileArchive::addEntry(FPath* path)
{
    const FPath* p = path;
    if (!p)
        return nullptr;
    if (!m_root)
        m_root = adoptRef(newNode(true));
    if (!m_root)
        return nullptr;
    String folderText;
    if (p->isFolder())
        p->getFullPath(folderText);
    else
        folderText.assign(p->getFolder());
    FFileArchiveNode* node = m_root;
    bool complete = forEachComponent(folderText, [&](const String& component) {
        FFileArchiveNode* child = findFolderChild(*node, component);
        if (!child) {
            child = newNode(true);
            if (!child)
                return false;
            child->setName(component.wideText());
            node->addChild(child);
        }
        node = child;
        return true;
    });
    if (!complete || p->isFolder())
        return complete ? node : nullptr;
    FFileArchiveNode* file = newNode(false);
    if (!file)
        return nullptr;
    String name(p->getName());
    file->setName(name.wideText());
    node->addChild(file);
    return file;
}

FFileArchiveNode* FFileArchive::findTopFolder(const ConstString& name) const
{
    if (!m_root)
        return nullptr;
    return findFolderChild(*m_root, String(name));
}

void FFileArchive::getArchiveName(String& name) const
{
    name.assign(u"", 0);
    if (const FPath* p = m_path)
        name.assign(p->getName());
}

FNPath* FFileArchive::getCacheFolder()
{
    if (m_cacheFolder)
        return m_cacheFolder;
    OPtr<FNPath> folder = adoptRef(new FNPath(u"File Archive", FNPath::kTemporary, FPath::kFolder, u"~Cache", true));
    if (const FPath* archivePath = m_path) {
        String name(archivePath->getName());
        if (m_flags & kPersistentCache) {
            String full;
            archivePath->getFullPath(full);
            char16 prefix[16];
            char buffer[16];
            std::snprintf(buffer, sizeof(buffer), "(%04X)", hashString16(full.wideText(), 0xFFFF));
            for (int32 i = 0; i < 16; ++i)
                prefix[i] = static_cast<char16>(buffer[i]);
            name.insertAt(0, prefix);
        }
        folder->setName(name);
    }
    folder->makeValid(0);
    // The folder is made at once, so that the next archive of the same name finds it taken.
    if (!(m_flags & kPersistentCache))
        folder->makeUnique();
    native().createFolder(folder);
    m_cacheFolder = std::move(folder);
    return m_cacheFolder;
}

FNPath* FFileArchive::getCacheFile(FPath* path, FFileArchiveNode* node)
{
    if (node && node->getContentFile())
        return IPtr<FNPath>(node->getContentFile()).take();
    const FPath* p = path;
    FNPath* folder = getCacheFolder();
    if (!p || !folder)
        return nullptr;
    String text;
    folder->getFullPath(text);
    String inner;
    p->getFullPath(inner);
    if (!inner.startsWith(u"\\"))
        text.append(u'\\');
    text.append(inner);
    if (text.length() > kMaxCachePath)
        return nullptr;
    return new FNPath(text.wideText(), FPath::kFile);
}

FStream* FFileArchive::createStream(FPath* path, int32 mode, int32* error)
{
    if (!isFilePath(path))
        return nullptr;
    FFileArchiveNode* node = findNode(path);
    if (!node)
        node = addEntry(path);
    if (!node)
        return nullptr;
    FNPath* file = getCacheFile(path, node);
    if (!file)
        return nullptr;
    node->setFlag(FFileArchiveNode::kReplaced);
    FStream* stream = native().createStream(file, mode | kCreateFolders, error);
    file->release();
    return stream;
}

FStream* FFileArchive::openCacheFile(FPath* path, FFileArchiveNode* node, int32 mode, int32* error)
{
    FNPath* file = getCacheFile(path, node);
    if (!file)
        return nullptr;
    if (node->getContentFile())
        mode |= kShareRead;
    FStream* stream = native().openStream(file, mode, error);
    file->release();
    return stream;
}

FStream* FFileArchive::openForWriting(FPath* path, FFileArchiveNode* node, int32 mode, int32* error)
{
    FNPath* file = getCacheFile(path, node);
    if (!file)
        return nullptr;
    FStream* stream = nullptr;
    if (FPath* copied = copyTo(path, native(), file, nullptr, true, error)) {
        copied->release();
        node->setFlag(FFileArchiveNode::kReplaced);
        stream = native().openStream(file, mode, error);
    }
    file->release();
    return stream;
}

FStream* FFileArchive::openStream(FPath* path, int32 mode, int32* error)
{
    if (!isFilePath(path) || !m_stream)
        return nullptr;
    FFileArchiveNode* node = findNode(path);
    if (!node) {
        if (!(m_flags & kPersistentCache))
            return nullptr;
        // A cache file that an earlier run left behind is taken up again.
        FNPath* file = getCacheFile(path, nullptr);
        bool found = file && native().exists(file);
        if (file)
            file->release();
        node = found ? addEntry(path) : nullptr;
        if (!node)
            return nullptr;
        node->setFlag(FFileArchiveNode::kReplaced);
        return openCacheFile(path, node, mode, error);
    }
    if (node->isDeleted())
        return nullptr;
    if ((mode & kWrite) && !node->isReplaced()) {
        if (FStream* stream = openForWriting(path, node, mode, error))
            return stream;
    }
    if (node->isReplaced())
        return openCacheFile(path, node, mode, error);
    if (!node->isFolder() && node->getOffset() >= 0 && node->getStoredSize() > 0)
        return openEntryStream(node);
    return nullptr;
}

FStream* FFileArchive::openEntryStream(FFileArchiveNode* node)
{
    if (!node)
        return nullptr;
    if ((m_flags & kPrivateHandles) && m_path) {
        if (FStream* own = native().openStream(m_path, FFileSystem::kReadShared, nullptr))
            return new FFileArchiveSubStream(this, own, node->getOffset(), node->getStoredSize());
    }
    return new FStreamProxy(m_stream, node->getOffset(), node->getStoredSize(), 1);
}

bool FFileArchive::closeStream(FStream* stream)
{
    return native().closeStream(stream);
}

int64 FFileArchive::getStreamSize(FStream* stream)
{
    if (!stream)
        return 0;
    if (stream->isTypeOf("FFileStream", true))
        return native().getStreamSize(stream);
    if (stream->isTypeOf("FStreamProxy", true))
        return static_cast<FStreamProxy*>(stream)->getWindowSize();
    return 0;
}

bool FFileArchive::exists(FPath* path)
{
    FFileArchiveNode* node = findNode(path);
    return node && !node->isDeleted();
}

bool FFileArchive::rename(FPath* path, const char16* newName)
{
    FFileArchiveNode* node = findNode(path);
    if (!node || node->isDeleted() || !newName)
        return false;
    // Content written into the cache moves along, or the entry would lose it.
    if (node->isReplaced() && !node->getContentFile()) {
        FNPath* file = getCacheFile(path, node);
        bool moved = file && native().rename(file, newName);
        if (file)
            file->release();
        if (!moved)
            return false;
    }
    node->setName(newName);
    return true;
}

bool FFileArchive::deleteFile(FPath* path)
{
    FFileArchiveNode* node = findNode(path);
    if (!node)
        return false;
    // Only the archive's own cache files go; a native file attached as content is the
    // user's and stays.
    if (node->isReplaced() && !node->getContentFile()) {
        FNPath* file = getCacheFile(path, node);
        if (!file)
            return false;
        native().deleteFile(file);
        file->release();
    }
    node->setFlag(FFileArchiveNode::kDeleted);
    return true;
}

int64 FFileArchive::getFileSize(FPath* path)
{
    FFileArchiveNode* node = findNode(path);
    if (!node)
        return 0;
    if (node->isReplaced()) {
        FNPath* file = getCacheFile(path, node);
        if (!file)
            return 0;
        int64 size = native().getFileSize(file);
        file->release();
        return size;
    }
    return node->isFolder() ? 0 : node->getStoredSize();
}

bool FFileArchive::getFileTime(FPath* path, CmTime& modified, CmTime& created)
{
    FFileArchiveNode* node = findNode(path);
    if (!node)
        return false;
    if (!node->isReplaced())
        return m_path && native().getFileTime(m_path, modified, created);
    FNPath* file = getCacheFile(path, node);
    if (!file)
        return false;
    bool result = native().getFileTime(file, modified, created);
    file->release();
    return result;
}

FFileIterator* FFileArchive::newIterator(FPath* folder, int32)
{
    if (!exists(folder))
        return nullptr;
    return new FFileArchiveIterator(*findNode(folder), folder);
}

bool FFileArchive::setEntryFile(FPath* entry, FNPath* file)
{
    if (!isFilePath(entry) || !file)
        return false;
    FFileArchiveNode* node = findNode(entry);
    if (!node)
        node = addEntry(entry);
    if (!node)
        return false;
    node->setFlag(FFileArchiveNode::kReplaced);
    file->addRef();
    node->setContentFile(file);
    return true;
}

bool FFileArchive::extractFile(FPath* entry, FPath* destination, UProgressContext* progress)
{
    if (!destination || !destination->isTypeOf("FNPath", true) || !isFilePath(entry))
        return false;
    auto* target = new FNPath(entry->getName().wideText(), *static_cast<FNPath*>(destination),
        FPath::kFile);
    bool extracted = false;
    // A link already in the destination is not followed: it could point anywhere.
    constexpr int32 kCreateMode = kWrite | kNoFollow;
    FFileArchiveNode* node = findNode(entry);
    if (node && !node->isDeleted() && !node->isReplaced() && node->getStoredSize() == 0) {
        // An empty entry has no data to open; its file is made empty.
        FStream* created = native().createStream(target, kCreateMode, nullptr);
        extracted = created != nullptr;
        if (created)
            native().closeStream(created);
    } else if (FPath* copied = copyTo(entry, native(), target, progress, true, nullptr, kCreateMode)) {
        copied->release();
        extracted = true;
    }
    target->release();
    return extracted;
}

bool FFileArchive::extractAll(FPath* destination, UProgressContext* progress)
{
    FPath root(u"\\", FPath::kFolder);
    return extractFolder(&root, destination, progress);
}

bool FFileArchive::extractFolder(FPath* entry, FPath* destination, UProgressContext* progress)
{
    const FPath* p = entry;
    if (!destination || !destination->isTypeOf("FNPath", true) || !p || !p->isFolder())
        return false;
    FFileArchiveNode* node = findNode(entry);
    if (!node)
        return false;
    auto* target = static_cast<FNPath*>(destination->clone());
    if (!p->getName().isEmpty()) {
        target->descend(p->getName(), FPath::kFolder);
        if (!isReachedWithoutLinks(*static_cast<FNPath*>(destination), *target) || !native().createFolder(target)) {
            target->release();
            return false;
        }
    }
    bool cancel = false;
    bool* previousFlag = nullptr;
    if (progress) {
        int64 total = totalSize(*node);
        int32 scale = UProgressContext::scaleFor(total);
        previousFlag = progress->getCancelFlag();
        progress->setScale(scale);
        progress->setCancelFlag(&cancel);
        progress->setText(u"");
        progress->setMinimum(0);
        progress->setMaximum(static_cast<int32>(total / scale));
        progress->setPosition(0);
        progress->begin();
    }
    bool result = extractNode(*node, *target, progress, cancel);
    if (progress) {
        progress->end();
        progress->setCancelFlag(previousFlag);
    }
    target->release();
    return result;
}

bool FFileArchive::extractNode(FFileArchiveNode& folder, FNPath& destination,
    UProgressContext* progress, const bool& cancel)
{
    String name;
    FPath entryPath;
    int64 done = 0;
    for (CmILink* link = folder.getChildren().head(); link; link = link->nextLink()) {
        if (cancel)
            return true;
        auto* child = static_cast<FFileArchiveNode*>(link);
        if (child->isDeleted())
            continue;
        child->getName(name);
        if (child->isFolder()) {
            FNPath sub(name.wideText(), destination, FPath::kFolder);
            if (!isReachedWithoutLinks(destination, sub) || !native().createFolder(&sub)
                || !extractNode(*child, sub, progress, cancel))
                return false;
            continue;
        }
        child->getPath(entryPath);
        bool copied;
        if (progress) {
            progress->setText(name.wideText());
            NestedProgress nested(*progress, static_cast<int32>(done));
            copied = extractFile(&entryPath, &destination, &nested);
            done += child->getSize() / std::max(progress->getScale(), 1);
        } else {
            copied = extractFile(&entryPath, &destination, nullptr);
        }
        if (!copied)
            return cancel;
    }
    return true;
}

bool FFileArchive::applyOverlayFolder(bool addMissing)
{
    if (!m_path)
        return false;
    String name;
    if (!m_path->getNameWithoutExtension(name, false))
        name.assign(m_path->getName());
    FNPath archiveFolder(*m_path);
    archiveFolder.ascend();
    FNPath overlay(name.wideText(), archiveFolder, FPath::kFolder);
    if (!native().exists(&overlay))
        return false;
    String overlayText;
    overlay.getFullPath(overlayText);
    overlayFolder(overlay, overlayText.length(), addMissing);
    return true;
}

void FFileArchive::overlayFolder(FPath& folder, int32 prefixLength, bool addMissing)
{
    FFileIterator* iterator = native().newIterator(&folder, 1);
    if (!iterator)
        return;
    String text;
    while (FPath* entry = iterator->next()) {
        if (entry->isFolder()) {
            overlayFolder(*entry, prefixLength, addMissing);
            continue;
        }
        entry->getFullPath(text);
        FPath inner(text.wideText() + prefixLength, FPath::kFile);
        FFileArchiveNode* node = findNode(&inner);
        if (!node && addMissing)
            node = addEntry(&inner);
        if (!node)
            continue;
        node->setFlag(FFileArchiveNode::kReplaced);
        node->setContentFile(new FNPath(*entry));
    }
    iterator->release();
}

void FFileArchive::dump(FConsole& console) const
{
    if (m_root)
        dumpNode(*m_root, console, 0);
}

void FFileArchive::dumpNode(const FFileArchiveNode& node, FConsole& console, int32 depth) const
{
    String name;
    node.getName(name);
    for (int32 i = 0; i < depth; ++i)
        console.write(u"\t");
    if (node.isFolder()) {
        console.printf(u"<%s>\n", name.isEmpty() ? u"root" : name.wideText());
        for (CmILink* link = node.getChildren().head(); link; link = link->nextLink())
            dumpNode(*static_cast<FFileArchiveNode*>(link), console, depth + 1);
        return;
    }
    console.printf(u"\"%s\" size = %I64d Bytes, offset = %I64d\n", name.wideText(),
        node.getStoredSize(), node.getOffset());
}

} // namespace Quillmark
