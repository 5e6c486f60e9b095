/*
 * Reads and writes an archive laid out as a header, the data of the entries, a directory of
 * records and a trailer that ends in a magic number. Opening works from the end: the magic gives
 * the trailer's size, the trailer gives the directory, and the directory becomes the tree. Writing
 * runs forwards: create writes the header, writeEntryData appends data and notes its place in the
 * entry, and save adds directory and trailer behind the data. rebuild copies the live entries to a
 * new file, while replaceEntryData exchanges one entry's data in place.
 */
#include "base/archives/resources/FResourceArchive.h"

#include "base/core/object/FUID.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/CodePage.h"
#include "base/archives/compression/FCompressionEngine.h"
#include "base/archives/compression/FCompressionStream.h"
#include "base/archives/files/FEncryptionKey.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/archives/resources/FResourceEntry.h"
#include "base/archives/vfs/FVfsHandler.h"
#include "base/archives/resources/IArchiveListener.h"
#include "base/objects/text/TranslatableText.h"
#include "base/objects/files/FFileIterator.h"
#include "base/objects/streams/FFileStream.h"
#include "base/core/runtime/NestedProgress.h"
#include "platform/files/FileReplace.h"
#include "base/core/runtime/Alert.h"
#include "base/core/runtime/UProgressContext.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "platform/system/DebugOutput.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace Quillmark {

namespace {

constexpr int32 kCreateMode = FFileSystem::kRead | FFileSystem::kWrite | FFileSystem::kShareRead;
constexpr int32 kPieceSize = 65536;
// The trailer holds the engine's ID as this many characters without an ending zero, so the buffers
// for it are one byte longer.
constexpr int32 kIdSize = 32;
// Used for the estimate as well as for the compression, so that the estimate speaks for the level
// really applied.
constexpr float kLevel = 0.5f;
// Deeper folders than this are taken for a damaged directory.
constexpr size_t kMaxDepth = 256;
// Deflate never makes more than this many bytes of one byte.
constexpr int64 kMaxInflateRatio = 1032;

// The first letter goes into the lowest byte, so a little-endian write puts the letters into the
// file in reading order: "QRFF" gives 0x46465251.
constexpr uint32 magicOf(const char (&text)[5])
{
    return uint32(uint8(text[0])) | uint32(uint8(text[1])) << 8 | uint32(uint8(text[2])) << 16
        | uint32(uint8(text[3])) << 24;
}

constexpr uint32 kMagic1 = magicOf("QRFF");
constexpr uint32 kMagic2 = magicOf("QRF2");
constexpr uint32 kMagic3 = magicOf("QRF3");

TranslatableText s_compressionError { u"Resource File Error: Compression not supported!" };
TranslatableText s_addingFile { u"Adding File: %s..." };

// A magic number registered besides the built-in ones. Reading accepts each record; writing picks
// only enabled ones.
struct VersionRecord {
    uint32 magic;
    int16 version;
    bool enabled;
};

// Built on the first call, so a registration that runs during static initialization finds the list
// ready.
std::vector<VersionRecord>& versionRecords()
{
    static std::vector<VersionRecord> records;
    return records;
}

// Shared by the archives of the process. Only a value above 3 has an effect; otherwise
// writeDirectory picks the version by whether there is an engine.
int16 s_archiveVersion = 3;

FNFileSystem& native()
{
    return FNFileSystem::instance();
}

int64 trailerSizeOf(int32 version)
{
    // Four 32-bit fields make 16 bytes; from version 2 on the 32 characters of the engine ID stand
    // before them.
    return version < 2 ? 16 : 48;
}

// The smallest directory record: flags, offset, size and an empty name.
int64 smallestRecord(int32 version)
{
    return version >= 3 ? 21 : 13;
}

bool isCloser(const FResourceEntry& entry)
{
    return entry.isFolder() && entry.name().compare(ConstString("..")) == 0;
}

// A name that stays one component of a path, and never leads out of a folder.
bool isPlainName(const String& name)
{
    if (name.isEmpty() || name.compare(ConstString(".")) == 0 || name.compare(ConstString("..")) == 0)
        return false;
    return name.findNext(0, u'\\') < 0 && name.findNext(0, u'/') < 0;
}

// An entry of a directory whose data lies between the header and dataEnd.
bool isSound(const FResourceEntry& entry, int64 dataEnd)
{
    // Exactly one of the two kinds must be set; a record with both or neither is refused.
    int32 kind = entry.getEntryFlags() & (FResourceEntry::kFolder | FResourceEntry::kFile);
    if (kind != FResourceEntry::kFolder && kind != FResourceEntry::kFile)
        return false;
    if (!isPlainName(entry.name()))
        return false;
    if (entry.isFolder())
        return true;
    int64 offset = entry.getOffset();
    int64 stored = entry.getStoredSize();
    int64 unpacked = entry.getSize();
    // The stored size is compared with the room left behind offset, since the sum of offset and
    // size could overflow. The test of offset against dataEnd must come first to keep that room
    // from being negative.
    if (offset < FResourceArchive::kHeaderSize || offset > dataEnd || stored < 0
        || stored > dataEnd - offset || unpacked < 0)
        return false;
    // Dividing avoids the overflow a product could have. As the division rounds down, an entry of
    // 100 stored bytes may declare up to 104231 unpacked ones.
    return !entry.isCompressed() || unpacked / kMaxInflateRatio <= stored;
}

// Reads count records into root, depth first; each folder's children end at a ".." record.
// A ".." at the top ends the directory early.
bool readDirectory(FMemoryStream& in, FResourceEntry& root, uint32 count, int32 version,
    int64 dataEnd)
{
    // The stack of open folders: the last one receives the next record, and the root stays at the
    // bottom.
    std::vector<FResourceEntry*> folders { &root };
    for (uint32 i = 0; i < count; ++i) {
        OPtr<FResourceEntry> entry = adoptRef(new FResourceEntry(0));
        // The last byte a record took must be zero; tell already stands behind it, hence the step
        // back by one.
        if (!entry->read(in, version) || in.getData()[in.tell() - 1] != 0)
            return false;
        if (isCloser(*entry)) {
            if (folders.size() == 1)
                return true;
            folders.pop_back();
            continue;
        }
        if (!isSound(*entry, dataEnd))
            return false;
        // The tree takes over the reference, and the bare pointer stays good because the tree now
        // holds the entry.
        FResourceEntry* added = entry.take();
        folders.back()->addChild(added);
        if (!added->isFolder())
            continue;
        // The size of the stack equals the depth of the new folder, 1 for one directly in the
        // root. A folder at depth 256 is accepted, one at depth 257 is not.
        if (folders.size() > kMaxDepth)
            return false;
        folders.push_back(added);
    }
    return true;
}

// Copies count bytes at from to to within stream, in pieces of pieceSize; from the end
// backwards when the bytes move up, so that no byte is overwritten before it moved.
bool moveBytes(FStream& stream, int64 from, int64 to, int64 count, int64 pieceSize)
{
    std::unique_ptr<uint8[]> piece(new uint8[size_t(pieceSize)]);
    for (int64 done = 0; done < count;) {
        int64 n = std::min(pieceSize, count - done);
        // Moving 10 bytes up in pieces of 4 copies from the positions 6, 2 and 0, the last piece
        // being 2 bytes long. A count of zero or less moves nothing and succeeds.
        int64 at = to > from ? count - done - n : done;
        if (stream.seek(from + at, FStreamer::kSeekSet) != from + at
            || !stream.readFully(piece.get(), n) || stream.seek(to + at, FStreamer::kSeekSet) != to + at
            || stream.writeRaw(piece.get(), n) != n)
            return false;
        done += n;
    }
    return true;
}

// The end of the last file's data.
int64 endOfData(const FFileArchiveNode& folder)
{
    // Without files the data ends right behind the header. The highest end is searched for, since
    // the order of the tree need not be the order of the data.
    int64 end = FResourceArchive::kHeaderSize;
    for (CmILink* link = folder.getChildren().head(); link; link = link->nextLink()) {
        auto* entry = static_cast<FResourceEntry*>(link);
        end = std::max(end, entry->isFolder() ? endOfData(*entry) : entry->getOffset() + entry->getStoredSize());
    }
    return end;
}

// Moves by growth the offsets of the files but skipped whose data starts at or behind from.
void shiftEntries(FFileArchiveNode& folder, const FFileArchiveNode* skipped, int64 from, int64 growth)
{
    for (CmILink* link = folder.getChildren().head(); link; link = link->nextLink()) {
        auto* entry = static_cast<FResourceEntry*>(link);
        if (entry->isFolder())
            shiftEntries(*entry, skipped, from, growth);
        else if (entry != skipped && entry->getOffset() >= from)
            entry->setData(entry->getOffset() + growth, entry->getStoredSize(), entry->getSize(),
                entry->isCompressed());
    }
}

// Writes the records of folder's children, leaving out removed entries; answers the count
// of records, or -1 when the stream failed.
int64 writeChildren(const FFileArchiveNode& folder, FStreamer& out, int32 version, bool utf8Names)
{
    // One closer record serves each folder on this level; readDirectory takes it as the end of the
    // folder's children.
    FResourceEntry closer(FResourceEntry::kFolder);
    closer.setName(u"..");
    int64 count = 0;
    for (CmILink* link = folder.getChildren().head(); link; link = link->nextLink()) {
        auto* entry = static_cast<FResourceEntry*>(link);
        // Leaving out a deleted folder leaves out everything below it as well, as the recursion is
        // not reached.
        if (entry->isDeleted())
            continue;
        if (!entry->write(out, version, utf8Names))
            return -1;
        ++count;
        if (!entry->isFolder())
            continue;
        int64 children = writeChildren(*entry, out, version, utf8Names);
        if (children < 0 || !closer.write(out, version, utf8Names))
            return -1;
        // Adds the closer to the records below. A folder with two files thus counts 4: itself, the
        // files and the closer. The root gets neither a record nor a closer, and readDirectory
        // relies on the same count.
        count += children + 1;
    }
    return count;
}

const FFileType* detectArchive(const void* bytes, int32 count)
{
    if (count < FResourceArchive::kHeaderSize
        || std::memcmp(bytes, FResourceArchive::kHeader, FResourceArchive::kHeaderSize) != 0)
        return nullptr;
    return &FResourceArchive::fileType();
}

FFileSystem* openArchiveFileSystem(FPath* file)
{
    // On success the caller gets this first reference; on failure it is given back here.
    auto* archive = new FResourceArchive(file);
    if (archive->open())
        return archive;
    archive->release();
    return nullptr;
}

// The archive type is known by extension and by content, and archive files open as folders
// of the virtual file system.
const bool s_registered = [] {
    FFileType::registerType(&FResourceArchive::fileType());
    FFileType::registerDetector(detectArchive);
    FVfsHandler::registerHandler(&FResourceArchive::fileType(), openArchiveFileSystem);
    return true;
}();

} // namespace

FResourceArchive::FResourceArchive(FPath* path)
    : FFileArchive(path)
{
}

FResourceArchive::FResourceArchive(FStream* stream)
    : FFileArchive(stream)
{
}

FResourceArchive::~FResourceArchive() = default;

const FFileType& FResourceArchive::fileType()
{
    // Made on the first call, since the registration above asks for it during static
    // initialization.
    static const FFileType type(u"Quillmark Resource File", u"QRFF", u"qrf", u"qrf", nullptr, nullptr);
    return type;
}

void FResourceArchive::registerArchiveVersion(uint32 magic, int16 version, bool enabled)
{
    versionRecords().push_back({ magic, version, enabled });
}

void FResourceArchive::setArchiveVersion(int16 version)
{
    s_archiveVersion = version;
}

int32 FResourceArchive::versionOfMagic(uint32 magic)
{
    if (magic == kMagic1)
        return 1;
    if (magic == kMagic2)
        return 2;
    if (magic == kMagic3)
        return 3;
    // Built-in numbers were tried first, so a record cannot change what they mean. Disabled
    // records match too, which keeps such archives readable.
    for (const VersionRecord& record : versionRecords()) {
        if (record.magic == magic)
            return record.version;
    }
    return 0;
}

uint32 FResourceArchive::magicOfVersion(int32 version)
{
    // Here the registered records come first, so an enabled one for version 3 replaces the
    // built-in number in written files. A version above 3 without an enabled record falls back to
    // the number of version 3.
    for (const VersionRecord& record : versionRecords()) {
        if (record.enabled && record.version == version)
            return record.magic;
    }
    if (version >= 3)
        return kMagic3;
    return version == 2 ? kMagic2 : kMagic1;
}

FFileArchiveNode* FResourceArchive::newNode(bool folder)
{
    return new FResourceEntry(folder ? FResourceEntry::kFolder : FResourceEntry::kFile);
}

bool FResourceArchive::open()
{
    if (!FFileArchive::open())
        return false;
    if (readArchive())
        return true;
    // readArchive may fail with the tree half filled; closing drops that tree together with the
    // stream and the engine.
    close();
    return false;
}

bool FResourceArchive::readArchive()
{
    FStream& stream = *getArchiveStream();
    stream.setByteOrder(FStreamer::kLittleEndian);
    int64 size = stream.seek(0, FStreamer::kSeekEnd);
    char8 header[kHeaderSize];
    // The version is not known yet, so the size is tested against the smallest trailer first and
    // against the real one once the magic is read.
    if (size < kHeaderSize + trailerSizeOf(1) || stream.seek(0, FStreamer::kSeekSet) != 0
        || !stream.readFully(header, kHeaderSize) || std::memcmp(header, kHeader, kHeaderSize) != 0)
        return false;

    uint32 magic = 0;
    // The magic is the last field of the file and has to be read first, because it decides how
    // long the trailer before it is.
    if (stream.seek(size - 4, FStreamer::kSeekSet) != size - 4 || !stream.readInt32u(magic))
        return false;
    int32 version = versionOfMagic(magic);
    int64 trailerSize = trailerSizeOf(version);
    // With 1000 bytes and version 3 the trailer starts at 952. An unknown magic has version 0 and
    // ends here.
    if (version == 0 || size < kHeaderSize + trailerSize
        || stream.seek(size - trailerSize, FStreamer::kSeekSet) != size - trailerSize)
        return false;
    // Zero-filled and one byte longer than the field, so that the text is terminated when
    // fromString reads it.
    char8 id[kIdSize + 1] = {};
    uint32 directoryLength = 0;
    uint32 count = 0;
    uint32 storedTrailerSize = 0;
    if ((version > 1 && !stream.readFully(id, kIdSize)) || !stream.readInt32u(directoryLength)
        || !stream.readInt32u(count) || !stream.readInt32u(storedTrailerSize))
        return false;
    // Everything the trailer says must fit into the file before anything is allocated.
    int64 dataEnd = size - trailerSize - directoryLength;
    // The count is widened before the product, which could overflow 32 bits. For version 3, 10
    // records need a directory of at least 210 bytes.
    if (storedTrailerSize != trailerSize || dataEnd < kHeaderSize
        || int64(count) * smallestRecord(version) > directoryLength)
        return false;

    FUID engineId;
    // An ID that does not parse or is not valid is passed over, and the archive still opens. Only
    // a valid ID for which no engine can be made stops the opening.
    if (version > 1 && engineId.fromString(id) && engineId.isValid() && !setCompressionEngine(&engineId)) {
        if (getShowErrors())
            showAlert(s_compressionError.get());
        return false;
    }

    // The size comes from the file, so a failed allocation is answered as a failed opening instead
    // of an exception.
    std::unique_ptr<uint8[]> bytes(new (std::nothrow) uint8[directoryLength + 1]);
    if (!bytes || stream.seek(dataEnd, FStreamer::kSeekSet) != dataEnd
        || !stream.readFully(bytes.get(), directoryLength))
        return false;
    FMemoryStream directory(bytes.get(), directoryLength);
    auto* root = static_cast<FResourceEntry*>(newNode(true));
    // The archive takes over the reference before the tree is filled, so after a failure the
    // entries read so far go with close.
    setRoot(root);
    return readDirectory(directory, *root, count, version, dataEnd);
}

bool FResourceArchive::close()
{
    // The engine belongs to the open archive. Whoever closes and goes on, as create does, has to
    // set the engine afterwards.
    m_engine = nullptr;
    return FFileArchive::close();
}

bool FResourceArchive::setCompressionEngine(const FUID* engineId)
{
    // The old engine goes first, so a failure leaves the archive with none. A null ID asks for the
    // default engine.
    m_engine = nullptr;
    FCompressionEngine* engine = engineId
        ? FCompressionEngine::createEngine(*engineId, static_cast<FObject*>(this))
        : FCompressionEngine::getDefaultEngine();
    m_engine = adoptRef<FCompressionEngine>(engine);
    return m_engine != nullptr;
}

FStream* FResourceArchive::openStream(FPath* path, int32 mode, int32* error)
{
    // Only reading an unchanged compressed entry needs the engine. Writing, deleted entries and
    // entries replaced by a native file go to the base, since the archive stream no longer holds
    // what they stand for.
    if (!(mode & kWrite) && isOpen() && path && !path->isFolder()) {
        auto* entry = static_cast<FResourceEntry*>(findNode(path));
        if (entry && !entry->isFolder() && entry->isCompressed() && !entry->isDeleted()
            && !entry->isReplaced())
            return openCompressedEntry(*entry);
    }
    return FFileArchive::openStream(path, mode, error);
}

FStream* FResourceArchive::openCompressedEntry(FResourceEntry& entry)
{
    if (entry.getOffset() < 0 || entry.getStoredSize() <= 0)
        return nullptr;
    // The declared size is tested before any stream is made, so a refused entry costs no
    // unpacking.
    if (entry.getSize() > kMaxEntryBytes) {
        refuseEntry(entry);
        return nullptr;
    }
    OPtr<FStream> window = adoptRef(openEntryStream(&entry));
    if (!window)
        return nullptr;
    auto* stream = new FCompressionStream(window.get(), m_engine.get());
    if (stream->beginDecompression(entry.getSize()))
        return stream;
    stream->release();
    return nullptr;
}

void FResourceArchive::refuseEntry(const FResourceEntry& entry) const
{
    String archive;
    if (FPath* path = getArchivePath())
        path->getFullPath(archive);
    String name;
    entry.getName(name);
    archive.toMultiByte(kCodePageUtf8);
    name.toMultiByte(kCodePageUtf8);
    // A null text is replaced by an empty one, because a std::string must not be built from a null
    // pointer.
    const std::string line = std::string(archive.narrowText() ? archive.narrowText() : "") + ": the entry "
        + (name.narrowText() ? name.narrowText() : "") + " unpacks to more than " + std::to_string(kMaxEntryBytes)
        + " bytes: it is not read\n";
    platform::debugOutput(line.c_str());
}

int64 FResourceArchive::getStreamSize(FStream* stream)
{
    // openStream hands out compressed entries as compression streams, which answer the unpacked
    // size; the other streams are the base's.
    if (stream && stream->isTypeOf("FCompressionStream", true))
        return static_cast<FCompressionStream*>(stream)->getDeclaredSize();
    return FFileArchive::getStreamSize(stream);
}

bool FResourceArchive::create(int32 flags, const FUID* engineId)
{
    // Drops the old tree, stream and engine, so it must come before the engine is chosen. The
    // result of that choice is not tested: without an engine the entries are stored as they are.
    close();
    FPath* path = getArchivePath();
    if (!path)
        return false;
    if (flags & kCompress)
        setCompressionEngine(engineId);
    FStream* stream = native().createStream(path, kCreateMode, nullptr);
    if (!stream)
        return false;
    stream->setByteOrder(FStreamer::kLittleEndian);
    // The archive does not have the stream yet, so a failure must close it here. After
    // setArchiveStream it is closed with the archive.
    if (stream->writeRaw(kHeader, kHeaderSize) != kHeaderSize) {
        native().closeStream(stream);
        return false;
    }
    setArchiveStream(stream);
    setRoot(newNode(true));
    return true;
}

bool FResourceArchive::save()
{
    // Directory and trailer go to the stream's current position, so the stream must stand at the
    // end of the data when this is called.
    return getArchiveStream() && getRoot() && writeDirectory(*getRoot());
}

bool FResourceArchive::writeDirectory(FFileArchiveNode& root)
{
    // An archive with an engine becomes version 3, whose trailer can name the engine, and one
    // without becomes version 1. A set version above 3 overrides both.
    int32 version = m_engine ? 3 : 1;
    if (s_archiveVersion > 3)
        version = s_archiveVersion;
    uint32 magic = magicOfVersion(version);
    // The trailer follows the version a reader finds for the magic.
    int32 readVersion = versionOfMagic(magic);

    // Directory and trailer are gathered in memory and written at once, so a failing record or a
    // count beyond 32 bits leaves the archive stream untouched. The length is taken before the
    // trailer is added behind the records.
    FMemoryStream out;
    out.setByteOrder(FStreamer::kLittleEndian);
    int64 count = writeChildren(root, out, version, m_utf8Names);
    int64 directoryLength = out.tell();
    if (count < 0 || directoryLength > std::numeric_limits<uint32>::max()
        || count > std::numeric_limits<uint32>::max())
        return false;
    if (readVersion > 1) {
        // Without an engine the field is written as zeros, so that the trailer keeps its full
        // size.
        char8 id[kIdSize + 1] = {};
        FUID engineId;
        if (m_engine) {
            m_engine->getClassID(engineId);
            engineId.toString(id);
        }
        out.writeRaw(id, kIdSize);
    }
    // The order is the one readArchive expects, with the magic last because reading starts there.
    out.writeInt32u(static_cast<uint32>(directoryLength));
    out.writeInt32u(static_cast<uint32>(count));
    out.writeInt32u(static_cast<uint32>(trailerSizeOf(readVersion)));
    out.writeInt32u(magic);
    if (!out.isValid())
        return false;
    return getArchiveStream()->writeRaw(out.getData(), out.tell()) == out.tell();
}

bool FResourceArchive::writeEntryData(FStream* source, FStream* target, FResourceEntry* entry,
    UProgressContext* progress)
{
    if (!source || !target || !entry)
        return false;
    // Only writing into the archive itself is announced; replaceEntryData first writes into a
    // memory stream and stays silent.
    if (target == getArchiveStream() && m_listener)
        m_listener->entryWriting(this, entry);
    // An entry is compressed when the estimate promises a gain. A keyed engine is used whatever
    // the estimate says, because its entries depend on the key; only the entry's own flag for
    // uncompressed storing goes before that.
    bool compress = m_engine && !(entry->getFlags() & FFileArchiveNode::kStoreUncompressed)
        && ((m_engine->getFlags() & FCompressionEngine::kKeyed)
            || estimateCompressionRatio(*source, m_engine.get(), kLevel) < 1.0f);
    // The estimate may have read from the source, so it is set back before the data is copied.
    source->rewind();
    int64 offset = target->tell();
    if (compress) {
        bool compressed = compressStream(*source, target, m_engine.get(), kLevel, progress);
        // The place is where the target stood before. The stored size is how far the target moved,
        // the unpacked size how far the source was read.
        entry->setData(offset, target->tell() - offset, source->tell(), true);
        return compressed;
    }
    std::unique_ptr<uint8[]> piece(new uint8[kPieceSize]);
    int64 written = 0;
    bool complete = true;
    for (;;) {
        int64 read = source->readRaw(piece.get(), kPieceSize);
        if (read <= 0)
            break;
        int64 taken = target->writeRaw(piece.get(), read);
        // A short write still counts the bytes that got through, so the entry tells what really
        // lies in the target.
        written += taken > 0 ? taken : 0;
        if (taken != read) {
            complete = false;
            break;
        }
        if (progress) {
            // Positions are 32-bit, so bytes are divided by the scale; the lower bound of 1
            // prevents a division by zero.
            progress->setPosition(static_cast<int32>(written / std::max(progress->getScale(), 1)));
            if (progress->isCanceled()) {
                complete = false;
                break;
            }
        }
    }
    entry->setData(offset, written, written, false);
    return complete;
}

bool FResourceArchive::addFolder(FNPath* folder, int16 flags, UProgressContext* progress, bool* cancel)
{
    return addFolder(folder, flags, nullptr, progress, cancel);
}

bool FResourceArchive::addFolder(FNPath* folder, int32 flags, const FUID* engineId,
    UProgressContext* progress, bool* cancel)
{
    if (!folder || !create(flags, engineId))
        return false;
    bool ownCancel = false;
    // A reference to the caller's flag, so that setting it from outside stops the work while it
    // runs. It is not cleared here: a flag already set adds no files.
    bool& cancelled = cancel ? *cancel : ownCancel;
    bool* previousFlag = nullptr;
    if (progress) {
        int64 total = 0;
        native().countFiles(folder, false, flags & kRecursive, &total);
        int32 scale = UProgressContext::scaleFor(total);
        previousFlag = progress->getCancelFlag();
        progress->setScale(scale);
        progress->setCancelFlag(&cancelled);
        progress->setText(u"");
        progress->setMinimum(0);
        progress->setMaximum(static_cast<int32>(total / scale));
        progress->setPosition(0);
        progress->begin();
    }
    int64 done = 0;
    bool result = true;
    addFolderContents(*static_cast<FResourceEntry*>(getRoot()), *folder, flags, progress,
        cancelled, done, result);
    // Saved even after a failed file or a cancellation, so that the file on disk gets a directory
    // of what was added. Inside the return expression an earlier false would skip it.
    bool saved = save();
    if (progress) {
        progress->end();
        // The flag set above may be the local one, so the context must not keep it after this
        // method returns.
        progress->setCancelFlag(previousFlag);
    }
    return result && saved && !cancelled;
}

// Answers whether a file was stored here or anywhere below. Failures are reported through result
// and do not stop the walk; only cancel does.
bool FResourceArchive::addFolderContents(FResourceEntry& folder, FNPath& path, int32 flags,
    UProgressContext* progress, bool& cancel, int64& done, bool& result)
{
    OPtr<FFileIterator> iterator = adoptRef(native().newIterator(&path, 1));
    if (!iterator) {
        result = false;
        return false;
    }
    bool hasFile = false;
    while (!cancel) {
        FPath* item = iterator->next();
        if (!item)
            break;
        FNPath itemPath(*static_cast<FNPath*>(item));
        String name(itemPath.getName());
        if (m_listener && !m_listener->acceptFile(&itemPath))
            continue;
        if (itemPath.isFolder()) {
            if (!(flags & kRecursive))
                continue;
            OPtr<FResourceEntry> sub = adoptRef(new FResourceEntry(FResourceEntry::kFolder));
            sub->setName(name.wideText());
            // The folder is filled before it joins the tree, so one without files can still be
            // dropped, and its reference is then released by the pointer.
            bool subHasFile = addFolderContents(*sub, itemPath, flags, progress, cancel, done, result);
            hasFile = hasFile || subHasFile;
            if (subHasFile || !(flags & kSkipEmptyFolders))
                folder.addChild(sub.take());
            continue;
        }
        FStream* source = native().openStream(&itemPath, FFileSystem::kReadShared, nullptr);
        if (!source) {
            result = false;
            continue;
        }
        OPtr<FResourceEntry> entry = adoptRef(new FResourceEntry(FResourceEntry::kFile));
        entry->setName(name.wideText());
        bool written;
        if (progress) {
            progress->setText(name.wideText());
            NestedProgress nested(*progress, static_cast<int32>(done / std::max(progress->getScale(), 1)));
            written = writeEntryData(source, getArchiveStream(), entry.get(), &nested);
            // Counts unpacked bytes, for the total was summed up over the native files.
            done += entry->getSize();
        } else {
            written = writeEntryData(source, getArchiveStream(), entry.get(), nullptr);
        }
        native().closeStream(source);
        if (!written) {
            // Both cases leave the entry out of the directory, but a cancellation ends the walk,
            // while a failure only spoils the result and goes on to the next file.
            if (progress && progress->isCanceled())
                cancel = true;
            else
                result = false;
            continue;
        }
        // An empty file gets no record and does not make its folder count as filled; it is no
        // failure either.
        if (entry->getStoredSize() < 1)
            continue;
        folder.addChild(entry.take());
        hasFile = true;
    }
    return hasFile;
}

bool FResourceArchive::replaceEntryData(FNPath* archivePath, FPath* entryPath, FNPath* file)
{
    OPtr<FResourceArchive> archive = adoptRef(new FResourceArchive(archivePath));
    if (!archivePath || !archive->open())
        return false;
    // The file is opened again for writing once the reading stream is closed.
    archive->setArchiveStream(nullptr);
    FStream* stream = native().openStream(archivePath, FFileSystem::kRead | FFileSystem::kWrite, nullptr);
    if (!stream)
        return false;
    stream->setByteOrder(FStreamer::kLittleEndian);
    archive->setArchiveStream(stream);
    auto* entry = static_cast<FResourceEntry*>(archive->findNode(entryPath));
    FStream* source = native().openStream(file, FFileSystem::kReadShared, nullptr);
    bool replaced = false;
    if (entry && !entry->isFolder() && source) {
        // Offset and stored size must be kept now, because writeEntryData overwrites them with the
        // place in the memory stream.
        int64 offset = entry->getOffset();
        int64 oldStored = entry->getStoredSize();
        // Going through memory first gives the new stored size before a byte of the archive moves,
        // and a failure there leaves the file as it was.
        OPtr<FMemoryStream> data = adoptRef(new FMemoryStream);
        replaced = archive->writeEntryData(source, data.get(), entry, nullptr)
            && archive->replaceData(*entry, offset, oldStored, *data);
    }
    if (source)
        native().closeStream(source);
    archive->close();
    return replaced;
}

bool FResourceArchive::replaceData(FResourceEntry& entry, int64 offset, int64 oldStored,
    FMemoryStream& replacement)
{
    // Replacing in place has to change the file's length, which needs the setSize of a file
    // stream.
    if (!getArchiveStream()->isTypeOf("FFileStream", true))
        return false;
    auto& stream = *static_cast<FFileStream*>(getArchiveStream());
    int64 oldEnd = offset + oldStored;
    int64 behind = endOfData(*getRoot()) - oldEnd;
    int64 newStored = replacement.tell();
    // For an entry at 100 whose 50 stored bytes become 80, the growth is 30: the data from 150 on
    // moves to 180, and the offsets from 150 on rise by 30.
    int64 growth = newStored - oldStored;
    // The entry still names its place in the memory stream; this puts the place in the archive
    // back.
    entry.setData(offset, newStored, entry.getSize(), entry.isCompressed());
    // Growing, this runs after the move, since the longer data would overwrite the neighbour
    // behind it. Shrinking, it runs before, as the new data fits into the old room.
    auto writeData = [&] {
        return stream.seek(offset, FStreamer::kSeekSet) == offset
            && stream.writeRaw(replacement.getData(), newStored) == newStored;
    };
    // Growing, the file is lengthened first, for the moved data lies beyond its end.
    bool moved = growth > 0
        ? stream.setSize(stream.getSize() + growth)
            && moveBytes(stream, oldEnd, oldEnd + growth, behind, std::max<int64>(kPieceSize, growth))
            && writeData()
        : writeData() && moveBytes(stream, oldEnd, oldEnd + growth, behind, kPieceSize);
    if (!moved)
        return false;
    shiftEntries(*getRoot(), &entry, oldEnd, growth);
    int64 end = endOfData(*getRoot());
    // The directory goes right behind the last data, over whatever was there, and save writes at
    // the stream's position.
    if (stream.seek(end, FStreamer::kSeekSet) != end || !save())
        return false;
    // Cuts off what is left behind the new trailer; otherwise the last four bytes of a shrunken
    // file would not be the magic that readArchive looks for.
    return stream.setSize(stream.tell());
}

bool FResourceArchive::rebuild()
{
    return rebuild(m_engine ? kCompress : 0, nullptr, nullptr);
}

bool FResourceArchive::rebuild(int32 flags, FNPath* destination, UProgressContext* progress)
{
    FPath* path = getArchivePath();
    // Needs a native path and an open tree, for the old file supplies the data and may be replaced
    // at the end.
    if (!path || !path->isTypeOf("FNPath", true) || !isOpen() || !getRoot())
        return false;
    if ((flags & kCompress) && !m_engine)
        setCompressionEngine(nullptr);
    if (progress) {
        FPath root(u"\\", FPath::kFolder);
        progress->setText(u"");
        progress->setMinimum(0);
        progress->setMaximum(countFiles(&root, false, true, nullptr));
        progress->setPosition(0);
        progress->begin();
    }
    FNPath target(*static_cast<FNPath*>(path));
    if (destination) {
        target = *destination;
    } else {
        String name(u"~");
        // The new file is written beside the old one: sounds.qrf is rebuilt as ~sounds.qrf and
        // then takes its place.
        name.append(path->getName());
        target.setName(name);
    }

    OPtr<FResourceArchive> fresh = adoptRef(new FResourceArchive(&target));
    FUID engineId;
    if (m_engine)
        m_engine->getClassID(engineId);
    bool result = fresh->create((flags & kCompress) && m_engine ? kCompress : 0,
        m_engine ? &engineId : nullptr);
    if (result && m_engine && (m_engine->getFlags() & FCompressionEngine::kKeyed)
        && fresh->getCompressionEngine()) {
        // A keyed engine's entries are written under the old archive's key.
        OPtr<FEncryptionKey> key = adoptRef(new FEncryptionKey);
        m_engine->getKey(*key);
        fresh->getCompressionEngine()->setKey(*key);
    }
    if (result) {
        // The writing is done by the new archive, so it needs the listener for entryWriting to be
        // announced.
        fresh->setListener(m_listener);
        int64 step = 0;
        // The copies move the entries' offsets and sizes to the new file, whose directory
        // is this tree.
        result = copyEntries(*fresh, *getRoot(), progress, step) && fresh->writeDirectory(*getRoot());
    }
    // Both files are closed before the replacement, and the old tree goes as well, since its
    // entries now describe the new file.
    fresh->close();
    fresh = nullptr;
    close();
    if (result && !destination) {
        std::string from;
        std::string to;
        result = target.getNativePath(from) && static_cast<FNPath*>(path)->getNativePath(to)
            && !platform::replaceFile(from.c_str(), to.c_str()).failed();
    }
    if (progress)
        progress->end();
    // Opening comes first in the expression, so the archive is open again even after a failed
    // rebuild. With a destination it is the old file that opens.
    return open() && result;
}

bool FResourceArchive::copyEntries(FResourceArchive& target, FFileArchiveNode& folder,
    UProgressContext* progress, int64& step)
{
    String name;
    String text;
    FPath entryPath;
    for (CmILink* link = folder.getChildren().head(); link; link = link->nextLink()) {
        auto* entry = static_cast<FResourceEntry*>(link);
        if (entry->isDeleted())
            continue;
        if (progress && progress->isCanceled())
            return false;
        if (entry->isFolder()) {
            if (!copyEntries(target, *entry, progress, step))
                return false;
            continue;
        }
        entry->getPath(entryPath);
        // The entry must be opened before it is written: writeEntryData then sets the same entry
        // to its place in the target, and it no longer fits this archive's stream.
        FStream* source = openStream(&entryPath, FFileSystem::kReadShared, nullptr);
        if (!source) {
            // Starts as true, so the copying stops when there is no listener or the listener
            // leaves the value alone.
            bool abort = true;
            if (m_listener)
                m_listener->openFailed(this, entry, abort);
            if (abort)
                return false;
            continue;
        }
        if (progress) {
            entry->getName(name);
            text.printf(s_addingFile.get(), name.wideText());
            progress->setText(text.wideText());
        }
        bool written = target.writeEntryData(source, target.getArchiveStream(), entry, nullptr);
        closeStream(source);
        if (progress)
            progress->setPosition(static_cast<int32>(++step));
        if (!written)
            return false;
    }
    return true;
}

} // namespace Quillmark
