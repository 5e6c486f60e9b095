#include "base/objects/files/FStoredFiles.h"

#include "base/core/string/CodePage.h"
#include "base/core/string/String.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/FPath.h"
#include "base/objects/streams/FFileStream.h"
#include "platform/files/FileSystem.h"
#include "platform/system/Assert.h"
#include "platform/system/DebugOutput.h"

#include <mutex>
#include <set>

namespace Quillmark {

namespace {

std::mutex& recordLock()
{
    static std::mutex lock;
    return lock;
}

// The native paths whose read was refused.
std::set<std::string>& refusedFiles()
{
    static std::set<std::string> files;
    return files;
}

// The native path that a stream of the native file system was opened for; empty for any
// other stream.
std::string nativeTextOf(FStream& stream)
{
    std::string text;
    if (!stream.isTypeOf("FFileStream", true))
        return text;
    FObject* attached = static_cast<FFileStream&>(stream).getAttachedObject();
    if (attached && attached->isTypeOf("FNPath", true))
        static_cast<FNPath*>(attached)->getNativePath(text);
    return text;
}

// The path as a line names it: the native one where the stream has it.
std::string shownText(FStream& stream, const FPath& path)
{
    std::string text = nativeTextOf(stream);
    if (!text.empty())
        return text;
    String full;
    path.getFullPath(full);
    full.toMultiByte(kCodePageUtf8);
    return full.narrowText() ? full.narrowText() : "";
}

} // namespace

OPtr<FStream> FStoredFiles::openBounded(FFileSystem& source, FPath& path, int64 maxBytes, const char8* consequence,
    int32 mode)
{
    QM_ASSERT(!(mode & FFileSystem::kWrite), "a bounded open only reads");
    OPtr<FStream> stream = adoptRef(source.openStream(&path, mode, nullptr));
    if (!stream)
        return nullptr;
    const std::string native = nativeTextOf(*stream);
    if (source.getStreamSize(stream) <= maxBytes) {
        if (!native.empty())
            accept(native);
        return stream;
    }
    const std::string line = shownText(*stream, path) + " is larger than " + std::to_string(maxBytes)
        + " bytes: " + consequence + "\n";
    source.closeStream(stream.take());
    if (!native.empty())
        refuse(native);
    platform::debugOutput(line.c_str());
    return nullptr;
}

void FStoredFiles::refuse(const std::string& text)
{
    std::lock_guard<std::mutex> guard(recordLock());
    refusedFiles().insert(text);
}

void FStoredFiles::accept(const std::string& text)
{
    std::lock_guard<std::mutex> guard(recordLock());
    refusedFiles().erase(text);
}

bool FStoredFiles::mayReplace(const FNPath& target)
{
    std::string text;
    target.getNativePath(text);
    {
        std::lock_guard<std::mutex> guard(recordLock());
        auto found = refusedFiles().find(text);
        if (found == refusedFiles().end())
            return true;
        platform::FileStatus status;
        if (platform::fileStatus(text.c_str(), status).failed()) {
            refusedFiles().erase(found);
            return true;
        }
    }
    platform::debugOutput((text + " was refused when it was read: it is not written over\n").c_str());
    return false;
}

} // namespace Quillmark
