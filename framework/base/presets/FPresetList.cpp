/*
 * Keeps presets and sub-lists mixed in one owned sequence, while callers number each kind on its
 * own. positionOf translates such an index into a place, and the lookups and insertItem build on
 * it. Public operations by index call loadItems first where a derived list may fill itself late.
 * The attribute form takes in sub-lists and fixed presets; the binary form holds only the
 * modifiable presets directly in the list. The sequence takes over a reference with each item and
 * releases it on removal.
 */
#include "base/presets/FPresetList.h"

#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/text/CmString.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/streams/StringStreamForm.h"
#include "base/presets/FPreset.h"

namespace Quillmark {

QM_REGISTER_CLASS(FPresetList, &CmObject::metaClassRecord);

namespace {

// Objects of the class are written under the alias.
MetaClass presetListAliasRecord(FPresetList::metaClassRecord, "PPresetList");

// The item as a preset; null for lists and bare items.
FPreset* asPreset(CmObject* item)
{
    return item && item->isTypeOf("FPreset", true) ? static_cast<FPreset*>(item) : nullptr;
}

// With both flags set each item matches. The cast is unchecked, so nothing but preset items may
// enter the sequence; addPresetItem keeps others out when reading.
bool isOfKind(const CmObject* object, bool presets, bool lists)
{
    auto* item = static_cast<const FPresetItem*>(object);
    return item->isList() ? lists : presets;
}

} // namespace

FPresetList::FPresetList()
{
    m_items.setOwnership(CmContainer::kOwned);
}

// The ID starts as a copy of the name, which the base class has already set by then.
FPresetList::FPresetList(const char16* name)
    : FPresetItem(name)
    , m_id(m_name)
{
    m_items.setOwnership(CmContainer::kOwned);
}

FPresetList::FPresetList(const FPresetList& other)
    : FPresetItem(other)
    , m_id(other.m_id)
    , m_items(other.m_items)
{
}

FPresetList::~FPresetList() = default;

CmObject* FPresetList::clone() const
{
    return new FPresetList(*this);
}

// Attribute form

bool FPresetList::storeAttributes(FAttributes& attributes)
{
    attributes.setString("ID", m_id, true);
    attributes.setString("Name", m_name, true);
    // Stays false for an empty list, although the ID and name are set by then.
    bool stored = false;
    for (int32 i = 0; i < m_items.count(); ++i) {
        // A clone goes in, so later changes to the list's item do not reach the attributes.
        if (attributes.appendToObjectList("Items", itemAt(i)->clone(), true))
            stored = true;
    }
    return stored;
}

bool FPresetList::restoreAttributes(FAttributes& attributes)
{
    // Emptied before anything is read, so a restore that fails for want of an ID leaves no items.
    removeAllItems();
    String id;
    if (!attributes.getString("ID", id))
        return false;
    m_id.assign(id);
    String name;
    m_name.assign(attributes.getString("Name", name) ? name : id);

    attributes.rewindList("Items");
    int32 count = attributes.getListCount("Items");
    // addPresetItem drops null and objects of other classes, so the list may end up with fewer
    // items than the count.
    for (int32 i = 0; i < count; ++i)
        addPresetItem(attributes.nextFromObjectList("Items", nullptr));
    if (!m_items.isEmpty())
        return true;

    // The older form: presets and sub-lists in sub-tree lists of their own.
    restoreEntries<FPreset>(attributes, "Presets");
    restoreEntries<FPresetList>(attributes, "SubLists");
    return true;
}

// Binary form

bool FPresetList::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream || !CmString::writeStringToStream(m_id, context))
        return false;
    // The count precedes the objects in the stream, so this loop must use the same test as the
    // writing loop. Three presets, one of them fixed, and a sub-list give 2.
    int32 count = 0;
    // Here i is an index among presets, not a place. Beyond the last preset getPreset gives null,
    // so running up to the item count does no harm.
    for (int32 i = 0; i < m_items.count(); ++i) {
        FPreset* preset = getPreset(i);
        if (preset && preset->canModify())
            ++count;
    }
    bool written = stream->writeInt16(CmContainer::kOwned) && stream->writeInt32(count);
    for (int32 i = 0; written && i < m_items.count(); ++i) {
        FPreset* preset = getPreset(i);
        if (preset && preset->canModify())
            written = context.writeObject(preset, true);
    }
    return written && context.checkError() == 0;
}

bool FPresetList::readFromStream(CmStreamContext& context)
{
    removeAllItems();
    FStream* stream = context.stream();
    if (!stream || !readStringFromStreamer(m_id, context))
        return false;
    // The binary form carries no name, so the ID serves as both.
    m_name.assign(m_id);
    int16 mode = 0;
    int32 count = 0;
    if (!stream->readInt16(mode) || !stream->readInt32(count) || count < 0)
        return false;
    for (int32 i = 0; i < count; ++i) {
        CmObject* object = context.readObject("CmObject", true);
        // Ends the read as failed; the items read so far stay in the list.
        if (!object)
            return false;
        addPresetItem(object);
    }
    return context.checkError() == 0;
}

// Presets by index

int32 FPresetList::countPresets(bool recursive)
{
    return countItems(true, false, recursive);
}

// The text belongs to the preset, so a caller who needs it beyond a rename or removal must copy
// it.
const char16* FPresetList::getPresetName(int32 index)
{
    loadItems();
    FPreset* preset = getPreset(index);
    return preset ? preset->getName().wideText() : nullptr;
}

// Adds no reference, whereas the folder list's override hands out a new one that the caller
// releases.
CmObject* FPresetList::getPresetObject(int32 index)
{
    loadItems();
    FPreset* preset = getPreset(index);
    return preset ? preset->getObject() : nullptr;
}

bool FPresetList::renamePreset(int32 index, const char16* name)
{
    loadItems();
    FPreset* preset = getPreset(index);
    if (!preset || !preset->canModify())
        return false;
    preset->setName(name);
    return true;
}

bool FPresetList::canModifyPreset(int32 index)
{
    loadItems();
    FPreset* preset = getPreset(index);
    return preset && preset->canModify();
}

bool FPresetList::isPresetNameChanged(int32 index)
{
    loadItems();
    FPreset* preset = getPreset(index);
    return preset && preset->isNameChanged();
}

void FPresetList::clearPresetNameChanged(int32 index)
{
    loadItems();
    if (FPreset* preset = getPreset(index))
        preset->clearNameChanged();
}

// Takes over the caller's reference to object through the preset.
int32 FPresetList::addPreset(CmObject* object, const char16* name, bool canModify, int32 index)
{
    auto* preset = new FPreset(object, name);
    preset->setCanModify(canModify);
    int32 count = countPresets(false);
    // With 3 presets, index -1 or 3 appends and answers 3, while index 1 puts the preset before
    // the second one. The count was taken before the add, so it is the new preset's index.
    if (index < 0 || index >= count) {
        m_items.add(preset);
        return count;
    }
    insertItem(index, preset, true, false);
    return index;
}

bool FPresetList::removePreset(int32 index)
{
    loadItems();
    FPreset* preset = getPreset(index);
    return preset && preset->canModify() && m_items.remove(preset);
}

bool FPresetList::removeFixedPresets()
{
    bool removed = false;
    // Runs backwards because a removal shifts the items behind it; here i is a place in the
    // sequence.
    for (int32 i = m_items.count() - 1; i >= 0; --i) {
        FPreset* preset = asPreset(itemAt(i));
        // removeAt stands first in the condition, so it still runs when an earlier removal has set
        // the result.
        if (preset && !preset->canModify())
            removed = m_items.removeAt(i) || removed;
    }
    return removed;
}

bool FPresetList::collectObjects(CmContainer* container)
{
    for (int32 i = 0; container && i < m_items.count(); ++i) {
        FPreset* preset = asPreset(itemAt(i));
        CmObject* object = preset ? preset->getObject() : nullptr;
        if (!object)
            continue;
        // An owning container releases what it holds and so needs a reference of its own; another
        // one only borrows the object.
        if (container->getOwnership() == CmContainer::kOwned)
            object->addRef();
        container->add(object);
    }
    return true;
}

// Sub-lists

int32 FPresetList::countSubLists()
{
    loadItems();
    return countItems(false, true, false);
}

FPresetItem* FPresetList::getSubList(int32 index)
{
    loadItems();
    return getItem(index, false, true);
}

FPresetList* FPresetList::findSubList(const char16* name)
{
    loadItems();
    if (!name)
        return nullptr;
    ConstString text(name);
    for (int32 i = 0; i < m_items.count(); ++i) {
        FPresetItem* item = itemAt(i);
        // The first match wins, as newSubList does not check for a name already in use.
        if (item->isList() && item->getName().compare(text, ConstString::kCaseSensitive) == 0)
            return item->getList();
    }
    return nullptr;
}

FPresetList* FPresetList::newSubList(const char16* name)
{
    loadItems();
    auto* list = new FPresetList(name);
    // The list keeps the reference, so the returned pointer is borrowed.
    m_items.add(list);
    return list;
}

// The sequence

FPresetItem* FPresetList::itemAt(int32 position) const
{
    return static_cast<FPresetItem*>(m_items.at(position));
}

// For preset A, list L, preset B, preset index 1 gives place 2 and list index 0 gives place 1. The
// index is lowered only at items of the wanted kind, because the test before it stops the
// expression at others.
int32 FPresetList::positionOf(int32 index, bool presets, bool lists) const
{
    if (index < 0)
        return -1;
    for (int32 i = 0; i < m_items.count(); ++i) {
        if (isOfKind(m_items.at(i), presets, lists) && index-- == 0)
            return i;
    }
    return -1;
}

FPreset* FPresetList::getPreset(int32 index) const
{
    return asPreset(getItem(index, true, false));
}

FPresetItem* FPresetList::getItem(int32 index, bool presets, bool lists) const
{
    // Relies on the container answering null for the place -1 of an index not found.
    return itemAt(positionOf(index, presets, lists));
}

// Counts what is in memory and loads nothing. A sub-list can count itself and also add its
// contents: a list L that holds a list M gives 2 in a recursive count of lists.
int32 FPresetList::countItems(bool presets, bool lists, bool recursive) const
{
    int32 count = 0;
    for (int32 i = 0; i < m_items.count(); ++i) {
        FPresetItem* item = itemAt(i);
        if (isOfKind(item, presets, lists))
            ++count;
        if (recursive && item->isList())
            count += item->getList()->countItems(presets, lists, true);
    }
    return count;
}

// With both kinds wanted, index is already a place; otherwise it is translated, and an index not
// found means the end. The reference to item is taken over even on failure, so the caller must not
// use item after false.
bool FPresetList::insertItem(int32 index, FPresetItem* item, bool presets, bool lists)
{
    if (!item)
        return false;
    int32 position = index;
    if (!presets || !lists) {
        position = positionOf(index, presets, lists);
        if (position < 0)
            position = m_items.count();
    }
    if (m_items.insertAt(position, item))
        return true;
    item->release();
    return false;
}

void FPresetList::removeItems(bool presets, bool lists)
{
    for (int32 i = m_items.count() - 1; i >= 0; --i) {
        if (isOfKind(m_items.at(i), presets, lists))
            m_items.removeAt(i);
    }
}

bool FPresetList::removeItem(FPresetItem* item, bool recursive)
{
    if (!item)
        return false;
    if (m_items.remove(item))
        return true;
    // Sub-lists are searched in depth only when the item is not directly here, and the first one
    // to remove it ends the search.
    for (int32 i = 0; recursive && i < m_items.count(); ++i) {
        FPresetItem* sub = itemAt(i);
        if (sub->isList() && sub->getList()->removeItem(item, true))
            return true;
    }
    return false;
}

int32 FPresetList::countItemsOfKind(const FPresetItem* item) const
{
    if (!item)
        return 0;
    return countItems(!item->isList(), item->isList(), false);
}

// Takes over the reference in every case: the item is kept or the object released.
void FPresetList::addPresetItem(CmObject* object)
{
    if (object && object->isTypeOf("FPresetItem", true))
        m_items.add(object);
    else if (object)
        object->release();
}

template<class Item>
void FPresetList::restoreEntries(FAttributes& attributes, const char8* name)
{
    // Counts on restoreContainer moving to the next entry with each call. Two entries make three
    // items, the last of which is released when nothing is left to fill it.
    for (;;) {
        auto* item = new Item;
        if (!attributes.restoreContainer(name, *item)) {
            item->release();
            return;
        }
        m_items.add(item);
    }
}

void FPresetList::removeAllItems()
{
    m_items.removeAll();
}

void FPresetList::mergeList(FPresetList& other)
{
    // Merging a list with itself would append to the sequence being walked and then empty it.
    if (&other == this)
        return;
    for (int32 i = 0; i < other.m_items.count(); ++i) {
        FPresetItem* item = other.itemAt(i);
        FPresetList* target = nullptr;
        if (item->isList()) {
            for (int32 j = 0; !target && j < m_items.count(); ++j) {
                FPresetItem* mine = itemAt(j);
                // Matches the name here against the ID there, with case; the first such sub-list
                // takes the contents, and without one the item moves over whole.
                if (mine->isList() && mine->getName().compare(item->getList()->getID(), ConstString::kCaseSensitive) == 0)
                    target = mine->getList();
            }
        }
        if (target) {
            target->mergeList(*item->getList());
            continue;
        }
        // The item needs a second reference, because emptying the other list below releases the
        // first.
        item->addRef();
        m_items.add(item);
    }
    // The other list ends empty; sub-lists merged into a target have already passed on their
    // contents.
    other.removeAllItems();
}

} // namespace Quillmark
