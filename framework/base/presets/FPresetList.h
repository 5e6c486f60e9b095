#pragma once

#include "base/objects/containers/CmArray.h"
#include "base/presets/FPresetItem.h"

namespace Quillmark {

class CmContainer;
class FPreset;

// A list of presets and sub-lists, kept in memory; the preset pool finds lists by their
// ID. Presets and sub-lists share one sequence, holding one reference per item, but every
// index argument counts one kind only: preset index i is the i-th item that is no list,
// sub-list index i the i-th item that is a list. Out-of-range indices give null, false,
// -1 or nothing.
//
// The list is used on the thread that runs the user interface; nothing is locked.
// Objects of the class are written under "PPresetList"; both names create it.
class FPresetList : public FPresetItem {
    QM_CMOBJECT_CLASS(FPresetList, FPresetItem)
public:
    // Where a list's presets live; see getKind.
    enum Kind : int32 { kMemory = 0,
        kOwnFile = 1,
        kFolder = 2 };

    FPresetList();
    // ID and name are both the text.
    explicit FPresetList(const char16* name);
    // ID and name, and a clone of every item.
    FPresetList(const FPresetList& other);
    FPresetList& operator=(const FPresetList&) = delete;
    ~FPresetList() override;

    bool isList() const override { return true; }
    FPresetList* getList() override { return this; }
    [[nodiscard]] CmObject* clone() const override;

    // "ID", "Name" and a clone of every item in the owning object list "Items". True only
    // when at least one item was stored: an empty list is left out of the trees that
    // store it as an object.
    bool storeAttributes(FAttributes& attributes) override;
    // Replaces the items by those of the tree; false without "ID". A tree without "Items"
    // may hold the older form: presets in the sub-tree list "Presets" and sub-lists in
    // "SubLists".
    bool restoreAttributes(FAttributes& attributes) override;
    // The ID and a container of the modifiable presets; sub-lists and fixed presets are
    // not written. Reading gives a list named by its ID. False when the stream recorded an
    // error.
    bool writeToStream(CmStreamContext& context) override;
    bool readFromStream(CmStreamContext& context) override;

    const String& getID() const { return m_id; }

    // Presets directly in the list; with recursive, also those of all sub-lists.
    virtual int32 countPresets(bool recursive);
    virtual const char16* getPresetName(int32 index);
    // The stored state of the preset; no reference added here. A folder list answers a
    // freshly read object that the caller releases.
    virtual CmObject* getPresetObject(int32 index);
    // False for a fixed preset.
    virtual bool renamePreset(int32 index, const char16* name);
    virtual bool canModifyPreset(int32 index);
    virtual bool isPresetNameChanged(int32 index);
    virtual void clearPresetNameChanged(int32 index);
    // A new preset of object (the list takes over the caller's reference) before preset
    // index, or at the end when index is -1 or not below the number of presets. Answers
    // the new preset's index.
    virtual int32 addPreset(CmObject* object, const char16* name, bool canModify, int32 index);
    // Removes and releases a modifiable preset.
    virtual bool removePreset(int32 index);
    // Removes the fixed presets directly in the list; true when at least one went.
    virtual bool removeFixedPresets();
    // Adds the object of every preset directly in the list, in order, to container (with
    // a reference for a container that owns its items). True.
    virtual bool collectObjects(CmContainer* container);
    // A client takes or gives back a share of the list; lists in memory belong to the
    // pool, so nothing happens here.
    virtual void retainList() { }
    virtual void releaseList() { }
    virtual int32 countSubLists();
    virtual FPresetItem* getSubList(int32 index);
    // The first sub-list named exactly name.
    virtual FPresetList* findSubList(const char16* name);
    // Appends a new list in memory with ID and name set to name; the list holds its only
    // reference.
    [[nodiscard]] virtual FPresetList* newSubList(const char16* name);
    virtual int32 getKind() const { return kMemory; }

    // The index-th preset, or null.
    FPreset* getPreset(int32 index) const;
    // With both kinds, the index-th item of the sequence; with one, the index-th of that
    // kind; null with neither.
    FPresetItem* getItem(int32 index, bool presets, bool lists) const;
    // Items of the chosen kinds; with recursive, sub-lists add theirs at every depth.
    int32 countItems(bool presets, bool lists, bool recursive) const;
    // Takes over the caller's reference to item (released when it does not go in). With
    // both kinds, at sequence position index; otherwise before the index-th item of the
    // chosen kind, or at the end when there is none.
    bool insertItem(int32 index, FPresetItem* item, bool presets, bool lists);
    void removeItems(bool presets, bool lists);
    // Removes and releases that very item; with recursive, also from the sub-lists.
    bool removeItem(FPresetItem* item, bool recursive);
    // The number of items that are lists when item is one, else of presets.
    int32 countItemsOfKind(const FPresetItem* item) const;
    void removeAllItems();
    // Moves the items of other here: a sub-list whose ID names a sub-list here is merged
    // into that one, everything else is appended. other is left empty.
    void mergeList(FPresetList& other);

protected:
    // Brings the items up to date before the operations that read or change presets and
    // sub-lists by index; the lists in memory are always up to date.
    virtual void loadItems() { }
    // The sequence position of the index-th item of the chosen kinds, or -1.
    int32 positionOf(int32 index, bool presets, bool lists) const;
    FPresetItem* itemAt(int32 position) const;

    FString m_id;
    CmArray m_items { 0, 10 };

private:
    // Appends object, whose reference the caller hands over, when it is a preset item;
    // releases anything else.
    void addPresetItem(CmObject* object);
    // Appends a new Item restored from each entry of the sub-tree list name, up to the
    // first entry that does not restore.
    template<class Item>
    void restoreEntries(FAttributes& attributes, const char8* name);
};

} // namespace Quillmark
