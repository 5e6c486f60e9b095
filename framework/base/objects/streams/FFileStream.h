#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/streams/IStreamSize.h"
#include "platform/system/SystemError.h"

namespace Quillmark {

class String;
class IStreamObserver;

// A stream over one open file descriptor with 64-bit positions. The native file system
// makes it with an open mode, attaches the path it was opened for, opens the file and hands
// the stream on; the stream closes the file when it is destroyed.
//
// The first system error of the stream's life is kept (its system code, as
// platform::SystemError has it); later errors do not replace it. Reads and writes answer the bytes actually transferred.
class FFileStream : public FStream, public IStreamSize {
    QM_CMOBJECT_CLASS(FFileStream, FStream)
    QM_REFCOUNT_METHODS(FStream)
public:
    // Open-mode bits. Linux has no sharing modes: the share bits only say, like the write
    // bit, that the file may change while the stream is open.
    enum Mode : int32 {
        kRead = 0x01,
        kWrite = 0x02,
        kShareRead = 0x04,
        kShareWrite = 0x08,
        // The opener creates missing folders of the path and tries once more.
        kCreateFolders = 0x10,
        // Writes go through to the disk; the file system's block size is recorded.
        kDirect = 0x20,
        kSequential = 0x40,
        // A path whose last component is a symbolic link does not open.
        kNoFollow = 0x80,
    };

    // Framework result codes of file errors.
    enum Result : int32 {
        kErrorGeneral = -2000,
        kErrorDevice = -2001,
        kErrorNotFound = -2002,
        kErrorInvalidName = -2003,
        kErrorDiskFull = -2004,
        kErrorReadOnly = -2005,
        kErrorAccessDenied = -2006,
    };

    // Unopened, with the given mode.
    explicit FFileStream(int32 mode = 0);
    ~FFileStream() override;
    FFileStream(const FFileStream&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    // Opens path (UTF-8) for the mode: create makes a new file or empties an existing one,
    // otherwise the file must exist. Records the block size for direct modes as the mode
    // table says. A file opened only for reading must be a regular one: anything else (a
    // FIFO, a device, a folder) is refused without waiting on it, with a line naming it on
    // the debugging output. False, with the error recorded, when the file does not open or
    // the stream is open already.
    bool open(const char8* path, bool create);
    // Closes the descriptor; the stream is unopened afterwards. False when it was not open
    // or the system reported an error (recorded).
    bool close();
    bool isOpen() const { return m_handle >= 0; }
    // The descriptor, -1 when none.
    int getHandle() const { return m_handle; }
    int32 getMode() const { return m_mode; }
    uint32 getSectorSize() const { return m_sectorSize; }

    int64 readRaw(void* buffer, int64 size) override;
    int64 writeRaw(const void* buffer, int64 size) override;
    // The new position, -1 on failure.
    int64 seek(int64 position, int32 mode) override;
    int64 tell() override;
    using FStream::seek;
    using FStream::tell;
    void rewind() override;
    // Writes the file out to the disk when the stream may have changed it.
    void flush() override;

    // The file's size, negative on failure.
    int64 getSize();
    bool isEndOfFile();
    // Cuts or extends the file; the position stays. False, the error recorded, on failure.
    bool setSize(int64 size);

    int64 getStreamSize() override { return getSize(); }
    tresult setStreamSize(int64 size) override { return setSize(size) ? kResultOk : kResultFailed; }

    // Records code unless it is 0 or an error is recorded already; answers code.
    int32 setError(int32 code);
    bool hasError() const { return m_error != 0; }
    void clearError() { m_error = 0; }
    // The recorded system code.
    int32 getError() const { return m_error; }
    // The recorded error as a framework result code.
    int32 getResult() const { return resultFromError(m_error); }
    void getErrorText(String& text) const { errorText(m_error, text); }

    // The framework result code of a system code, by the kind platform::SystemError gives
    // it: 0 for 0, kErrorGeneral for kinds without a code of their own.
    static int32 resultFromError(int32 error);
    // The system's text for a system code, a framework text for 0.
    static void errorText(int32 error, String& text);

    // The object the stream was opened for, normally its path. The stream takes over the
    // caller's reference and drops it, and that of an object attached before, itself.
    FObject* getAttachedObject() const { return m_attachedObject; }
    void setAttachedObject(FObject* object, int32 number) override;
    void setAttachedObject(FObject* object) { setAttachedObject(object, 0); }

    // Not owned; null for none. Positions reach it as 32-bit values.
    void setObserver(IStreamObserver* observer) { m_observer = observer; }

    // File streams are not cloned: two streams must not close one descriptor. Answers null.
    [[nodiscard]] CmObject* clone() const override;

private:
    // Asks the observer and advances its position; false when it stops the transfer.
    bool observeTransfer(const void* buffer, int64 count);
    bool mayChangeFile() const { return (m_mode & (kWrite | kShareWrite)) != 0; }
    // The value of result, or failed with the error recorded.
    int64 checked(const platform::ErrorOr<int64>& result, int64 failed);

    OPtr<FObject> m_attachedObject;
    int32 m_mode;
    int32 m_error = 0;
    uint32 m_sectorSize = 0;
    int m_handle = -1;
    IStreamObserver* m_observer = nullptr;
};

} // namespace Quillmark
