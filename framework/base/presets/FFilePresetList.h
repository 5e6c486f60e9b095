#pragma once

#include "base/core/object/IPtr.h"
#include "base/presets/FPresetList.h"

namespace Quillmark {

class FFileType;
class FNPath;

// A preset list kept in a folder: one XML file per preset, one sub-folder per sub-list.
// The folder is scanned once, on the first operation that needs its presets; a preset's
// object in the list is the path of its file, and getPresetObject reads the stored state
// from that file anew. The sequence is kept sorted: sub-lists first, then the presets by
// name.
//
// A preset file is a tree document whose document element is the list's prefix followed
// by "Preset", holding "Can Modify" and "Preset" (the state). A top-level list's prefix
// comes from its ID; every sub-list, found by the scan or made by newSubList, has its
// parent's prefix, so its files read back under the element they were written with.
//
// Names that users type become file names: names with a path separator, the parent step
// ".." or a control character, and names made only of dots, are refused, so no name leaves
// the list's folder; other characters that file names may not hold are replaced.
//
// Clients share a folder list: retainList takes a share, releaseList gives one back.
class FFilePresetList : public FPresetList {
    QM_CMOBJECT_CLASS(FFilePresetList, FPresetList)
public:
    // Called when a client gives back the last share of a list, before the list goes.
    using LastShareHandler = void (*)(FFilePresetList& list);

    // No folder: nothing to scan.
    FFilePresetList();
    // Takes over the caller's reference to folder. ID and name are the folder's name; the
    // prefix is the given text, or without one the ID with spaces turned into "_".
    explicit FFilePresetList(FNPath* folder, const char8* prefix = nullptr);
    // Also the same folder (with a reference of its own), scan state and prefix.
    FFilePresetList(const FFilePresetList& other);
    ~FFilePresetList() override;

    [[nodiscard]] CmObject* clone() const override;

    // A new reference to the state read from the preset's file, which the caller
    // releases; null when the file does not open or does not hold a preset of this list.
    CmObject* getPresetObject(int32 index) override;
    // Renames the file first; the list changes only when that succeeds.
    bool renamePreset(int32 index, const char16* name) override;
    // Writes object (the caller keeps its reference) into a new file named after the
    // preset; -1 for an empty name, a name whose file exists, or a failed write, which
    // leaves no file behind. index is ignored: the list is sorted. Answers the new
    // preset's index.
    int32 addPreset(CmObject* object, const char16* name, bool canModify, int32 index) override;
    // Deletes the file first; the list changes only when that succeeds.
    bool removePreset(int32 index) override;
    // False: the objects of a folder list are paths, not stored states.
    bool collectObjects(CmContainer* container) override;
    void retainList() override;
    // Tells the last-share handler when the caller holds the last share, then releases.
    void releaseList() override;
    // A folder list for the sub-folder of the name; the folder is made when the first
    // preset goes into it. Null for a name refused as a file name.
    [[nodiscard]] FPresetList* newSubList(const char16* name) override;
    int32 getKind() const override { return kFolder; }

    // The number of presets directly in the list, after scanning the folder.
    virtual int32 getPresetCount();

    // Scans the folder unless it was scanned before. A missing folder lists nothing.
    void loadPresetFolder();
    FNPath* getFolder() const { return m_folder.get(); }
    const String& getPrefix() const { return m_prefix; }

    // "Quillmark Preset File", type code "TEXT", extension "xml".
    static const FFileType& presetFileType();
    // The preset pool installs the handler that makes it forget a list; null removes it.
    static void setLastShareHandler(LastShareHandler handler);

protected:
    void loadItems() override { loadPresetFolder(); }

private:
    // prefix + "Preset".
    String documentElement() const;
    // The path of the preset file of fileName in the folder.
    IPtr<FNPath> presetPath(const String& fileName) const;
    // Writes the preset file of path through a temporary file that takes the name only
    // when complete and when no file of the name exists. False, leaving no file, on any
    // failure.
    bool writePresetFile(FNPath& path, CmObject* object, bool canModify);
    // Sub-lists first in the order they have, then the presets by compare.
    void sortItems();
    int32 indexOfPreset(const FPreset* preset) const;

    IPtr<FNPath> m_folder;
    bool m_loaded = true;
    String m_prefix;
};

} // namespace Quillmark
