/*
 * Keeps cursors by name in one process-wide list and makes them from standard kinds, bitmaps or
 * cursor files. A lookup tries the list first, then the table of standard names, and stores what
 * it makes, so that the next lookup finds the same object. File loading walks the directory and
 * hands the two masks of a 32 x 32 entry to the platform layer as planes. releaseAll drops the
 * list's references, so a pointer got from getNamedCursor must not be used after it unless the
 * caller holds a reference.
 */
#include "ui/views/cursor/UCursor.h"

#include "base/objects/attributes/FAttributeList.h"
#include "base/objects/files/FFileType.h"
#include "base/objects/streams/FStream.h"
#include "ui/views/cursor/PlatformCursor.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace Quillmark {

namespace {

struct StandardCursor {
    const char8* name;
    int32 kind;
};

// Searched from the first row; a name matches only exactly.
constexpr StandardCursor kStandardCursors[] = {
    { "arrow", PlatformCursor::kArrow },
    { "cross", PlatformCursor::kCross },
    { "no", PlatformCursor::kNo },
    { "help", PlatformCursor::kHelp },
    { "beam", PlatformCursor::kBeam },
    { "size-horizontal", PlatformCursor::kSizeHorizontal },
    { "size-vertical", PlatformCursor::kSizeVertical },
    { "size-nw-se", PlatformCursor::kSizeNwSe },
    { "size-sw-ne", PlatformCursor::kSizeSwNe },
    { "size-all", PlatformCursor::kSizeAll },
    { "wait", PlatformCursor::kWait },
    { "copy", PlatformCursor::kCopy },
    { "pointhand", PlatformCursor::kPointHand },
    { "movehand", PlatformCursor::kMoveHand },
    { "split-horizontal", PlatformCursor::kSizeHorizontal },
    { "split-vertical", PlatformCursor::kSizeVertical },
    { "pencil", PlatformCursor::kPointHand },
};

FStringIDAttributeList& cursorList()
{
    // Built at the first call, so code that registers a cursor during static initialisation
    // already finds a working list.
    static FStringIDAttributeList list;
    return list;
}

// Cursor files: a header of three 16-bit words, then 16-byte directory entries.
constexpr uint16 kCursorResourceType = 2;
constexpr int32 kFileCursorSize = 32;
// The bitmap header and the two-colour palette before an image's masks.
constexpr int64 kMaskOffset = 40 + 2 * 4;
constexpr int32 kMaskRowBytes = kFileCursorSize / 8;
// 4 bytes a row times 32 rows is 128 bytes. The planes of createPlaneCursor are padded to 16 bits,
// which also gives 4 bytes for 32 pixels, so the masks pass without repacking.
constexpr int32 kMaskBytes = kMaskRowBytes * kFileCursorSize;

struct DirectoryEntry {
    uint8 width = 0;
    uint8 height = 0;
    uint8 colourCount = 0;
    uint8 reserved = 0;
    uint16 hotSpotX = 0;
    uint16 hotSpotY = 0;
    uint32 imageSize = 0;
    uint32 imageOffset = 0;
};

bool readEntry(FStream& stream, DirectoryEntry& entry)
{
    // The reads follow the order of the fields in the file and stop at the first that fails;
    // together they take 16 bytes.
    return stream.readUChar8(entry.width) && stream.readUChar8(entry.height)
        && stream.readUChar8(entry.colourCount) && stream.readUChar8(entry.reserved)
        && stream.readInt16u(entry.hotSpotX) && stream.readInt16u(entry.hotSpotY)
        && stream.readInt32u(entry.imageSize) && stream.readInt32u(entry.imageOffset);
}

// The file's rows run bottom first; the platform takes them top first.
void flipRows(uint8* mask)
{
    // Half the rows are enough: row 0 changes places with row 31 and row 15 with row 16. Going on
    // to row 31 would swap them all back.
    for (int32 row = 0; row < kFileCursorSize / 2; ++row) {
        uint8* top = mask + row * kMaskRowBytes;
        uint8* bottom = mask + (kFileCursorSize - 1 - row) * kMaskRowBytes;
        std::swap_ranges(top, top + kMaskRowBytes, bottom);
    }
}

// The cursor of one 32 x 32 entry, read from its image; null when the image cannot be read
// or the platform makes no cursor.
OPtr<UCursor> readEntryCursor(FStream& stream, int64 start, const DirectoryEntry& entry)
{
    // The entry's offset counts from the start of the cursor data, not of the stream. With an
    // offset of 22 the masks begin at start + 22 + 48, which is start + 70.
    if (stream.seek(start + entry.imageOffset + kMaskOffset, FStreamer::kSeekSet) < 0)
        return nullptr;
    uint8 xorMask[kMaskBytes];
    uint8 andMask[kMaskBytes];
    // The file holds the XOR mask before the AND mask, while createPlaneCursor takes the AND plane
    // first.
    if (!stream.readFully(xorMask, kMaskBytes) || !stream.readFully(andMask, kMaskBytes))
        return nullptr;
    flipRows(xorMask);
    flipRows(andMask);
    UPoint size(kFileCursorSize, kFileCursorSize);
    UPoint hotSpot(entry.hotSpotX, entry.hotSpotY);
    OPtr<IPlatformCursor> platformCursor = createPlaneCursor(size, andMask, xorMask, kMaskBytes, hotSpot);
    if (!platformCursor)
        return nullptr;
    return adoptRef(new UCursor(std::move(platformCursor)));
}

} // namespace

UCursor::UCursor(OPtr<IPlatformCursor> platformCursor)
    : m_platformCursor(std::move(platformCursor))
{
}

tresult UCursor::show()
{
    return m_platformCursor ? m_platformCursor->show() : kResultFalse;
}

UCursor* UCursor::getNamedCursor(const char8* name)
{
    if (!name)
        return nullptr;
    FStringIDAttributeList& list = cursorList();
    // The list is asked before the table, so a cursor registered as "arrow" takes the place of the
    // system's arrow.
    if (auto* cursor = static_cast<UCursor*>(list.getObject(name, "UCursor")))
        return cursor;
    int32 kind = 0;
    if (!findCursorId(name, kind))
        return nullptr;
    OPtr<IPlatformCursor> platformCursor = createStandardCursor(kind);
    if (!platformCursor)
        return nullptr;
    auto* cursor = new UCursor(std::move(platformCursor));
    // The list takes over the reference that came with new; callers get a plain pointer and must
    // not release it.
    if (!list.setObject(name, cursor, kAttributeAdopt))
        return nullptr;
    return cursor;
}

void UCursor::registerCursor(UCursor* cursor, const char8* name)
{
    // Shared, not adopted: the caller keeps its own reference and still has to release it.
    if (name)
        cursorList().setObject(name, cursor, kAttributeShare);
}

bool UCursor::showNamedCursor(const char8* name)
{
    UCursor* cursor = getNamedCursor(name);
    if (!cursor || !cursor->getPlatformCursor())
        return false;
    // True means that a cursor with a platform cursor was found; the result of show is not passed
    // on.
    cursor->show();
    return true;
}

bool UCursor::findCursorId(const char8* name, int32& id)
{
    if (!name)
        return false;
    // Several names may share a kind, as "pencil" and "pointhand" do. For an unknown name id keeps
    // its value.
    for (const StandardCursor& row : kStandardCursors) {
        if (std::strcmp(row.name, name) == 0) {
            id = row.kind;
            return true;
        }
    }
    return false;
}

OPtr<UCursor> UCursor::createFromBitmap(UBitmap* bitmap, const UPoint& hotSpot)
{
    OPtr<IPlatformCursor> platformCursor = createBitmapCursor(bitmap, hotSpot);
    if (!platformCursor)
        return nullptr;
    return adoptRef(new UCursor(std::move(platformCursor)));
}

OPtr<UCursor> UCursor::loadFromStream(FStream& stream)
{
    if (!stream.getFileType().matches(fileType()))
        return nullptr;
    stream.setByteOrder(FStreamer::kLittleEndian);
    // Taken before the header is read, as image offsets count from here even when the cursor data
    // begins in the middle of a stream.
    int64 start = stream.tell();
    uint16 reserved = 0;
    uint16 type = 0;
    uint16 count = 0;
    if (!stream.readInt16u(reserved) || !stream.readInt16u(type) || !stream.readInt16u(count))
        return nullptr;
    if (reserved != 0 || type != kCursorResourceType)
        return nullptr;
    for (uint16 index = 0; index < count; ++index) {
        DirectoryEntry entry;
        if (!readEntry(stream, entry))
            return nullptr;
        // The entry has been read in full, so the stream already stands at the next one.
        if (entry.width != kFileCursorSize || entry.height != kFileCursorSize)
            continue;
        // Reading the image moves the stream away from the directory. After a failed image the
        // loop must come back here, for the first entry at start + 6 + 16, or it would read image
        // bytes as an entry.
        int64 next = stream.tell();
        if (OPtr<UCursor> cursor = readEntryCursor(stream, start, entry))
            return cursor;
        if (stream.seek(next, FStreamer::kSeekSet) != next)
            return nullptr;
    }
    return nullptr;
}

const FFileType& UCursor::fileType()
{
    static const FFileType type(u"Cursor", u"curs", u"cur", nullptr, nullptr, nullptr);
    return type;
}

void UCursor::releaseAll()
{
    cursorList().releaseContainer();
}

} // namespace Quillmark
