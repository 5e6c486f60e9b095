#include "ui/skins/plugins/UPlugFileSys.h"

#include "base/core/object/OPtr.h"
#include "base/objects/files/FPath.h"
#include "base/objects/streams/FMemoryStream.h"
#include "ui/skins/plugins/IPlugFileAccess.h"

namespace Quillmark {

namespace {

String pathTextOf(FPath* path)
{
    String text;
    if (path)
        path->getFullPath(text);
    return text;
}

} // namespace

UPlugFileSys::UPlugFileSys(IPlugFileAccess* access)
    : m_access(access)
{
}

UPlugFileSys::UPlugFileSys(const UPlugFileSys& other)
    : FFileSystem(other)
    , m_access(other.m_access)
{
}

UPlugFileSys::~UPlugFileSys() = default;

int64 UPlugFileSys::plugFileSize(const String& path)
{
    int64 size = 0;
    if (!m_access || m_access->readFile(path.wideText(), nullptr, &size) != kResultOk)
        return -1;
    return size;
}

FStream* UPlugFileSys::openStream(FPath* path, int32 mode, int32*)
{
    if ((mode & ~kReadShared) != 0 || !path)
        return nullptr;
    String text = pathTextOf(path);
    int64 size = plugFileSize(text);
    if (size <= 0 || size > kMaxFileSize)
        return nullptr;
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    if (!stream->setSize(size))
        return nullptr;
    // The plug-in side is told the buffer's size; an answer beyond it is cut.
    int64 written = size;
    if (m_access->readFile(text.wideText(), stream->getData(), &written) != kResultOk)
        return nullptr;
    if (written >= 0 && written < size)
        stream->setSize(written);
    stream->rewind();
    return stream.take();
}

bool UPlugFileSys::closeStream(FStream* stream)
{
    if (!stream || !stream->isTypeOf("FMemoryStream", true))
        return FFileSystem::closeStream(stream);
    OPtr<FStream> released = adoptRef(stream);
    return true;
}

bool UPlugFileSys::exists(FPath*)
{
    return true;
}

int64 UPlugFileSys::getStreamSize(FStream* stream)
{
    if (!stream || !stream->isTypeOf("FMemoryStream", true))
        return FFileSystem::getStreamSize(stream);
    return static_cast<FMemoryStream*>(stream)->getSize();
}

int64 UPlugFileSys::getFileSize(FPath* path)
{
    int64 size = plugFileSize(pathTextOf(path));
    return size > 0 ? size : 0;
}

} // namespace Quillmark
