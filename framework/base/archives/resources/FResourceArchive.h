#pragma once

#include "base/core/object/IPtr.h"
#include "base/archives/files/FFileArchive.h"

namespace Quillmark {

class FCompressionEngine;
class FFileType;
class FMemoryStream;
class FResourceEntry;
class FUID;
class IArchiveListener;

// The archive that carries a module's skins and bitmaps: one file, or one block of module
// resources, holding a tree of entries stored as they are or deflated, followed by a
// directory and a trailer.
//
//   header     "Quillmark Resource File" CR LF
//   data       each file's bytes, or one zlib stream for a compressed file
//   directory  the entries depth first; each folder followed by its children and a
//              closing ".." entry (see FResourceEntry for a record)
//   trailer    [32 hex digits of the engine's class id, versions 2 and 3], directory
//              length, entry count, trailer size (16 or 48), magic "QRFF", "QRF2" or
//              "QRF3"; all little-endian uint32
//
// Reading trusts nothing in the file: the trailer, the directory and every entry's data
// must lie inside the file, or open fails. The same class writes archives: create, add a
// folder's files, save directory and trailer, or rebuild into a fresh file.
class FResourceArchive : public FFileArchive {
    QM_CLASS(FResourceArchive, FFileArchive)
public:
    // Flags of create, addFolder and rebuild.
    enum Flags : int32 {
        kRecursive = 1,
        kCompress = 2,
        kSkipEmptyFolders = 4,
    };
    static constexpr const char8* kHeader = "Quillmark Resource File\r\n";
    static constexpr int32 kHeaderSize = 25;
    // A compressed entry that unpacks to more than this is not read (a line on the
    // debugging output names it); the readers of an entry's kind bound it further.
    static constexpr int64 kMaxEntryBytes = 256 << 20;

    // An archive of the file path, opened and written through the native file system.
    explicit FResourceArchive(FPath* path);
    // An archive over stream (for example module resources), which it keeps a reference to.
    explicit FResourceArchive(FStream* stream);
    ~FResourceArchive() override;

    // Compressed entries are read through a decompressing stream; the rest as by the base.
    [[nodiscard]] FStream* openStream(FPath* path, int32 mode, int32* error) override;
    // The unpacked size for a decompressing entry stream.
    int64 getStreamSize(FStream* stream) override;
    // Reads header, trailer and directory; false, with the archive closed, when the file is
    // no archive, is damaged or needs an engine that is not there.
    bool open() override;
    bool close() override;
    [[nodiscard]] FFileArchiveNode* newNode(bool folder) override;
    // Writes a new archive of the folder's files with the default engine when flags ask
    // for compression.
    bool addFolder(FNPath* folder, int16 flags, UProgressContext* progress, bool* cancel) override;
    // Rewrites the archive in place, compressed when it has an engine.
    bool rebuild() override;

    // Starts a new archive file at the path (an archive over a stream cannot), with the
    // engine of engineId (or the default one) when flags has kCompress.
    virtual bool create(int32 flags, const FUID* engineId);
    virtual void setListener(IArchiveListener* listener) { m_listener = listener; }
    // The engine of the component with the class id, or the first compression engine when
    // engineId is null. True when the archive has an engine afterwards.
    virtual bool setCompressionEngine(const FUID* engineId);
    // Writes directory and trailer at the archive stream's position.
    virtual bool save();

    // Creates the archive over the folder's files (flags: kRecursive, kCompress,
    // kSkipEmptyFolders) and saves it. cancel, when given, stops the work when set.
    bool addFolder(FNPath* folder, int32 flags, const FUID* engineId, UProgressContext* progress,
        bool* cancel);
    // Writes the archive anew, into destination or, without one, into a file beside it
    // that then replaces it in one step; kCompress compresses with the archive's engine
    // (the default one when it has none). The archive is open again afterwards.
    bool rebuild(int32 flags, FNPath* destination, UProgressContext* progress);
    // Copies or compresses the rest of source into target and records where the entry's
    // data lies. False when a piece was not taken or progress was cancelled.
    bool writeEntryData(FStream* source, FStream* target, FResourceEntry* entry,
        UProgressContext* progress);

    // Replaces the data of the entry at entryPath in the archive file archivePath by the
    // contents of file, in place: the data behind the entry moves by the change in size and
    // directory and trailer are written anew. False when the archive, the entry or the file
    // does not open, or a write fails.
    static bool replaceEntryData(FNPath* archivePath, FPath* entryPath, FNPath* file);

    FCompressionEngine* getCompressionEngine() const { return m_engine.get(); }
    void setUtf8Names(bool utf8Names) { m_utf8Names = utf8Names; }
    bool getUtf8Names() const { return m_utf8Names; }

    // The archive file type: "Quillmark Resource File", "QRFF", extension "qrf".
    static const FFileType& fileType();
    // Makes magic (as read from a file, little-endian) an archive of version.
    static void registerArchiveVersion(uint32 magic, int16 version, bool enabled);
    // Versions above 3 are written in place of the one the engine asks for.
    static void setArchiveVersion(int16 version);
    // 1, 2 or 3 for the built-in magics, a registered version, else 0.
    static int32 versionOfMagic(uint32 magic);
    static uint32 magicOfVersion(int32 version);

private:
    // Reads the trailer and the directory of the open stream; false when anything in them
    // lies outside the file.
    bool readArchive();
    bool writeDirectory(FFileArchiveNode& root);
    bool addFolderContents(FResourceEntry& folder, FNPath& path, int32 flags,
        UProgressContext* progress, bool& cancel, int64& done, bool& result);
    bool copyEntries(FResourceArchive& target, FFileArchiveNode& folder, UProgressContext* progress,
        int64& step);
    FStream* openCompressedEntry(FResourceEntry& entry);
    // Says on the debugging output that the entry unpacks to more than kMaxEntryBytes.
    void refuseEntry(const FResourceEntry& entry) const;
    // Puts replacement's bytes in place of the entry's old data (oldStored bytes at offset)
    // in the read-write archive stream, then writes directory and trailer.
    bool replaceData(FResourceEntry& entry, int64 offset, int64 oldStored, FMemoryStream& replacement);

    IPtr<FCompressionEngine> m_engine;
    IArchiveListener* m_listener = nullptr;
    bool m_utf8Names = true;
};

} // namespace Quillmark
