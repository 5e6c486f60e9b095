#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/files/FFileSystem.h"

#include <atomic>

namespace Quillmark {

class FConsole;
class FFileArchiveNode;
class GTree;
class FNPath;
class FPath;

// A file system over one archive: a single stream holding the data of many named entries,
// described by a tree of nodes. Reading an entry gives a window stream on the archive.
// Changes never touch the archive stream: created, rewritten, deleted and renamed entries,
// and native files attached as an entry's content, live in the tree and in native files of
// the archive's cache folder until a derived archive writes a new archive. The base knows
// no storage format: a derived archive supplies the node class (newNode) and reads its
// format in open.
class FFileArchive : public FFileSystem {
    QM_CLASS(FFileArchive, FFileSystem)
public:
    // An archive file larger than this is not opened (a line on the debugging output names
    // it).
    static constexpr int64 kMaxArchiveBytes = int64(1) << 30;

    enum Flags : int32 {
        // The cache folder is named after the archive path and kept after the archive goes,
        // so that a later run finds its cache files again.
        kPersistentCache = 1,
        // Each entry stream reads through a descriptor of its own.
        kPrivateHandles = 2,
        // The archive file is read through a buffered stream.
        kBufferedReading = 4,
    };

    // An archive of the file path (cloned); closed until open.
    explicit FFileArchive(FPath* path);
    // An archive over stream, which it keeps a reference to and never closes.
    explicit FFileArchive(FStream* stream);
    FFileArchive(const FFileArchive&) = delete;
    ~FFileArchive() override;

    [[nodiscard]] FStream* createStream(FPath* path, int32 mode, int32* error) override;
    [[nodiscard]] FStream* openStream(FPath* path, int32 mode, int32* error) override;
    bool closeStream(FStream* stream) override;
    bool deleteFile(FPath* path) override;
    bool exists(FPath* path) override;
    bool rename(FPath* path, const char16* newName) override;
    bool getFileTime(FPath* path, CmTime& modified, CmTime& created) override;
    int64 getStreamSize(FStream* stream) override;
    int64 getFileSize(FPath* path) override;
    [[nodiscard]] FFileIterator* newIterator(FPath* folder, int32 flags) override;

    // Imports a native folder; a derived archive does, the base answers false.
    virtual bool addFolder(FNPath* folder, int16 flags, UProgressContext* progress, bool* cancel);
    // Opens the archive stream of a path archive, of at most kMaxArchiveBytes; a stream
    // archive answers whether it has its stream.
    virtual bool open();
    // Writes a new archive; a derived archive does, the base answers false.
    virtual bool rebuild();
    // Closes the stream of a path archive and drops the tree. True.
    virtual bool close();
    virtual bool isOpen() const { return m_stream != nullptr; }
    // Lays the native folder beside the archive, named after it without extension, over the
    // entries: each file below it replaces the entry of the same relative path (added, with
    // addMissing, when there is none). False when there is no such folder.
    virtual bool applyOverlayFolder(bool addMissing);
    // Copies the entry to a file of its name in the native folder destination; false,
    // writing nothing, when a symbolic link has that name there.
    virtual bool extractFile(FPath* entry, FPath* destination, UProgressContext* progress);
    // Copies the entry folder, as a folder of its name, with everything below it into the
    // native folder destination; the root's content goes into destination itself. Below
    // destination no symbolic link is followed: the extraction stops, false, at one.
    virtual bool extractFolder(FPath* entry, FPath* destination, UProgressContext* progress);
    // Makes the native file the entry's content (the entry is added when missing).
    virtual bool setEntryFile(FPath* entry, FNPath* file);
    // A new node of the derived archive's class; null here.
    [[nodiscard]] virtual FFileArchiveNode* newNode(bool folder);
    // A window stream on the entry's data.
    [[nodiscard]] virtual FStream* openEntryStream(FFileArchiveNode* node);

    bool extractAll(FPath* destination, UProgressContext* progress);
    // The archive path's name; empty for a stream archive.
    void getArchiveName(String& name) const;
    FFileArchiveNode* findTopFolder(const ConstString& name) const;
    // One line per node: folders as <name>, files with their size and offset.
    void dump(FConsole& console) const;

    // The node of path, looked up ignoring letter case; null when there is none.
    FFileArchiveNode* findNode(FPath* path) const;
    // Adds the folders of path that are missing and, for a file path, a new file node.
    FFileArchiveNode* addEntry(FPath* path);
    FFileArchiveNode* getRoot() const { return m_root; }
    // The tree model over the root node (kept sorted), made on first request; it goes
    // with the root.
    GTree* getTree();
    FPath* getArchivePath() const { return m_path; }
    FStream* getArchiveStream() const { return m_stream; }
    int32 getFlags() const { return m_flags; }
    void setFlags(int32 flags) { m_flags = flags; }

    // The native folder that holds the cache files; made on first use, null when it cannot
    // be.
    FNPath* getCacheFolder();
    // The native file that holds the content of the entry at path: the node's content file,
    // else the entry's path inside the cache folder. One reference for the caller; null when
    // the path would be too long.
    [[nodiscard]] FNPath* getCacheFile(FPath* path, FFileArchiveNode* node);

    int32 retainSubStream() { return ++m_subStreams; }
    int32 releaseSubStream() { return --m_subStreams; }
    int32 openSubStreamCount() const { return m_subStreams; }

    // Whether archives may show alerts about their errors; on at start.
    static void setShowErrors(bool show);
    static bool getShowErrors();

protected:
    // Drops the tree and its model.
    void releaseRoot();
    // Takes over the caller's reference to the stream the archive works on; with a path it
    // is closed as the archive's own file.
    void setArchiveStream(FStream* stream);
    // Takes over the caller's reference to root, dropping the old tree.
    void setRoot(FFileArchiveNode* root);

private:
    // Opens the cache file of node, which holds the entry's content.
    FStream* openCacheFile(FPath* path, FFileArchiveNode* node, int32 mode, int32* error);
    // Copies the entry's data into its cache file and opens that for writing.
    FStream* openForWriting(FPath* path, FFileArchiveNode* node, int32 mode, int32* error);
    bool extractNode(FFileArchiveNode& folder, FNPath& destination, UProgressContext* progress,
        const bool& cancel);
    // Makes every file below folder the content of the entry of its path after the first
    // prefixLength characters.
    void overlayFolder(FPath& folder, int32 prefixLength, bool addMissing);
    void dumpNode(const FFileArchiveNode& node, FConsole& console, int32 depth) const;

    OPtr<FPath> m_path;
    IPtr<FStream> m_stream;
    OPtr<FFileArchiveNode> m_root;
    OPtr<GTree> m_tree;
    OPtr<FNPath> m_cacheFolder;
    int32 m_flags;
    std::atomic<int32> m_subStreams { 0 };
};

} // namespace Quillmark
