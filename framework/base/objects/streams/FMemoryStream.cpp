/*
 * Keeps a stream's data in one contiguous block, either its own or memory lent by the caller.
 * m_size is the end of the data, m_allocated the size of the block and m_position the place of the
 * next transfer, which may lie outside the data until a read or write deals with it. Growth runs
 * from writeRaw through extendTo and setSize to reallocate. A growth that setSize cannot make sets
 * m_failed, after which writes transfer nothing. Lent memory is neither reallocated nor freed.
 */
#include "base/objects/streams/FMemoryStream.h"

#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/attributes/FAttributes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace Quillmark {

QM_REGISTER_CLASS(FMemoryStream, &FStream::metaClassRecord);

namespace {

// Made by class id, a memory stream hands out its plain FUnknown face.
FUnknown* createByClassId()
{
    return static_cast<FObject*>(new FMemoryStream);
}

MetaClass byClassIdRecord { nullptr, &createByClassId, &FMemoryStream::cid };

// Leaves room for setSize to round up to whole blocks without overflow.
constexpr int64 kMaxSize = std::numeric_limits<int64>::max() - FMemoryStream::kBlockSize;

} // namespace

FMemoryStream::FMemoryStream(void* memory, int64 size)
    : m_data(static_cast<uint8*>(memory))
    , m_allocated(memory ? std::max<int64>(size, 0) : 0)
    , m_size(m_allocated)
    , m_ownsData(false)
{
}

FMemoryStream::FMemoryStream(const FMemoryStream& other)
    : FStream(other)
    , IStreamSize()
{
    // Writing into the new stream gives it a block of its own, also when other works on lent
    // memory, and leaves its position at the end.
    writeRaw(other.m_data, other.m_size);
}

FMemoryStream& FMemoryStream::operator=(const FMemoryStream& other)
{
    // makeEmpty below would free the very data to be copied.
    if (this == &other)
        return *this;
    makeEmpty();
    setByteOrder(other.getByteOrder());
    writeRaw(other.m_data, other.m_size);
    return *this;
}

FMemoryStream& FMemoryStream::operator=(FMemoryStream&& other) noexcept
{
    if (this == &other)
        return *this;
    makeEmpty();
    m_data = std::exchange(other.m_data, nullptr);
    m_allocated = std::exchange(other.m_allocated, 0);
    m_size = std::exchange(other.m_size, 0);
    // Ownership travels with the block, so memory lent by a caller is still not freed.
    m_ownsData = std::exchange(other.m_ownsData, true);
    m_position = std::exchange(other.m_position, 0);
    setByteOrder(other.getByteOrder());
    return *this;
}

FMemoryStream::~FMemoryStream()
{
    makeEmpty();
}

tresult FMemoryStream::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IStreamSize>(iid, this, obj))
        return kResultOk;
    if (obj && iid == cid) {
        addRef();
        *obj = static_cast<FUnknown*>(static_cast<FObject*>(this));
        return kResultOk;
    }
    return FStream::queryInterface(iid, obj);
}

tresult FMemoryStream::setStreamSize(int64 size)
{
    setSize(size);
    return m_failed ? kResultFailed : kResultOk;
}

void FMemoryStream::makeEmpty()
{
    if (m_ownsData)
        std::free(m_data);
    m_data = nullptr;
    m_ownsData = true;
    m_allocated = 0;
    m_size = 0;
    m_position = 0;
}

bool FMemoryStream::setSize(int64 n)
{
    if (n <= 0) {
        makeEmpty();
        return n == 0;
    }
    if (n <= m_allocated) {
        // Within the block only the end moves and nothing is zeroed. Lent memory can shrink and
        // grow again this way, up to its full size.
        m_size = n;
        return true;
    }
    if (n > kMaxSize) {
        m_failed = true;
        return false;
    }
    // Rounds up to whole blocks: with a kBlockSize of 4096, n = 5000 would give 8192.
    const int64 allocation = (n + kBlockSize - 1) / kBlockSize * kBlockSize;
    if (m_data && !m_ownsData) {
        m_failed = true;
        return false;
    }
    if (!reallocate(allocation)) {
        // Running out of memory costs the old contents as well: the stream ends up empty and
        // failed.
        makeEmpty();
        m_failed = true;
        return false;
    }
    m_size = n;
    return true;
}

uint8* FMemoryStream::appendGrowing(int64 bytes)
{
    const int64 start = m_size;
    if (m_failed || bytes <= 0 || bytes > kMaxSize - start || !setSize(start + bytes))
        return nullptr;
    m_position = m_size;
    // The new bytes are not cleared but left for the caller to fill, and the pointer holds until
    // the block is next reallocated or freed.
    return m_data + start;
}

bool FMemoryStream::compact()
{
    if (!m_ownsData)
        return false;
    if (m_size == 0) {
        makeEmpty();
        return true;
    }
    // A block of exactly the data's size (one that reserve made) stays as it is.
    if (m_allocated == m_size)
        return true;
    return reallocate(m_size);
}

bool FMemoryStream::reserveGrowing(int64 capacity)
{
    if (m_failed || (m_data && !m_ownsData) || capacity > kMaxSize)
        return false;
    // Takes capacity as it is, without the rounding of setSize, and on failure keeps the data and
    // leaves m_failed alone.
    return reallocate(capacity);
}

bool FMemoryStream::reallocate(int64 bytes)
{
    // Without data there is nothing to move: a new block, not a copy of the old one's bytes.
    const bool empty = m_size == 0 && m_data && m_ownsData;
    // realloc may only be given null or a block from malloc or realloc; setSize, compact and
    // reserveGrowing turn lent memory away before they get here.
    void* block = empty ? std::malloc(static_cast<size_t>(bytes)) : std::realloc(m_data, static_cast<size_t>(bytes));
    if (!block)
        return false;
    if (empty)
        std::free(m_data);
    m_data = static_cast<uint8*>(block);
    m_ownsData = true;
    m_allocated = bytes;
    return true;
}

bool FMemoryStream::truncate()
{
    // With 100 bytes of data, position 40 leaves 40, position 120 keeps all 100, and a negative
    // one leaves none.
    m_size = std::clamp<int64>(m_position, 0, m_size);
    return compact();
}

void* FMemoryStream::detach()
{
    // The caller takes over the block. One that the stream allocated came from malloc or realloc
    // and is released with std::free.
    void* block = std::exchange(m_data, nullptr);
    m_ownsData = true;
    m_failed = false;
    m_allocated = 0;
    m_size = 0;
    m_position = 0;
    return block;
}

int64 FMemoryStream::readRaw(void* buffer, int64 size)
{
    if (!m_data || m_position < 0 || !buffer || size <= 0)
        return 0;
    int64 available = m_size - m_position;
    if (available <= 0) {
        m_position = m_size;
        return 0;
    }
    // One call moves at most 2147483647 bytes, so a larger request comes back short.
    int64 count = std::min({ size, available, int64(std::numeric_limits<int32>::max()) });
    std::memcpy(buffer, m_data + m_position, static_cast<size_t>(count));
    m_position += count;
    return count;
}

int64 FMemoryStream::writeRaw(const void* buffer, int64 size)
{
    if (m_failed || !buffer || size <= 0 || m_position < 0)
        return 0;
    int64 end = m_position + size;
    if (end > m_size && !extendTo(end))
        return 0;
    std::memcpy(m_data + m_position, buffer, static_cast<size_t>(size));
    m_position = end;
    return size;
}

bool FMemoryStream::extendTo(int64 end)
{
    // Read before setSize changes it, to know where the gap begins. With 10 bytes of data and a
    // write of 5 at position 15, bytes 10 to 14 become zeros and the size becomes 20.
    int64 oldSize = m_size;
    if (end > m_allocated) {
        if (!setSize(end))
            return false;
    } else {
        m_size = end;
    }
    if (m_position > oldSize)
        std::memset(m_data + oldSize, 0, static_cast<size_t>(m_position - oldSize));
    return true;
}

int64 FMemoryStream::seek(int64 position, int32 mode)
{
    switch (mode) {
    case FStreamer::kSeekSet:
        m_position = position;
        break;
    case FStreamer::kSeekCur:
        m_position += position;
        break;
    case FStreamer::kSeekEnd:
        // A negative position goes back from the end: with 10 bytes, -3 gives 7, while 3 stays at
        // 10.
        m_position = std::min(m_size + position, m_size);
        break;
    default:
        break;
    }
    return m_position;
}

bool FMemoryStream::copyFrom(FStream& source, int32 count)
{
    // The direct copy excludes the stream itself, because growing could move the block that is
    // being read.
    if (&source == this || !source.isTypeOf("FMemoryStream", true))
        return FStream::copyFrom(source, count);
    if (count <= 0)
        return true;
    auto& memory = static_cast<FMemoryStream&>(source);
    int64 available = 0;
    if (memory.m_data && memory.m_position >= 0)
        available = std::max<int64>(memory.m_size - memory.m_position, 0);
    int64 wanted = std::min<int64>(count, available);
    // A source with too few bytes still hands over what it has; the result is then false.
    int64 copied = wanted > 0 ? writeRaw(memory.m_data + memory.m_position, wanted) : 0;
    memory.m_position += copied;
    return copied == count;
}

bool FMemoryStream::copyTo(FStream& target)
{
    if (m_position != 0)
        rewind();
    if (m_size == 0)
        return true;
    return target.writeRaw(m_data, m_size) == m_size;
}

CmObject* FMemoryStream::clone() const
{
    return new FMemoryStream(*this);
}

bool FMemoryStream::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    int32 count = 0;
    if (!stream || !stream->readInt32(count))
        return false;
    if (count == 0)
        return true;
    if (count < 0)
        return false;
    // The data grows with the bytes the source delivers, so a count that the source does
    // not back costs no more memory than what arrives.
    clear();
    bool copied = copyFrom(*stream, count);
    rewind();
    return copied;
}

bool FMemoryStream::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream || m_size > std::numeric_limits<int32>::max())
        return false;
    // The count goes out first and the bytes follow, the order in which readFromStream takes them.
    int32 count = m_data ? static_cast<int32>(m_size) : 0;
    if (!stream->writeInt32(count))
        return false;
    return count == 0 || stream->writeRaw(m_data, count) == count;
}

bool FMemoryStream::storeAttributes(FAttributes& attributes)
{
    if (m_size > std::numeric_limits<uint32>::max())
        return false;
    return attributes.setBinary("Data", m_data, static_cast<uint32>(m_size), true);
}

bool FMemoryStream::restoreFromAttribute(const char8* key, FAttributes& attributes)
{
    // Caller memory is let go, not written into: the restored data is always owned.
    makeEmpty();
    uint32 size = attributes.getBinarySize(key);
    if (size == 0)
        return true;
    if (!setSize(size))
        return false;
    // makeEmpty has put the position at 0, so reading starts at the first restored byte.
    std::memcpy(m_data, attributes.getBinaryData(key), size);
    return true;
}

} // namespace Quillmark
