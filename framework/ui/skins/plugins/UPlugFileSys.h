#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/files/FFileSystem.h"

namespace Quillmark {

class FMemoryStream;
class IPlugFileAccess;

// The files of a plug-in as a file system, so that a skin the plug-in brings reads its
// bitmaps from the plug-in side. Files are read whole into memory streams; every path is
// taken to exist, the reads tell. Every other operation keeps the base behaviour.
class UPlugFileSys : public FFileSystem {
    QM_CLASS(UPlugFileSys, FFileSystem)
public:
    // The largest file read from the plug-in side.
    static constexpr int64 kMaxFileSize = 64 * 1024 * 1024;

    explicit UPlugFileSys(IPlugFileAccess* access);
    UPlugFileSys(const UPlugFileSys& other);
    UPlugFileSys& operator=(const UPlugFileSys&) = delete;
    ~UPlugFileSys() override;

    [[nodiscard]] CmObject* clone() const override { return new UPlugFileSys(*this); }

    // Reading only (FFileSystem::kRead, kShareRead): the whole file in a memory stream;
    // null for other modes, a missing, empty or too large file, or a failed read.
    [[nodiscard]] FStream* openStream(FPath* path, int32 mode, int32* error) override;
    // Releases a memory stream this file system handed out.
    bool closeStream(FStream* stream) override;
    bool exists(FPath* path) override;
    int64 getStreamSize(FStream* stream) override;
    // The plug-in side's size of the file; 0 when it gives none.
    int64 getFileSize(FPath* path) override;

private:
    // The plug-in side's size of the file at path, or -1.
    int64 plugFileSize(const String& path);

    IPtr<IPlugFileAccess> m_access;
};

} // namespace Quillmark
