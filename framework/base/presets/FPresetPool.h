#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/streams/FStream.h"

namespace Quillmark {

class FFilePresetList;
class FNPath;
class FPresetList;

// The one place where preset lists are found by name. Lists kept in memory (kMemory, saved
// together in "RAMPresets.xml", and kOwnFile, each saved in "<ID>.pxml") belong to the pool;
// folder lists (kFolder, one file per preset below a folder) are handed out with a share
// for the caller and forgotten when the last share is given back.
//
// The module's pool is loaded from the "Presets" folder of the application data after the
// preferences were loaded, and saved there when the preferences are saved. A save writes
// each file beside its old version and replaces that only once the new one is complete.
//
// Used on the user-interface thread only; nothing is locked.
class FPresetPool : public CmObject {
    QM_CMOBJECT_CLASS(FPresetPool, CmObject)
public:
    using LoadCallback = void (*)();
    // A stored file of presets larger than this is not read (a line on the debugging output
    // names it); one that is not a regular file is not opened.
    static constexpr int64 kMaxFileBytes = 32 << 20;

    FPresetPool();
    // Clones of the lists in memory; the same folder lists, without shares.
    FPresetPool(const FPresetPool& other);
    ~FPresetPool() override;
    FPresetPool& operator=(const FPresetPool&) = delete;

    // The module's pool.
    static FPresetPool& instance();

    // Mode 0 or 1: the list in memory of that ID (made when missing), which the pool
    // keeps. Other modes: the folder list of that name, with a share for the caller (given
    // back with releaseList); a new one lies in folder's "Presets" (the application
    // data's when folder is null), in a sub-folder of the name.
    FPresetList* getPresetList(const char16* name, int32 mode, FNPath* folder);
    // The list in memory of the ID, of either kind; a new one of the asked kind when none.
    FPresetList* getRAMList(const char16* name, bool ownFile);
    bool hasList(const char16* name, int32 mode) const;
    bool hasRAMList(const char16* name) const;
    // Forgets a folder list without releasing it.
    void removeFileList(FFilePresetList* list);
    // Makes every living pool, made by name or by clone included, forget the list.
    static void removeFileListEverywhere(FFilePresetList& list);
    // Registers a function called after the pool was loaded at start.
    static void addLoadCallback(LoadCallback callback);

    // Writes "RAMPresets.xml" and the own-file lists into folder. An own-file list without
    // items leaves no file. False when a file could not be written; its old version then
    // stays as it was.
    bool save(FNPath& folder);
    // Merges "RAMPresets.xml" and the "*.pxml" files of folder into the pool; true when
    // anything was read.
    bool load(FNPath& folder);
    // The start: fills the application data's "Presets" folder from the module's when it
    // has none, loads it (else the module's), else reads the older binary file, which is
    // deleted once its presets were saved into the data folder. Then the load callbacks
    // run.
    void start(FNPath& dataFolder, FNPath& moduleFolder, FNPath& binaryFile);

    // "Lists": the attribute form of every non-empty list of kind kMemory. Restoring merges the
    // stored lists into the pool's lists of the same IDs.
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    // Merges the older binary form: a container of preset lists.
    bool readFromStream(CmStreamContext& context) override;
    [[nodiscard]] CmObject* clone() const override { return new FPresetPool(*this); }

private:
    FPresetList* findRAMList(const char16* name) const;
    FFilePresetList* findFileList(const char16* name) const;
    // The stored file opened for reading, or null (the file closed again) when it is
    // larger than kMaxFileBytes; the caller closes it through the native file system.
    static OPtr<FStream> openStored(FNPath& file);
    bool loadListFile(FNPath& file);
    bool saveListFile(FNPath& folder, FPresetList& list);
    // Reads the older binary file into the pool; true when it was read whole.
    bool loadBinaryFile(FNPath& file);

    CmLinkedList m_lists;
    CmLinkedList m_fileLists;
};

} // namespace Quillmark
