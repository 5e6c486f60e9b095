#pragma once

#include "base/core/streams/FStreamer.h"
#include "base/core/streams/IByteStream.h"
#include "base/objects/object/CmObject.h"
#include "base/objects/files/FFileType.h"

namespace Quillmark {

class Buffer;

// The base of every byte stream: a CmObject, an FStreamer whose four raw operations the
// concrete stream implements (so every typed read and write works on it directly), and an
// IByteStream for code that knows only the interface. The byte order is little-endian
// unless a caller changes it.
class FStream : public CmObject, public FStreamer, public virtual IByteStream {
    QM_CMOBJECT_CLASS(FStream, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    FStream() = default;
    // Copies the file type and the byte order.
    FStream(const FStream& other);
    FStream& operator=(const FStream&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    // The IByteStream face, built on the raw operations.
    tresult read(void* buffer, int32 numBytes, int32* numBytesRead) override;
    tresult write(const void* buffer, int32 numBytes, int32* numBytesWritten) override;
    tresult seek(int64 position, int32 mode, int64* result) override;
    tresult tell(int64* position) override;
    using FStreamer::seek;
    using FStreamer::tell;

    // Each concrete stream makes its own copies.
    [[nodiscard]] CmObject* clone() const override = 0;

    // Sets the position to 0.
    virtual void rewind() = 0;
    // Writes out what is buffered; nothing here.
    virtual void flush();
    virtual bool isValid();
    // Copies count bytes from source into this stream; false when fewer arrived or were
    // taken. It stops at the first short transfer.
    virtual bool copyFrom(FStream& source, int32 count);
    // Copies this stream's whole contents, from its start, into target; false when the
    // target took fewer bytes than were read.
    virtual bool copyTo(FStream& target);
    // Attaches a caller value to the stream; ignored here. File streams keep it.
    virtual void setAttachedObject(FObject* object, int32 number);

    // The kind of file the stream holds; empty until a caller sets it.
    const FFileType& getFileType() const { return m_fileType; }
    void setFileType(const FFileType& type) { m_fileType.assign(type); }

    // copyFrom and copyTo with the roles exchanged.
    bool copyRangeTo(FStream& target, int32 count);
    bool copyAllFrom(FStream& source);
    // True when both streams, each read from its start, hold the same bytes.
    bool isEqualContent(FStream& other);

    // Writes UTF-16 text as raw units, with its terminating zero unit when terminate is
    // true. Answers the count of bytes written.
    int64 writeString16(const char16* text, bool terminate);
    // Reads one line, ended by CR or LF (a run of further CR and LF bytes is consumed too),
    // into line as terminated text whose fill size is its length. Trim mode 0 keeps the
    // line, 1 drops leading and trailing spaces and tabs, any other mode keeps nothing.
    // False only when not even one byte could be read.
    bool readTextLine(Buffer& line, int32 trimMode);
    // Writes level times three spaces, the line's filled bytes and CR LF; an empty line
    // writes nothing. Every part is written whatever the one before did; false when one
    // was not taken whole.
    bool writeIndentedLine(const Buffer& line, int32 level);

private:
    // Copies up to count bytes in chunks; false at the first short read or write.
    static bool copyBytes(FStream& from, FStream& to, int32 count);
    // Copies all of from, from its start; false when to takes fewer bytes than were read.
    static bool copyAll(FStream& from, FStream& to);

    FFileType m_fileType;
};

} // namespace Quillmark
