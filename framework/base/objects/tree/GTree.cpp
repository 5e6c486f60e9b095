/*
 * Keeps a tree of entries in step with the objects behind them. An optional informer supplies
 * titles, children and order for entries that carry a data object; entries without one go by their
 * own names and flags. Children are fetched from the informer on demand and marked as fetched, so
 * expanding, opening and path searches go through fetchChildren. Removals and moves of objects are
 * put to the informer first, and its refusal leaves the entries where they are. Searches and
 * indexes walk the tree with GTreeIterator. Saving leaves out a root whose children were fetched,
 * unless a tree flag asks for it.
 */
#include "base/objects/tree/GTree.h"

#include "base/core/object/OPtr.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/object/CmObjectFilter.h"
#include "base/objects/tree/GTreeIterator.h"
#include "base/objects/tree/ITreeInformer.h"

#include <algorithm>
#include <vector>

namespace Quillmark {

MetaClass GTree::metaClassRecord { "GTree",
    []() -> FUnknown* { return static_cast<FObject*>(new GTree); }, nullptr,
    &CmObject::metaClassRecord, 0, 2 };

namespace {

// The entries of a container that are tree entries, in order.
std::vector<GTreeEntry*> entriesOf(CmContainer& entries)
{
    std::vector<GTreeEntry*> found;
    for (auto it = entries.newIterator(); !it->done();) {
        CmObject* item = it->next();
        if (item && item->isTypeOf("GTreeEntry", true))
            found.push_back(static_cast<GTreeEntry*>(item));
    }
    return found;
}

// Compares a terminated text with the first rightLength units of another. A left text that ends
// early differs from right at its terminator, so the loop stops there. The last test rejects a
// longer left: "Roots" against "Root" with length 4 matches four units, but left[4] is "s".
bool textsEqual(const char16* left, const char16* right, int32 rightLength)
{
    int32 i = 0;
    for (; i < rightLength; ++i) {
        if (left[i] != right[i])
            return false;
    }
    return left[i] == 0;
}

} // namespace

GTree::GTree(const char16* name, CmObject* data, uint32 flags)
    : m_flags(flags)
{
    setRoot(new GTreeEntry(this, name, nullptr, data));
}

// The copy points to the same root entry and informer as other; the entries themselves are not
// cloned.
GTree::GTree(const GTree& other)
    : CmObject(other)
    , m_flags(other.m_flags)
    , m_nextId(other.m_nextId)
    , m_root(other.m_root)
    , m_informer(other.m_informer)
{
}

GTree::~GTree() = default;

void GTree::setModified(bool modified)
{
    m_flags = modified ? (m_flags | kTreeModified) : (m_flags & ~kTreeModified);
}

// Takes over the caller's reference to root, so a newly made entry is passed in without a release
// afterwards. Null is accepted and leaves the tree without a root.
void GTree::setRoot(GTreeEntry* root)
{
    m_root = adoptRef(root);
    if (root)
        root->setParent(this);
    rowsChanged();
}

const char16* GTree::getTitle(GTreeEntry* entry) const
{
    // An entry with a data object is titled by the informer alone: its own name is not a fallback,
    // and without an informer the title is null. Callers must be ready for null.
    if (!entry)
        return nullptr;
    if (!entry->getDataObject())
        return entry->getName();
    return m_informer ? m_informer->getTitle(entry->getDataObject()) : nullptr;
}

bool GTree::hasChildren(GTreeEntry* entry, bool foldersOnly)
{
    if (!entry)
        return false;
    // Children already present settle the question. Otherwise the informer is asked for a count,
    // which spares the fetch; a negative count means it gives no answer, and only then are the
    // children fetched.
    if (!entry->hasChildEntries()) {
        if (m_informer && entry->getDataObject()) {
            int32 count = m_informer->countChildren(entry->getDataObject(), foldersOnly);
            if (count >= 0)
                return count != 0;
        }
        if (!fetchChildren(entry))
            return false;
    }
    // The fetch above also succeeds when it finds nothing, so the entry is asked again here.
    if (!foldersOnly)
        return entry->hasChildEntries();
    for (GTreeEntry* child = entry->getFirstChild(); child; child = child->nextSibling()) {
        if (child->hasFlag(GTreeEntry::kEntryMayHaveChildren))
            return true;
    }
    return false;
}

// True means that the children have been fetched, now or earlier, even if there were none. False
// covers an entry that cannot be fetched and also one that already has child entries, so callers
// that care about children test hasChildEntries as well.
bool GTree::fetchChildren(GTreeEntry* entry)
{
    if (!m_informer || !entry || !entry->hasFlag(GTreeEntry::kEntryMayHaveChildren)
        || !entry->getDataObject() || entry->hasChildEntries())
        return false;
    // A fetched entry without children ends here, so the informer is not asked again each time an
    // empty folder is opened.
    if (entry->hasFlag(GTreeEntry::kEntryFetched))
        return true;
    OPtr<CmLinkedList> objects = adoptRef(new CmLinkedList);
    int32 hint = 0;
    // The informer is first asked by entry and, if it declines, by data object. Either call may
    // set the hint bits that steer the sorting below.
    if (!m_informer->collectSubEntries(entry, *objects, hint)
        && !m_informer->collectChildren(entry->getDataObject(), *objects, hint))
        return false;
    entry->setFlag(GTreeEntry::kEntryFetched, true);
    bool sorted = (m_flags & kTreeSorted) != 0;
    // The hint reverses the tree's own setting: a sorted tree leaves these children unsorted, and
    // an unsorted tree sorts them.
    if (hint & ITreeInformer::kHintInvertSort)
        sorted = !sorted;
    bool keepOrder = (hint & ITreeInformer::kHintKeepOrder) != 0;
    // The children go in unsorted and are sorted once: inserting each at its sorted place
    // would compare quadratically many pairs.
    entry->setFlag(GTreeEntry::kEntrySorted, false);
    for (auto it = objects->newIterator(); !it->done();) {
        GTreeEntry* child = entry->addChild(this, nullptr, it->next(), -1);
        // Passes the sorting on to the child, for the time when its own children are fetched or
        // added. With kHintKeepOrder the children keep the informer's order and are not marked.
        if (child && sorted && !keepOrder)
            child->setFlag(GTreeEntry::kEntrySorted, true);
    }
    // Set only after all children are in, and before the single sort. With kHintKeepOrder the mark
    // is still set, but the sort is left out.
    entry->setFlag(GTreeEntry::kEntrySorted, sorted);
    if (sorted && !keepOrder)
        entry->sortChildren(this);
    return true;
}

void GTree::fetchAll()
{
    // Each entry's children are fetched before the iterator steps on, so that the walk can go down
    // into them.
    for (GTreeIterator it(*this, GTreeIterator::kIterDescend); !it.done(); it.next())
        fetchChildren(it.current());
}

bool GTree::setExpanded(GTreeEntry* entry, bool expand)
{
    if (!entry)
        return false;
    // Expanding needs children: they are fetched if none are there, and an entry that still has
    // none is refused and keeps its flag. Collapsing has no such condition.
    if (expand && !entry->hasChildEntries()) {
        fetchChildren(entry);
        if (!entry->hasChildEntries())
            return false;
    }
    // The row caches are reset only when the state really changes, so repeating a call costs
    // nothing there.
    if (entry->hasFlag(GTreeEntry::kEntryExpanded) != expand)
        entry->resetRowCaches();
    entry->setFlag(GTreeEntry::kEntryExpanded, expand);
    return true;
}

bool GTree::expandAll(bool expand)
{
    for (GTreeIterator it(*this, GTreeIterator::kIterDescend); !it.done(); it.next()) {
        GTreeEntry* entry = it.current();
        if (!expand) {
            // Collapsing passes over the root, so its direct children stay on view if it was
            // expanded.
            if (entry != m_root && entry->hasFlag(GTreeEntry::kEntryExpanded)) {
                entry->resetRowCaches();
                entry->setFlag(GTreeEntry::kEntryExpanded, false);
            }
            continue;
        }
        // Fetching during the walk brings in new entries that are expanded in their turn, so
        // expanding can load the whole tree from the informer.
        if (!entry->hasChildEntries())
            fetchChildren(entry);
        if (entry->hasChildEntries() && !entry->hasFlag(GTreeEntry::kEntryExpanded)) {
            entry->resetRowCaches();
            entry->setFlag(GTreeEntry::kEntryExpanded, true);
        }
    }
    return true;
}

bool GTree::setOpen(GTreeEntry* entry, bool open)
{
    if (!entry)
        return false;
    // The result of the fetch is ignored: unlike setExpanded, this marks an entry as open even
    // when it has no children.
    if (open)
        fetchChildren(entry);
    entry->setFlag(GTreeEntry::kEntryOpen, open);
    return true;
}

bool GTree::refreshEntry(GTreeEntry* entry)
{
    if (!entry)
        return false;
    if (!entry->hasFlag(GTreeEntry::kEntryMayHaveChildren))
        return true;
    // The old children go first, because fetchChildren refuses an entry that still has child
    // entries.
    entry->dropChildren();
    if (!entry->hasFlag(GTreeEntry::kEntryExpanded)) {
        fetchChildren(entry);
        return true;
    }
    // The flag is cleared before the fetch and set again only if children came back, so an entry
    // that has become empty does not stay expanded.
    entry->setFlag(GTreeEntry::kEntryExpanded, false);
    fetchChildren(entry);
    if (entry->hasChildEntries())
        entry->setFlag(GTreeEntry::kEntryExpanded, true);
    if (entry->hasFlag(GTreeEntry::kEntrySorted))
        entry->sortChildren(this);
    return true;
}

GTreeEntry* GTree::addChild(GTreeEntry* parent, CmObject* data, const char16* name, int32 index)
{
    return parent ? parent->addChild(this, name, data, index) : nullptr;
}

GTreeEntry* GTree::addChild(GTreeEntry* parent, const char16* name, int32 index)
{
    return addChild(parent, nullptr, name, index);
}

bool GTree::addObjects(GTreeEntry* parent, CmContainer& objects)
{
    // The informer must accept the objects before any entry is made for them; if it refuses, the
    // tree is unchanged.
    if (!m_informer || !parent || !parent->getDataObject() || objects.isEmpty()
        || !m_informer->insertObjects(objects, parent))
        return false;
    for (auto it = objects.newIterator(); !it->done();)
        parent->addChild(this, nullptr, it->next(), -1);
    return true;
}

bool GTree::insertChild(GTreeEntry* parent, GTreeEntry* entry, int32 index)
{
    if (!parent || !entry)
        return false;
    CmObject* data = entry->getDataObject();
    // The flag is only ever cleared here, never set: an entry that could not have children before
    // does not gain that ability from its new parent.
    if (m_informer && data && !m_informer->canHaveChildren(data, parent))
        entry->setFlag(GTreeEntry::kEntryMayHaveChildren, false);
    return parent->insertChild(this, entry, index);
}

bool GTree::removeEntry(GTreeEntry* entry)
{
    GTreeEntry* parent = entry ? entry->getParentEntry() : nullptr;
    if (!parent || entry == m_root)
        return false;
    // With data on both sides the informer decides, and a refusal keeps the entry. Otherwise the
    // change belongs to the tree alone, which is then marked as modified.
    if (m_informer && parent->getDataObject() && entry->getDataObject()) {
        OPtr<CmLinkedList> objects = adoptRef(new CmLinkedList);
        objects->add(entry->getDataObject());
        if (!m_informer->removeObjects(*objects, parent->getDataObject()))
            return false;
    } else {
        setModified(true);
    }
    return parent->removeChild(entry);
}

bool GTree::removeEntries(CmContainer& entries)
{
    std::vector<GTreeEntry*> found = entriesOf(entries);
    if (found.empty())
        return false;
    GTreeEntry* parent = found.front()->getParentEntry();
    OPtr<CmLinkedList> objects = adoptRef(new CmLinkedList);
    // The whole list is checked before anything is removed. The entries must share one parent and
    // must not include the root; a single misfit refuses the call with the tree unchanged.
    for (GTreeEntry* entry : found) {
        if (entry == m_root || !parent || entry->getParentEntry() != parent)
            return false;
        if (entry->getDataObject())
            objects->add(entry->getDataObject());
    }
    if (m_informer && parent->getDataObject()) {
        // The informer gets all objects in one call, so it accepts or refuses the group as a
        // whole. Entries without a data object are not in that list but are removed below with the
        // others.
        if (!m_informer->removeObjects(*objects, parent->getDataObject()))
            return false;
    } else {
        setModified(true);
    }
    for (GTreeEntry* entry : found)
        parent->removeChild(entry);
    return true;
}

bool GTree::removeObject(CmObject* object)
{
    // Finds the entry by isEqual, so an equal but different object will do; removeEntryOfObject
    // insists on the very same object.
    GTreeEntry* entry = findEntry(object);
    return entry && removeEntry(entry);
}

bool GTree::removeEntryOfObject(CmObject* object)
{
    GTreeEntry* entry = findEntryOfObject(object);
    return entry && removeEntry(entry);
}

void GTree::clear()
{
    // Only the children go; the root entry and its data object stay.
    if (m_root)
        m_root->dropChildren();
    setModified(true);
}

// Moves one entry between parents without asking the informer. If the target refuses it, the entry
// goes back to its old parent at index -1, not at its former index, and the result is false.
bool GTree::moveHeldEntry(GTreeEntry* entry, GTreeEntry* parent, GTreeEntry* target)
{
    // Keeps the entry alive between leaving one parent and joining the other, when no parent holds
    // it. If the removal fails, the reference is given back at once.
    entry->addRef();
    if (!parent->removeChild(entry)) {
        entry->release();
        return false;
    }
    if (target->insertChild(this, entry, -1))
        return true;
    parent->insertChild(this, entry, -1);
    return false;
}

bool GTree::moveEntry(GTreeEntry* entry, GTreeEntry* target)
{
    GTreeEntry* parent = entry ? entry->getParentEntry() : nullptr;
    if (!parent || !target)
        return false;
    if (m_informer && entry->getDataObject() && parent->getDataObject() && target->getDataObject()) {
        // The target's children must be fetched before the entry joins them: afterwards the target
        // has a child entry, and fetchChildren would refuse to load the rest.
        if (target->hasFlag(GTreeEntry::kEntryMayHaveChildren)
            && !target->hasFlag(GTreeEntry::kEntryFetched))
            fetchChildren(target);
        OPtr<CmLinkedList> objects = adoptRef(new CmLinkedList);
        objects->add(entry->getDataObject());
        if (!m_informer->moveObjects(*objects, parent->getDataObject(), target->getDataObject()))
            return false;
    }
    if (!moveHeldEntry(entry, parent, target))
        return false;
    setModified(true);
    return true;
}

bool GTree::moveEntries(CmContainer& entries, GTreeEntry* target)
{
    std::vector<GTreeEntry*> found = entriesOf(entries);
    if (found.empty() || !target)
        return false;
    GTreeEntry* parent = found.front()->getParentEntry();
    OPtr<CmLinkedList> objects = adoptRef(new CmLinkedList);
    // Everything is checked before the first change. The entries must share one parent, and none
    // may be the target or lie above it, since that would put a branch inside itself.
    for (GTreeEntry* entry : found) {
        if (!parent || entry->getParentEntry() != parent || entry == target
            || entry->hasDescendant(target, true))
            return false;
        if (entry->getDataObject())
            objects->add(entry->getDataObject());
    }
    if (m_informer && parent->getDataObject() && target->getDataObject()) {
        if (target->hasFlag(GTreeEntry::kEntryMayHaveChildren)
            && !target->hasFlag(GTreeEntry::kEntryFetched))
            fetchChildren(target);
        if (!m_informer->moveObjects(*objects, parent->getDataObject(), target->getDataObject()))
            return false;
        // In such a tree the entries are left alone here; the informer has moved the data and the
        // tree is only marked as modified.
        if (m_flags & kTreeFollowsData) {
            setModified(true);
            return true;
        }
        // With both sides fetched, the informer is told which entries changed instead of the
        // entries being moved here. If one side lies inside the other, only the outer one is
        // reported: for a target below parent, that is parent.
        if (parent->hasFlag(GTreeEntry::kEntryFetched) && target->hasFlag(GTreeEntry::kEntryFetched)) {
            if (!parent->hasDescendant(target, true))
                m_informer->entryChanged(target, true, false);
            if (!target->hasDescendant(parent, true))
                m_informer->entryChanged(parent, true, false);
            return true;
        }
    }
    for (GTreeEntry* entry : found)
        moveHeldEntry(entry, parent, target);
    setModified(true);
    return true;
}

GTreeEntry* GTree::resetRoot(CmObject* data)
{
    // The id count restarts before the new root is built, since the root is constructed with this
    // tree.
    m_nextId = 0;
    setRoot(new GTreeEntry(this, nullptr, nullptr, data));
    setModified(true);
    return m_root;
}

void GTree::takeOver(GTree& other)
{
    if (&other == this)
        return;
    // Root, id count and flags come from other, which is left without a root. The informer is not
    // taken along: the fetch below asks this tree's own.
    m_root = other.m_root;
    other.m_root = nullptr;
    m_nextId = other.m_nextId;
    m_flags = other.m_flags;
    if (m_root) {
        // The root must point to its new tree before anything is fetched through it.
        m_root->setParent(this);
        if (m_root->hasChildEntries() || fetchChildren(m_root)) {
            if (m_root->hasChildEntries() && !m_root->hasFlag(GTreeEntry::kEntryExpanded)) {
                m_root->resetRowCaches();
                m_root->setFlag(GTreeEntry::kEntryExpanded, true);
            }
        }
    }
    deferUpdate(1);
}

bool GTree::canRemove(GTreeEntry* entry, bool deep)
{
    if (!entry || entry == m_root || !entry->hasFlag(GTreeEntry::kEntryEditable))
        return false;
    if (!m_informer)
        return true;
    if (entry->getDataObject() && !m_informer->canRemove(entry->getDataObject(), deep))
        return false;
    // Every child entry present must be removable too, at all depths, so one entry that is not
    // editable blocks the whole branch. Children not yet fetched are not looked at here; the
    // informer's answer has to cover them.
    for (GTreeEntry* child = entry->getFirstChild(); child; child = child->nextSibling()) {
        if (!canRemove(child, true))
            return false;
    }
    return true;
}

bool GTree::canCopy(GTreeEntry* entry, GTreeEntry* target)
{
    // The root has no parent entry and is therefore refused, as is copying an entry into itself.
    if (!entry || !entry->getParentEntry() || !target || target == entry)
        return false;
    if (!entry->hasFlag(GTreeEntry::kEntryEditable)
        || !target->hasFlag(GTreeEntry::kEntryAcceptsChildren))
        return false;
    if (!m_informer)
        return true;
    // An entry without a data object stands in for its object, so the informer may be handed a
    // GTreeEntry here.
    CmObject* object = entry->getDataObject() ? entry->getDataObject() : entry;
    CmObject* into = target->getDataObject() ? target->getDataObject() : target;
    return m_informer->canInsert(object, into);
}

bool GTree::canMove(GTreeEntry* entry, GTreeEntry* target)
{
    // Builds on canCopy and further refuses the present parent, where the move would change
    // nothing, and any target below the entry itself.
    if (!canCopy(entry, target) || target == entry->getParentEntry())
        return false;
    if (m_informer && (m_informer->informerFlags() & ITreeInformer::kNoDragMove))
        return false;
    return !entry->hasDescendant(target, true);
}

bool GTree::canAccept(GTreeEntry* target, CmObject* object)
{
    if (!target || !target->hasFlag(GTreeEntry::kEntryAcceptsChildren))
        return false;
    if (!m_informer)
        return true;
    return m_informer->canInsert(object, target->getDataObject() ? target->getDataObject() : target);
}

int32 GTree::compareEntries(GTreeEntry* first, GTreeEntry* second) const
{
    GTreeEntry* parent = first->getParentEntry();
    // The sign of the parent's sort key gives the direction. With key -2, an order of -1 is
    // returned as 1.
    bool descending = parent && parent->getSortKey() < 0;
    if (first->getDataObject() && second->getDataObject() && m_informer) {
        int32 order = m_informer->compare(first, second);
        return descending ? -order : order;
    }
    // These two rules ignore the direction: a folder compares as greater than a non-folder, and an
    // editable entry as greater than one that is not, under ascending and descending keys alike.
    // Only the order by name is reversed.
    if (first->isFolder() != second->isFolder())
        return first->isFolder() ? 1 : -1;
    bool firstEditable = first->hasFlag(GTreeEntry::kEntryEditable);
    if (firstEditable != second->hasFlag(GTreeEntry::kEntryEditable))
        return firstEditable ? 1 : -1;
    int32 order = first->name().compare(second->name(), ConstString::kCaseSensitive);
    return descending ? -order : order;
}

void GTree::sortAll()
{
    if (!m_root)
        return;
    // The root's key is given to all entries in a first pass, before anything is sorted, because
    // compareEntries takes the direction from the parent's key.
    int16 key = m_root->getSortKey();
    for (GTreeIterator it(*this, GTreeIterator::kIterDescend); !it.done(); it.next()) {
        if (it.current() != m_root)
            it.current()->setSortKey(key);
    }
    for (GTreeIterator it(*this, GTreeIterator::kIterDescend); !it.done(); it.next())
        it.current()->sortChildren(this);
}

// Returns the first entry, in the iterator's order for flags, that passes test. The search value
// travels in what as an untyped pointer, so each caller's test must cast it back to the type
// passed in.
GTreeEntry* GTree::findFirst(int32 flags, bool (*test)(GTreeEntry*, const void*), const void* what)
{
    for (GTreeIterator it(*this, flags); !it.done(); it.next()) {
        if (test(it.current(), what))
            return it.current();
    }
    return nullptr;
}

GTreeEntry* GTree::findEntry(const CmObject* object)
{
    return findFirst(
        GTreeIterator::kIterDescend, [](GTreeEntry* entry, const void* what) {
            CmObject* data = entry->getDataObject();
            return data && data->isEqual(static_cast<const CmObject*>(what));
        },
        object);
}

GTreeEntry* GTree::findEntryOfObject(const CmObject* object)
{
    return findFirst(
        GTreeIterator::kIterDescend, [](GTreeEntry* entry, const void* what) {
            // Compares addresses. The check for a data object keeps a null search from matching
            // the entries that have none.
            return entry->getDataObject() && entry->getDataObject() == what;
        },
        object);
}

GTreeEntry* GTree::findParentOfObject(const CmObject* object)
{
    GTreeEntry* entry = findEntry(object);
    return entry ? entry->getParentEntry() : nullptr;
}

GTreeEntry* GTree::findEntryById(uint32 id)
{
    return findFirst(
        GTreeIterator::kIterDescend, [](GTreeEntry* entry, const void* what) {
            return entry->getId() == *static_cast<const uint32*>(what);
        },
        &id);
}

bool GTree::containsObject(const CmObject* object)
{
    // kIterDataOnly limits the walk to entries with a data object, which is why the test can use
    // it without a null check.
    return findFirst(
               GTreeIterator::kIterDataOnly | GTreeIterator::kIterDescend,
               [](GTreeEntry* entry, const void* what) {
                   return entry->getDataObject()->isEqual(static_cast<const CmObject*>(what));
               },
               object)
        != nullptr;
}

bool GTree::collectEntries(CmObjectFilter& query, CmContainer& entries)
{
    bool added = false;
    for (GTreeIterator it(*this, GTreeIterator::kIterDescend); !it.done(); it.next()) {
        if (query.matches(it.current()) && entries.add(it.current()))
            added = true;
    }
    return added;
}

bool GTree::collectSelectedEntries(CmContainer& entries)
{
    // The selection is known to the informer, not to the tree, so without an informer the result
    // is false.
    return m_informer && m_informer->collectSelectedObjects(entries, 0);
}

// The index counts the entries that the iterator visits under flags. It fits entryAtIndex only
// when the same flags are used and the tree has not changed in between.
int32 GTree::indexOfEntry(const GTreeEntry* entry, int32 flags)
{
    int32 index = 0;
    for (GTreeIterator it(*this, flags); !it.done(); it.next(), ++index) {
        if (it.current() == entry)
            return index;
    }
    return -1;
}

int32 GTree::countEntries(int32 flags)
{
    int32 count = 0;
    for (GTreeIterator it(*this, flags); !it.done(); it.next())
        ++count;
    return count;
}

GTreeEntry* GTree::entryAtIndex(int32 index, int32 flags)
{
    if (index < 0)
        return nullptr;
    for (GTreeIterator it(*this, flags); !it.done(); it.next(), --index) {
        if (index == 0)
            return it.current();
    }
    return nullptr;
}

CmObject* GTree::objectAtIndex(int32 index, int32 flags)
{
    GTreeEntry* entry = entryAtIndex(index, flags);
    return entry ? entry->getDataObject() : nullptr;
}

int32 GTree::indexOfObject(const CmObject* object, int32 flags)
{
    int32 index = 0;
    for (GTreeIterator it(*this, flags); !it.done(); it.next(), ++index) {
        // Entries without a data object still count towards the index, which keeps it in line with
        // objectAtIndex under the same flags.
        if (it.current()->getDataObject() && it.current()->getDataObject() == object)
            return index;
    }
    return -1;
}

// Joins the titles from the root, or from just below top, down to entry. For B in A in Root with
// "/", the path is "Root/A/B", or "A/B" when top is Root. If entry is top, the path is empty and
// the result true. A missing title gives false and leaves path incomplete.
bool GTree::getPath(GTreeEntry* entry, String& path, char16 separator, GTreeEntry* top) const
{
    if (!entry)
        return false;
    std::vector<GTreeEntry*> chain;
    for (GTreeEntry* step = entry; step && step != top; step = step->getParentEntry())
        chain.push_back(step);
    path.assign(u"");
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const char16* title = getTitle(*it);
        if (!title)
            return false;
        if (it != chain.rbegin())
            path.append(separator);
        path.append(title);
    }
    return true;
}

// Resolves one title per call and recurses for the rest. "Root/A" is cut at length 4, leaving "A"
// to be looked up below the root. Without start, the first title must be the root's; with start,
// it names one of its children. A closing separator, as in "Root/", leaves an empty rest and gives
// null.
GTreeEntry* GTree::findEntryByPath(const char16* path, char16 separator, GTreeEntry* start,
    bool noFetch)
{
    if (!path || !path[0])
        return nullptr;
    int32 length = 0;
    while (path[length] && path[length] != separator)
        ++length;
    const char16* rest = path[length] ? path + length + 1 : nullptr;
    if (!start) {
        const char16* title = getTitle(m_root);
        if (!title || !textsEqual(title, path, length))
            return nullptr;
        return rest ? findEntryByPath(rest, separator, m_root, noFetch) : m_root.get();
    }
    if (!noFetch)
        fetchChildren(start);
    // The first child with a matching title decides: if the rest of the path fails below it, later
    // siblings of the same title are not tried.
    for (GTreeIterator it(*this, start, GTreeIterator::kIterOneLevel); !it.done(); it.next()) {
        const char16* title = getTitle(it.current());
        if (title && textsEqual(title, path, length))
            return rest ? findEntryByPath(rest, separator, it.current(), noFetch) : it.current();
    }
    return nullptr;
}

void GTree::invalidateRowCaches()
{
    for (GTreeIterator it(*this, GTreeIterator::kIterDataOnly | GTreeIterator::kIterDescend);
         !it.done(); it.next())
        it.current()->resetRowCaches();
}

void GTree::dropFetchedChildren()
{
    for (GTreeIterator it(*this, GTreeIterator::kIterDescend); !it.done(); it.next()) {
        GTreeEntry* entry = it.current();
        entry->setRowCache(-1);
        if (!entry->hasFlag(GTreeEntry::kEntryFetched))
            continue;
        entry->dropChildren();
        entry->setFlag(GTreeEntry::kEntryExpanded, false);
    }
}

bool GTree::storesRoot() const
{
    // Fetched children can be had again from the informer, so such a root is saved only when
    // kTreeStoresFetched is set.
    return m_root
        && (!m_root->hasFlag(GTreeEntry::kEntryFetched) || (m_flags & kTreeStoresFetched));
}

// After loading, the count is set to the highest id in use, because new numbers are made by adding
// one first: with ids 3 and 7 it becomes 7.
void GTree::updateNextId()
{
    m_nextId = 0;
    for (GTreeIterator it(*this, GTreeIterator::kIterDescend); !it.done(); it.next())
        m_nextId = std::max<int32>(m_nextId, static_cast<int32>(it.current()->getId()));
}

bool GTree::writeToStream(CmStreamContext& context)
{
    // Cleared before the flags are written, so that the stored flags do not carry the modified
    // mark.
    setModified(false);
    FStream* stream = context.stream();
    return stream && context.writeObject(storesRoot() ? m_root.get() : nullptr)
        && stream->writeInt32u(m_flags) && context.checkError() == 0;
}

bool GTree::readFromStream(CmStreamContext& context)
{
    int32 version = context.version();
    FStream* stream = context.stream();
    if (!stream)
        return false;
    m_root = nullptr;
    CmObject* root = context.readObject("GTreeEntry");
    bool ok = context.checkError() == 0;
    // Data of version 0 has no flags after the root; the tree then keeps the flags it has.
    if (ok && version >= 1) {
        uint32 flags = 0;
        ok = stream->readInt32u(flags);
        if (ok)
            m_flags = flags;
    }
    // A root written as null (its children were fetched) comes back as an empty root.
    setRoot(root ? static_cast<GTreeEntry*>(root) : new GTreeEntry(this, nullptr, nullptr, nullptr));
    setModified(false);
    updateNextId();
    return ok;
}

bool GTree::storeAttributes(FAttributes& attributes)
{
    setModified(false);
    if (storesRoot()) {
        m_root->addRef();
        attributes.setObject("Root", m_root, true);
    }
    attributes.setInt64("Flags", m_flags);
    return true;
}

bool GTree::restoreAttributes(FAttributes& attributes)
{
    CmObject* root = attributes.getObject("Root", "GTreeEntry");
    // Without a stored root the tree is left as it was, flags included; readFromStream puts in an
    // empty root instead.
    if (!root)
        return false;
    setRoot(static_cast<GTreeEntry*>(root));
    uint32 flags = m_flags;
    attributes.getUInt32("Flags", flags);
    m_flags = flags;
    setModified(false);
    updateNextId();
    return true;
}

// Numbers the entries below the root afresh from 1; the root's own id is not touched. With keep,
// the root's direct children retain their ids and only deeper entries get new ones.
bool GTree::renumberIds(bool keep)
{
    m_nextId = 0;
    if (m_root)
        renumberChildren(m_root, keep);
    return true;
}

void GTree::renumberChildren(GTreeEntry* parent, bool keep)
{
    // All siblings are dealt with before any of their children. With keep, this finds the highest
    // retained id first, so that deeper numbers cannot collide: after children 4 and 9, the first
    // grandchild gets 10.
    for (GTreeEntry* child = parent->getFirstChild(); child; child = child->nextSibling()) {
        if (keep)
            m_nextId = std::max<int32>(m_nextId, static_cast<int32>(child->getId()));
        else
            child->setId(static_cast<uint32>(++m_nextId));
    }
    for (GTreeEntry* child = parent->getFirstChild(); child; child = child->nextSibling())
        renumberChildren(child, false);
}

} // namespace Quillmark
