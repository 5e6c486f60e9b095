/*
 * Wraps one file descriptor as a stream and turns the platform layer's results into the stream's
 * return values. open derives the platform options from the mode bits and stores the descriptor,
 * without which transfers, seeks and size calls do not reach the platform. Errors are recorded
 * through setError, for calls with a 64-bit result by way of checked. An observer, when set, is
 * consulted or moved before the file is touched.
 */
#include "base/objects/streams/FFileStream.h"

#include "base/core/string/String.h"
#include "base/objects/text/TranslatableText.h"
#include "base/objects/streams/IStreamObserver.h"
#include "platform/files/File.h"
#include "platform/system/DebugOutput.h"

#include <string>

namespace Quillmark {

QM_REGISTER_CLASS(FFileStream, &FStream::metaClassRecord);

FFileStream::FFileStream(int32 mode)
    : m_mode(mode)
{
}

FFileStream::~FFileStream()
{
    // An error of this close is not recorded; a caller who needs it calls close first.
    if (isOpen())
        platform::closeFile(m_handle);
}

tresult FFileStream::queryInterface(const FUID& iid, void** obj)
{
    // Answering IStreamSize is what lets FBufferedStream cut the file to its logical length on
    // destruction.
    if (answerInterface<IStreamSize>(iid, this, obj))
        return kResultOk;
    return FStream::queryInterface(iid, obj);
}

bool FFileStream::open(const char8* path, bool create)
{
    if (isOpen() || !path)
        return false;
    platform::FileOpenOptions options;
    options.read = (m_mode & kRead) != 0;
    options.write = (m_mode & kWrite) != 0;
    options.noFollow = (m_mode & kNoFollow) != 0;
    options.disposition = create ? platform::FileDisposition::CreateAlways
                                 : platform::FileDisposition::OpenExisting;
    // kDirect asks for write-through only on an existing file opened for writing. Mode 0x22 with
    // create and mode 0x21 without it record the block size below; 0x22 without create does not,
    // since create and options.write then differ.
    bool direct = (m_mode & kDirect) != 0;
    if (!create) {
        options.writeThrough = direct && options.write;
        options.sequential = (m_mode & kSequential) != 0;
        // A file only read is a stored one: a FIFO or a device in its place is not waited on.
        options.regularOnly = !options.write;
    }
    // A new file written directly, and an existing one read directly, are read and written
    // in whole blocks of the file system by the buffered streams above.
    if (direct && create == options.write)
        m_sectorSize = platform::blockSizeOf(path);
    platform::ErrorOr<int> handle = platform::openFile(path, options);
    if (handle.isError()) {
        setError(handle.error().code());
        if (handle.error().code() == platform::kNotRegularFile)
            platform::debugOutput((std::string(path) + " is not a regular file: it is not read\n").c_str());
        return false;
    }
    m_handle = handle.value();
    return true;
}

bool FFileStream::close()
{
    if (!isOpen())
        return false;
    platform::SystemError error = platform::closeFile(m_handle);
    // The descriptor is given up even when closing reported an error, so the destructor does not
    // close a number that may by then belong to another file.
    m_handle = -1;
    // setError answers the code of this call even when an older error stays recorded, so the
    // result is about this close alone.
    return setError(error.code()) == 0;
}

// Callers pass 0 for transfers, so that a failed one counts as no bytes, and -1 for positions and
// sizes, where 0 is a valid answer.
int64 FFileStream::checked(const platform::ErrorOr<int64>& result, int64 failed)
{
    if (!result.isError())
        return result.value();
    setError(result.error().code());
    return failed;
}

bool FFileStream::observeTransfer(const void* buffer, int64 count)
{
    if (!m_observer)
        return true;
    if (!m_observer->shouldTransfer(buffer, count))
        return false;
    m_observer->setPosition(m_observer->getPosition() + static_cast<int32>(count));
    return true;
}

int64 FFileStream::readRaw(void* buffer, int64 size)
{
    // A refusal by the observer answers -1, unlike a closed file or a failed read, which answer 0.
    if (!observeTransfer(buffer, size))
        return -1;
    if (!isOpen() || size <= 0)
        return 0;
    return checked(platform::readFile(m_handle, buffer, size), 0);
}

int64 FFileStream::writeRaw(const void* buffer, int64 size)
{
    if (!observeTransfer(buffer, size))
        return -1;
    if (!isOpen() || size <= 0)
        return 0;
    return checked(platform::writeFile(m_handle, buffer, size), 0);
}

int64 FFileStream::seek(int64 position, int32 mode)
{
    if (m_observer && mode == FStreamer::kSeekSet)
        m_observer->setPosition(static_cast<int32>(position));
    else if (m_observer && mode == FStreamer::kSeekCur)
        m_observer->setPosition(m_observer->getPosition() + static_cast<int32>(position));
    if (!isOpen())
        return -1;
    return checked(platform::seekFile(m_handle, position, mode), -1);
}

int64 FFileStream::tell()
{
    if (!isOpen())
        return -1;
    // A relative seek by 0 answers the position without moving it.
    return checked(platform::seekFile(m_handle, 0, FStreamer::kSeekCur), -1);
}

void FFileStream::rewind()
{
    if (m_observer)
        m_observer->setPosition(0);
    // The value is not used here; checked is called to record an error.
    if (isOpen())
        checked(platform::seekFile(m_handle, 0, FStreamer::kSeekSet), -1);
}

void FFileStream::flush()
{
    // The share-write bit is enough, so a stream that only reads also syncs when it was opened
    // with it.
    if (mayChangeFile() && isOpen())
        setError(platform::syncFile(m_handle).code());
}

int64 FFileStream::getSize()
{
    if (!isOpen())
        return -1;
    return checked(platform::fileSize(m_handle), -1);
}

bool FFileStream::isEndOfFile()
{
    int64 size = getSize();
    // A negative size, from a closed file or a failed query, counts as not being at the end, so a
    // loop that waits for the end must also watch for errors.
    return size >= 0 && tell() >= size;
}

bool FFileStream::setSize(int64 size)
{
    if (!isOpen() || size < 0)
        return false;
    return setError(platform::resizeFile(m_handle, size).code()) == 0;
}

int32 FFileStream::setError(int32 code)
{
    // After code 2 and then code 5, m_error stays 2 while the second call still answers 5.
    if (code != 0 && m_error == 0)
        m_error = code;
    return code;
}

int32 FFileStream::resultFromError(int32 error)
{
    switch (platform::SystemError::fromCode(error).kind()) {
    case platform::ErrorKind::None:
        return 0;
    case platform::ErrorKind::NotFound:
        return kErrorNotFound;
    case platform::ErrorKind::AccessDenied:
        return kErrorAccessDenied;
    case platform::ErrorKind::Device:
        return kErrorDevice;
    case platform::ErrorKind::DiskFull:
        return kErrorDiskFull;
    case platform::ErrorKind::InvalidName:
        return kErrorInvalidName;
    case platform::ErrorKind::ReadOnly:
        return kErrorReadOnly;
    case platform::ErrorKind::Exists:
    case platform::ErrorKind::OtherFileSystem:
    case platform::ErrorKind::Transient:
    case platform::ErrorKind::Other:
        return kErrorGeneral;
    }
    return kErrorGeneral;
}

void FFileStream::errorText(int32 error, String& text)
{
    static TranslatableText noError { u"No error occurred." };
    if (error == 0) {
        text.assign(noError.get());
        return;
    }
    text.assignUtf8(platform::errorText(error).c_str());
}

void FFileStream::setAttachedObject(FObject* object, int32)
{
    m_attachedObject = adoptRef(object);
}

CmObject* FFileStream::clone() const
{
    return nullptr;
}

} // namespace Quillmark
