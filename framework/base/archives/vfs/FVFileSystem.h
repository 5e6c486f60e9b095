#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/files/FFileSystem.h"

namespace Quillmark {

class FNPath;

// A native folder or an archive file seen as a file system of its own. It forwards every
// operation to a delegate file system after translating the paths: its own paths are
// relative to its root ("\" is the root, "\img\a.png" a file below it), the delegate's
// are real ones. A folder is served by the native file system, a file by the archive
// handler (FVfsHandler) registered for its type. A read-only file system refuses every
// operation that changes files.
class FVFileSystem : public FFileSystem {
    QM_CLASS(FVFileSystem, FFileSystem)
public:
    enum Access : uint8 {
        kReadAccess = 1,
        kWriteAccess = 2,
    };

    // Over a native folder, or over a file of a registered archive type; without a
    // delegate (isValid false) for anything else.
    FVFileSystem(FPath* source, bool readOnly);
    // Over delegate, taking over the caller's reference to it; paths pass unchanged.
    FVFileSystem(FFileSystem* delegate, bool readOnly);
    FVFileSystem(const FVFileSystem& other);
    ~FVFileSystem() override;

    [[nodiscard]] CmObject* clone() const override;

    [[nodiscard]] FStream* createStream(FPath* path, int32 mode, int32* error) override;
    [[nodiscard]] FStream* openStream(FPath* path, int32 mode, int32* error) override;
    bool closeStream(FStream* stream) override;
    bool deleteFile(FPath* path) override;
    bool exists(FPath* path) override;
    bool rename(FPath* path, const char16* newName) override;
    bool move(FPath* path, FPath* destination, bool updateSource = false) override;
    [[nodiscard]] FPath* copy(
        FPath* source, FPath* destination, UProgressContext* progress, int32* error) override;
    bool createFolder(FPath* path) override;
    bool setCurrentFolder(FPath* path) override;
    bool getVolumeName(FPath* path, String& name) override;
    bool removeFolder(FPath* path, bool recursive) override;
    bool getFileTime(FPath* path, CmTime& modified, CmTime& created) override;
    int64 getStreamSize(FStream* stream) override;
    int64 getFileSize(FPath* path) override;
    bool makeValidFileName(String& name, char16 replacement, bool trim) override;
    // An iterator whose entries are virtual paths; null when the folder does not exist.
    [[nodiscard]] FFileIterator* newIterator(FPath* folder, int32 flags) override;

    virtual bool isValid() const { return m_delegate != nullptr; }
    virtual void setWriteable(bool writeable);
    // The delegate's path for a path of this file system, with one reference for the
    // caller.
    [[nodiscard]] virtual FPath* toDelegatePath(FPath* path) const;
    // The path of this file system for a delegate path below the root, with one reference
    // for the caller.
    [[nodiscard]] virtual FPath* toVirtualPath(FPath* delegatePath) const;

    FFileSystem* getDelegate() const { return m_delegate; }
    bool isWriteable() const { return m_access & kWriteAccess; }

private:
    // The delegate when it may be asked; with write, only when writing is allowed too.
    FFileSystem* usable(bool write) const;
    // Adds a reference to the object attached to a file stream, so that it outlives the
    // stream's use here.
    static FStream* holdAttachedObject(FStream* stream);

    OPtr<FPath> m_source;
    IPtr<FFileSystem> m_delegate;
    OPtr<FNPath> m_root;
    uint8 m_access;
};

} // namespace Quillmark
