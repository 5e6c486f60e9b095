/*
 * Lets a GTree run on a data model made of plain strings. A test fills the public fields of
 * RecordingInformer, hands it to a tree, and then reads back what the tree fetched or reported as
 * changed. The table of children is keyed by text, so two objects with equal text have equal
 * children. walkTitles flattens the resulting tree into one string that a test can compare.
 */
#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/containers/CmContainer.h"
#include "base/objects/text/CmString.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/GTreeIterator.h"
#include "base/objects/tree/ITreeInformer.h"

#include <map>
#include <string>
#include <vector>

namespace Quillmark::Test {

// An informer over data objects that are CmStrings: the title is the text, the children
// come from a table of texts, siblings compare by text. Records what the tree asks.
class RecordingInformer : public ITreeInformer {
public:
    int32 informerFlags() override { return flags; }
    const char16* getTitle(CmObject* object) override
    {
        return static_cast<CmString*>(object)->wideText();
    }
    bool canHaveChildren(CmObject* object, GTreeEntry*) override
    {
        // A text that is mapped to an empty list still counts as able to have children;
        // collectChildren then returns true and adds nothing.
        return children.count(titleOf(object)) > 0;
    }
    bool acceptEntry(GTreeEntry* entry) override
    {
        // The null check must come first, because titleOf dereferences the data object.
        return !entry->getDataObject() || titleOf(entry->getDataObject()) != refused;
    }
    bool collectSubEntries(GTreeEntry*, CmContainer&, int32&) override { return false; }
    bool collectChildren(CmObject* object, CmContainer& objects, int32& hint) override
    {
        auto found = children.find(titleOf(object));
        if (found == children.end())
            return false;
        for (const std::u16string& text : found->second) {
            // The first reference goes to made before the container sees the bare pointer, so the
            // object lives at least as long as its slot in made. Each fetch makes new objects,
            // even for a text that was fetched before.
            auto* object = new CmString(text.c_str());
            made.push_back(adoptRef(object));
            objects.add(object);
        }
        // Reached only when the text is in the table, so a failed lookup leaves both the hint and
        // the counter as they were.
        hint = fetchHint;
        ++fetches;
        return true;
    }
    int32 countChildren(CmObject*, bool) override { return -1; }
    bool insertObjects(CmContainer&, GTreeEntry*) override { return allowChanges; }
    bool removeObjects(CmContainer&, CmObject*) override { return allowChanges; }
    bool moveObjects(CmContainer&, CmObject*, CmObject*) override { return allowChanges; }
    bool canInsert(CmObject*, CmObject*) override { return allowChanges; }
    bool canRemove(CmObject*, bool) override { return allowChanges; }
    int32 compare(GTreeEntry* first, GTreeEntry* second) override
    {
        // Compares code units, not letters of a language: "B" (0x42) sorts before "a" (0x61). Both
        // entries need a data object here.
        return titleOf(first->getDataObject()).compare(titleOf(second->getDataObject()));
    }
    void entryChanged(CmObject* entryOrObject, bool, bool) override { changed.push_back(entryOrObject); }
    bool collectSelectedObjects(CmContainer&, int32) override { return false; }

    static std::u16string titleOf(CmObject* object) { return static_cast<CmString*>(object)->wideText(); }

    int32 flags = 0;
    int32 fetchHint = 0;
    int32 fetches = 0;
    // One switch for the five insert, remove and move hooks. They only answer; the table of
    // children stays as the test filled it.
    bool allowChanges = true;
    std::u16string refused;
    std::map<std::u16string, std::vector<std::u16string>> children;
    // Bare pointers without a reference, good for comparing identity.
    std::vector<CmObject*> changed;
    // The data model: the objects handed to the tree.
    std::vector<OPtr<CmString>> made;
};

// The titles of a walk, as "a b c"; "-" for an entry without title.
inline std::string walkTitles(GTree& tree, int32 flags)
{
    std::string titles;
    for (GTreeIterator it(tree, flags); !it.done(); it.next()) {
        const char16* text = tree.getTitle(it.current());
        // Only a null title becomes "-"; an empty one stays empty.
        String title(text ? text : u"-");
        title.toMultiByte();
        titles += (titles.empty() ? "" : " ") + std::string(title.narrowText());
    }
    return titles;
}

} // namespace Quillmark::Test
