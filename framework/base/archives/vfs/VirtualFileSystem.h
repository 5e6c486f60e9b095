#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/files/FRemovableFileSystem.h"

namespace Quillmark {

class IByteStream;
class IPluginFileSystem;

// The inside of a container file, served by a host plug-in of category
// "VirtualFileSystem", as a volume of the framework. What it may do is what the plug-in
// says it can: read, write (only when writing was allowed), list. Every stream it hands
// out keeps it counted as in use.
class VirtualFileSystem : public FRemovableFileSystem {
public:
    enum Capability : int32 {
        kCanRead = 1,
        kCanWrite = 2,
        kCanIterate = 4,
    };

    // References all three; the capabilities come from the instance's file-system
    // provider, none when it has none.
    VirtualFileSystem(IPluginFileSystem* fileSystem, FUnknown* instance, FStream* container, bool writeAllowed);
    ~VirtualFileSystem() override;

    [[nodiscard]] FStream* createStream(FPath* path, int32 mode, int32* error) override;
    [[nodiscard]] FStream* openStream(FPath* path, int32 mode, int32* error) override;
    // Drops the caller's reference. True.
    bool closeStream(FStream* stream) override;
    bool deleteFile(FPath* path) override;
    bool exists(FPath* path) override;
    bool rename(FPath* path, const char16* newName) override;
    bool move(FPath* path, FPath* destination, bool updateSource = false) override;
    // Copies are not made here: null.
    [[nodiscard]] FPath* copy(FPath* source, FPath* destination, UProgressContext* progress, int32* error) override;
    bool createFolder(FPath* path) override;
    // The size, 0 when the plug-in does not know it, -1 without kCanRead.
    int64 getFileSize(FPath* path) override;
    // -1.
    int64 getStreamSize(FStream* stream) override;
    bool isVirtual(FPath* path) override;
    // The remaining operations are not served: false.
    bool getFileTime(FPath* path, CmTime& modified, CmTime& created) override;
    bool makeValidFileName(String& name, char16 replacement, bool trim) override;
    [[nodiscard]] FFileIterator* newIterator(FPath* folder, int32 flags) override;
    // -1.
    int32 countFiles(FPath* folder, bool countFolders, bool recursive, int64* totalSize) override;
    // Ends the plug-in instance.
    void eject() override;

    int32 getCapabilities() const { return m_capabilities; }

private:
    bool can(int32 capability) const { return (m_capabilities & capability) != 0; }
    // The plug-in's stream as a proxy that keeps this file system counted.
    FStream* wrap(tresult result, IByteStream* stream);

    // Declared so that the file system goes first, then its container, then the instance.
    IPtr<FUnknown> m_instance;
    IPtr<FStream> m_container;
    IPtr<IPluginFileSystem> m_fileSystem;
    int32 m_capabilities = 0;
};

} // namespace Quillmark
