/*
 * Passes file operations on to a delegate chosen at construction, turning virtual paths into the
 * delegate's before a call and listed entries back afterwards. Many operations go through forward,
 * which is given the delegate by usable; a null from there, for want of a delegate or of write
 * access, becomes the operation's failure value. m_root is set only over a native folder, and
 * without a root paths are cloned unchanged. Streams opened here have to be closed through
 * closeStream, because opening adds a reference to an attached object that closing gives back.
 */
#include "base/archives/vfs/FVFileSystem.h"

#include "base/archives/vfs/FVFileIterator.h"
#include "base/archives/vfs/FVfsHandler.h"
#include "base/objects/streams/FFileStream.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"

namespace Quillmark {

namespace {

OPtr<FPath> clonePath(const FPath* path)
{
    return adoptRef(path ? static_cast<FPath*>(path->clone()) : nullptr);
}

// Runs call with the delegate and the delegate's path of path; failure without a usable
// delegate.
template<class Result, class Call>
Result forward(FFileSystem* delegate, const FVFileSystem& fs, FPath* path, Result failure,
    Call&& call)
{
    if (!delegate)
        return failure;
    // The translated path is held only for the duration of the call; a delegate that needs it
    // longer has to take its own reference.
    OPtr<FPath> real = adoptRef(fs.toDelegatePath(path));
    return call(*delegate, real.get());
}

} // namespace

FVFileSystem::FVFileSystem(FPath* source, bool readOnly)
    : m_source(clonePath(source))
    , m_access(readOnly ? kReadAccess : kReadAccess | kWriteAccess)
{
    // The folder branch below casts source to FNPath and depends on this test. For other sources
    // the delegate stays null and isValid answers false.
    if (!source || !source->isTypeOf("FNPath", true))
        return;
    if (source->isFolder()) {
        m_delegate = &FNFileSystem::instance();
        m_root = adoptRef(new FNPath(*static_cast<FNPath*>(source)));
        return;
    }
    // m_root stays null here, so the archive's file system receives paths as they are. find passes
    // over handlers without a function, so the pointer can be called untested; a null result
    // leaves this file system invalid.
    if (const FVfsHandler* handler = FVfsHandler::find(source->getFileType()))
        m_delegate = adoptRef(handler->getCreateFunction()(source));
}

FVFileSystem::FVFileSystem(FFileSystem* delegate, bool readOnly)
    : m_delegate(adoptRef(delegate))
    , m_access(readOnly ? kReadAccess : kReadAccess | kWriteAccess)
{
}

// The copy shares the delegate but has its own source path, root path and access bits, so
// setWriteable on one does not affect the other.
FVFileSystem::FVFileSystem(const FVFileSystem& other)
    : FFileSystem(other)
    , m_source(clonePath(other.m_source))
    , m_delegate(other.m_delegate)
    , m_root(other.m_root ? adoptRef(new FNPath(*other.m_root)) : nullptr)
    , m_access(other.m_access)
{
}

FVFileSystem::~FVFileSystem() = default;

CmObject* FVFileSystem::clone() const
{
    return new FVFileSystem(*this);
}

void FVFileSystem::setWriteable(bool writeable)
{
    // Only the write bit changes: 3 becomes 1 when writing is withdrawn, and read access stays.
    if (writeable)
        m_access |= kWriteAccess;
    else
        m_access &= ~kWriteAccess;
}

FFileSystem* FVFileSystem::usable(bool write) const
{
    // Refusing with null lets forward treat a read-only file system like one without a delegate.
    if (write && !isWriteable())
        return nullptr;
    return m_delegate;
}

FPath* FVFileSystem::toDelegatePath(FPath* path) const
{
    if (!m_root || !path)
        return clonePath(path).take();
    // The root itself is handed out with an added reference, not a copy, so altering the result
    // would alter this file system's root.
    if (path->isRoot())
        return IPtr<FNPath>(m_root).take();
    auto* result = new FNPath(*m_root);
    String text;
    path->getFullPath(text);
    const char16* units = text.wideText();
    int32 length = text.length();
    // The components of the text; the last one takes the path's own kind.
    int32 start = 0;
    String component;
    // Runs one step past the end so that the last component is closed without a trailing
    // separator. For "\img\a.png" (length 10) the separator at 0 yields nothing, the one at 4
    // yields "img" as a folder, and i = 10 yields "a.png" with the path's own kind.
    for (int32 i = 0; i <= length; ++i) {
        if (i < length && units[i] != FPath::kSeparator)
            continue;
        // Skips the empty components of a leading, doubled or trailing separator. Before a
        // trailing one the last name has already been added as a folder.
        if (i > start) {
            component.assign(units + start, i - start, false);
            bool last = i == length;
            result->descend(component, last && path->isFile() ? FPath::kFile : FPath::kFolder);
        }
        start = i + 1;
    }
    return result;
}

FPath* FVFileSystem::toVirtualPath(FPath* delegatePath) const
{
    if (!m_root || !delegatePath)
        return clonePath(delegatePath).take();
    String rootText;
    m_root->getFullPath(rootText);
    String folder(delegatePath->getFolder());
    int32 at = folder.findNext(0, rootText);
    // A folder text that does not contain the root's text is kept whole.
    if (at >= 0 && !rootText.isEmpty())
        folder.remove(static_cast<uint32>(at), rootText.length());
    String name(delegatePath->getName());
    return new FPath(name.wideText(), folder.wideText(),
        delegatePath->isFolder() ? FPath::kFolder : FPath::kFile);
}

FStream* FVFileSystem::holdAttachedObject(FStream* stream)
{
    if (stream && stream->isTypeOf("FFileStream", true)) {
        // closeStream gives this reference back, finding the object through the same stream.
        if (FObject* attached = static_cast<FFileStream*>(stream)->getAttachedObject())
            attached->addRef();
    }
    return stream;
}

FStream* FVFileSystem::createStream(FPath* path, int32 mode, int32* error)
{
    return forward(usable(true), *this, path, static_cast<FStream*>(nullptr),
        [mode, error](FFileSystem& fs, FPath* real) {
            return holdAttachedObject(fs.createStream(real, mode, error));
        });
}

FStream* FVFileSystem::openStream(FPath* path, int32 mode, int32* error)
{
    return forward(usable(false), *this, path, static_cast<FStream*>(nullptr),
        [mode, error](FFileSystem& fs, FPath* real) {
            return holdAttachedObject(fs.openStream(real, mode, error));
        });
}

bool FVFileSystem::closeStream(FStream* stream)
{
    if (!m_delegate)
        return false;
    // Fetched before closing, because the stream may be gone once the delegate has closed it.
    FObject* attached = nullptr;
    if (stream && stream->isTypeOf("FFileStream", true))
        attached = static_cast<FFileStream*>(stream)->getAttachedObject();
    bool closed = m_delegate->closeStream(stream);
    if (attached)
        attached->release();
    return closed;
}

bool FVFileSystem::deleteFile(FPath* path)
{
    return forward(usable(true), *this, path, false,
        [](FFileSystem& fs, FPath* real) { return fs.deleteFile(real); });
}

bool FVFileSystem::exists(FPath* path)
{
    return forward(usable(false), *this, path, false,
        [](FFileSystem& fs, FPath* real) { return fs.exists(real); });
}

bool FVFileSystem::rename(FPath* path, const char16* newName)
{
    return forward(usable(true), *this, path, false,
        [newName](FFileSystem& fs, FPath* real) { return fs.rename(real, newName); });
}

bool FVFileSystem::move(FPath* path, FPath* destination, bool updateSource)
{
    FFileSystem* delegate = usable(true);
    if (!delegate)
        return false;
    // forward translates a single path, so both ends are translated by hand here.
    OPtr<FPath> realSource = adoptRef(toDelegatePath(path));
    OPtr<FPath> realDestination = adoptRef(toDelegatePath(destination));
    return delegate->move(realSource.get(), realDestination.get(), updateSource);
}

FPath* FVFileSystem::copy(FPath* source, FPath* destination, UProgressContext* progress,
    int32* error)
{
    FFileSystem* delegate = usable(false);
    if (!delegate)
        return nullptr;
    OPtr<FPath> realSource = adoptRef(toDelegatePath(source));
    OPtr<FPath> realDestination = adoptRef(toDelegatePath(destination));
    FPath* copied = delegate->copy(realSource.get(), realDestination.get(), progress, error);
    if (!copied)
        return nullptr;
    // The delegate answers with a path in its own terms. That reference is dropped, and the caller
    // gets its own destination object back with a reference added to match.
    copied->release();
    destination->addRef();
    return destination;
}

bool FVFileSystem::createFolder(FPath* path)
{
    return forward(usable(true), *this, path, false,
        [](FFileSystem& fs, FPath* real) { return fs.createFolder(real); });
}

bool FVFileSystem::setCurrentFolder(FPath* path)
{
    return forward(usable(false), *this, path, false,
        [](FFileSystem& fs, FPath* real) { return fs.setCurrentFolder(real); });
}

bool FVFileSystem::getVolumeName(FPath* path, String& name)
{
    // Empties the name so that a failure for want of a delegate does not leave the caller's old
    // text in it.
    if (!m_delegate)
        name.assign(u"", 0);
    return forward(usable(false), *this, path, false,
        [&name](FFileSystem& fs, FPath* real) { return fs.getVolumeName(real, name); });
}

bool FVFileSystem::removeFolder(FPath* path, bool recursive)
{
    return forward(usable(true), *this, path, false,
        [recursive](FFileSystem& fs, FPath* real) { return fs.removeFolder(real, recursive); });
}

bool FVFileSystem::getFileTime(FPath* path, CmTime& modified, CmTime& created)
{
    return forward(usable(false), *this, path, false, [&](FFileSystem& fs, FPath* real) {
        return fs.getFileTime(real, modified, created);
    });
}

int64 FVFileSystem::getStreamSize(FStream* stream)
{
    // A stream needs no translation, so the delegate is asked directly; without one the size is 0.
    return m_delegate ? m_delegate->getStreamSize(stream) : 0;
}

int64 FVFileSystem::getFileSize(FPath* path)
{
    return forward(usable(false), *this, path, int64(0),
        [](FFileSystem& fs, FPath* real) { return fs.getFileSize(real); });
}

bool FVFileSystem::makeValidFileName(String& name, char16 replacement, bool trim)
{
    return m_delegate && m_delegate->makeValidFileName(name, replacement, trim);
}

FFileIterator* FVFileSystem::newIterator(FPath* folder, int32 flags)
{
    // exists answers false without a delegate, so m_delegate can be used below without a test.
    if (!exists(folder))
        return nullptr;
    FPath* start = toDelegatePath(folder);
    FFileIterator* delegateIterator = m_delegate->newIterator(start, flags);
    // The reference in start passes to the new iterator, which also adopts the delegate's
    // iterator; when that one is null the listing is empty.
    return new FVFileIterator(*this, folder, start, delegateIterator);
}

} // namespace Quillmark
