#pragma once

#include "base/objects/streams/FStream.h"
#include "base/objects/streams/IStreamSize.h"

namespace Quillmark {

// A stream over a block of memory: a growable C-heap block that the stream owns, or
// caller memory that it never frees or grows. Owned blocks grow in whole steps of
// kBlockSize (or to the exact size reserve asks for) and shrink only through setSize(0),
// compact and truncate.
//
// Writing beyond the end of caller memory, or a growth that gets no memory, sets the
// failed state: from then on writes take nothing and isValid is false, until detach.
class FMemoryStream : public FStream, public IStreamSize {
    QM_CMOBJECT_CLASS(FMemoryStream, FStream)
    QM_REFCOUNT_METHODS(FStream)
public:
    // The class id under which other modules create a memory stream; a stream answers it
    // with its plain FUnknown face.
    static constexpr FUID cid { 0x0E7533ED, 0x80DA4E2B, 0x9DC36529, 0xC304A5DF };
    static constexpr int64 kBlockSize = 4096;

    // Empty and owning.
    FMemoryStream() = default;
    // Over caller memory of size bytes, all of them data; the caller keeps it alive.
    FMemoryStream(void* memory, int64 size);
    // An owning copy of other's data, positioned at its end.
    FMemoryStream(const FMemoryStream& other);
    // Becomes an owning copy of other's data, positioned at its end.
    FMemoryStream& operator=(const FMemoryStream& other);
    // Takes over other's block; other is left empty and owning.
    FMemoryStream& operator=(FMemoryStream&& other) noexcept;
    ~FMemoryStream() override;

    tresult queryInterface(const FUID& iid, void** obj) override;

    int64 getStreamSize() override { return m_size; }
    tresult setStreamSize(int64 size) override;

    uint8* getData() const { return m_data; }
    int64 getSize() const { return m_size; }
    // The bytes the block holds, data and spare room.
    int64 getCapacity() const { return m_allocated; }
    // Makes n the data size. n <= 0 drops the block (freed when owned) and the position; a
    // size within the block keeps it as it is.
    // Growth beyond the block takes an owned block of whole kBlockSize steps; it fails,
    // setting the failed state, over caller memory or without memory. True when the size
    // is n afterwards.
    bool setSize(int64 n);
    // Makes room for bytes (> 0) more at the data's end and positions the stream after
    // them: the room's first byte, for the caller to fill, or null when the stream has
    // failed or cannot grow (as setSize). Room within the block costs no call, for the
    // headers and rows that an update appends many times a frame.
    uint8* append(int64 bytes)
    {
        if (m_failed || bytes <= 0 || bytes > m_allocated - m_size)
            return appendGrowing(bytes);
        uint8* room = m_data + m_size;
        m_size += bytes;
        m_position = m_size;
        return room;
    }
    // Shrinks an owned block to exactly the data size; false for caller memory.
    bool compact();
    // Makes the block hold at least capacity bytes: a smaller owned block grows to exactly
    // that size, so that data of a known size is written without a block of spare room.
    // The data and the position stay. False for caller memory, a failed stream or when
    // there is no memory, which leaves the stream as it was.
    bool reserve(int64 capacity) { return capacity <= m_allocated || reserveGrowing(capacity); }
    // Cuts the data at the position, then compacts.
    bool truncate();
    // Empties the data, keeping the block.
    void clear()
    {
        m_size = 0;
        m_position = 0;
    }
    // Hands the block to the caller, who frees it with std::free; the stream is left empty,
    // owning and no longer failed.
    [[nodiscard]] void* detach();

    int64 readRaw(void* buffer, int64 size) override;
    int64 writeRaw(const void* buffer, int64 size) override;
    // Positions below 0 are kept (reads and writes there do nothing); from the end, the
    // position never passes the data size.
    int64 seek(int64 position, int32 mode) override;
    int64 tell() override { return m_position; }
    using FStream::seek;
    using FStream::tell;
    void rewind() override { m_position = 0; }
    bool isValid() override { return !m_failed; }
    // From another memory stream in one direct copy; the memory grows only by the bytes
    // that arrive.
    bool copyFrom(FStream& source, int32 count) override;
    // Rewinds and writes the whole data to target in one write.
    bool copyTo(FStream& target) override;

    [[nodiscard]] CmObject* clone() const override;

    // An int32 byte count, then the bytes.
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    // A copy of the data as the binary attribute "Data"; false for data beyond 4 GiB.
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override
    {
        return restoreFromAttribute("Data", attributes);
    }
    // Replaces the data by an owned copy of the binary attribute key (no data when it is
    // missing or empty), positioned at the start. False when the copy gets no memory.
    bool restoreFromAttribute(const char8* key, FAttributes& attributes);

private:
    // Grows the data to end bytes for a write at the position; a gap between the old
    // data and the position reads as zeros.
    bool extendTo(int64 end);
    // reserve beyond the block.
    bool reserveGrowing(int64 capacity);
    // append beyond the block.
    uint8* appendGrowing(int64 bytes);
    // Drops the block (freed when owned); no data, position 0.
    void makeEmpty();
    // Moves the data into an owned block of that many bytes; false, with the data as it
    // was, when the memory cannot be had.
    bool reallocate(int64 bytes);

    uint8* m_data = nullptr;
    int64 m_allocated = 0;
    int64 m_size = 0;
    bool m_ownsData = true;
    bool m_failed = false;
    int64 m_position = 0;
};

} // namespace Quillmark
