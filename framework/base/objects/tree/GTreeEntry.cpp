#include "base/objects/tree/GTreeEntry.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/streams/StringStreamForm.h"
#include "base/objects/text/CmString.h"
#include "base/objects/tree/GTree.h"
#include "base/objects/tree/ITreeInformer.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace Quillmark {

MetaClass GTreeEntry::metaClassRecord { "GTreeEntry",
    []() -> FUnknown* { return static_cast<FObject*>(new GTreeEntry); }, nullptr,
    &CmIDLink::metaClassRecord, 0, 3 };

GTreeEntry::GTreeEntry() = default;

GTreeEntry::GTreeEntry(GTree* tree, const char16* name, GTreeEntry* parent, CmObject* data)
    : m_data(data)
    , m_parent(parent ? static_cast<CmObject*>(parent) : tree)
    , m_name(name ? name : u"")
{
    uint32 treeFlags = tree ? tree->getFlags() : 0;
    setFlag(kEntrySorted, treeFlags & GTree::kTreeSorted);
    setFlag(kEntryObservesData, treeFlags & GTree::kTreeFollowsData);
    setFlag(kEntryStoresFetched, treeFlags & GTree::kTreeStoresFetched);
    if (!data)
        return;
    if (treeFlags & GTree::kTreeSharesData)
        m_dataReference = data;
    else if (treeFlags & GTree::kTreeTakesOverData)
        m_dataReference = adoptRef(data);
    setFlag(kEntryOwnsData, m_dataReference != nullptr);
    if (hasFlag(kEntryObservesData))
        UpdateHandler::instance()->addDependent(static_cast<FObject*>(data), this);
}

GTreeEntry::GTreeEntry(const GTreeEntry& other)
    : CmIDLink(other)
    , m_data(other.m_data)
    , m_dataReference(other.m_dataReference)
    , m_children(other.m_children)
    , m_parent(other.m_parent)
    , m_name(other.m_name)
    , m_flags(other.m_flags)
{
    if (m_data && hasFlag(kEntryObservesData))
        UpdateHandler::instance()->addDependent(static_cast<FObject*>(m_data), this);
}

// The members then release the child list and the data object, in this order.
GTreeEntry::~GTreeEntry()
{
    stopObservingData();
}

void GTreeEntry::stopObservingData()
{
    if (!m_data || !hasFlag(kEntryObservesData))
        return;
    if (UpdateHandler* handler = UpdateHandler::instance(false))
        handler->removeDependent(static_cast<FObject*>(m_data), this);
    setFlag(kEntryObservesData, false);
}

void GTreeEntry::detachData()
{
    if (!m_data)
        return;
    stopObservingData();
    m_dataReference = nullptr;
    m_data = nullptr;
    setFlag(kEntryObservesData | kEntryOwnsData, false);
}

bool GTreeEntry::isEqual(const CmObject* other) const
{
    if (other == this)
        return true;
    if (!other || !other->isTypeOf("GTreeEntry", true))
        return m_data && m_data->isEqual(other);
    auto* entry = static_cast<const GTreeEntry*>(other);
    if (!m_data || !entry->m_data)
        return false;
    if (hasChildEntries() && entry->countChildren(false) != countChildren(false))
        return false;
    return m_data->isEqual(entry->m_data);
}

void GTreeEntry::notify(CmObject* changed, int32 message)
{
    if (!changed || changed != m_data)
        return;
    GTree* tree = getTree();
    ITreeInformer* informer = tree ? tree->getInformer() : nullptr;
    bool follows = informer && (tree->getFlags() & GTree::kTreeFollowsData);
    if (message != IDependent::kNoUpdateDone) {
        if (follows)
            informer->entryChanged(m_data, true, true);
        return;
    }
    // The data object is going: it must not be reached through this entry any more, and
    // the entry's reference goes with it unreleased.
    IPtr<GTreeEntry> keepAlive = this;
    static_cast<void>(m_dataReference.take());
    detachData();
    GTreeEntry* parent = getParentEntry();
    if (!follows || !parent)
        return;
    parent->removeChild(this);
    informer->entryChanged(parent, true, true);
}

int32 GTreeEntry::getSortColumn() const
{
    return m_sortKey == 0 ? -1 : std::abs(m_sortKey) - 1;
}

void GTreeEntry::resetRowCaches()
{
    GTreeEntry* top = this;
    for (GTreeEntry* entry = this; entry; entry = entry->getParentEntry()) {
        entry->m_rowCache = -1;
        top = entry;
    }
    if (top->m_parent && top->m_parent->isTypeOf("GTree", true))
        static_cast<GTree*>(top->m_parent)->rowsChanged();
}

GTree* GTreeEntry::getTree() const
{
    CmObject* parent = m_parent;
    while (parent && parent->isTypeOf("GTreeEntry", true))
        parent = static_cast<GTreeEntry*>(parent)->m_parent;
    return parent && parent->isTypeOf("GTree", true) ? static_cast<GTree*>(parent) : nullptr;
}

GTreeEntry* GTreeEntry::getParentEntry() const
{
    if (!m_parent || !m_parent->isTypeOf("GTreeEntry", true))
        return nullptr;
    return static_cast<GTreeEntry*>(m_parent);
}

const char16* GTreeEntry::getName() const
{
    return m_data ? nullptr : m_name.wideText();
}

bool GTreeEntry::setName(const char16* name)
{
    if (m_data)
        return false;
    m_name.assign(name ? name : u"");
    return true;
}

GTreeEntry* GTreeEntry::getFirstChild() const
{
    return m_children ? static_cast<GTreeEntry*>(m_children->head()) : nullptr;
}

GTreeEntry* GTreeEntry::getLastChild() const
{
    return m_children ? static_cast<GTreeEntry*>(m_children->tail()) : nullptr;
}

GTreeEntry* GTreeEntry::getChildAt(int32 index) const
{
    return m_children ? static_cast<GTreeEntry*>(m_children->at(index)) : nullptr;
}

int32 GTreeEntry::getDepth() const
{
    int32 depth = 0;
    for (GTreeEntry* parent = getParentEntry(); parent; parent = parent->getParentEntry())
        ++depth;
    return depth;
}

int32 GTreeEntry::countChildren(bool deep) const
{
    int32 count = 0;
    for (GTreeEntry* child = getFirstChild(); child; child = child->nextSibling())
        count += 1 + (deep ? child->countChildren(true) : 0);
    return count;
}

int32 GTreeEntry::countDataObjects(bool deep) const
{
    int32 count = 0;
    for (GTreeEntry* child = getFirstChild(); child; child = child->nextSibling()) {
        count += child->m_data ? 1 : 0;
        if (deep && child->hasChildEntries())
            count += child->countDataObjects(true);
    }
    return count;
}

int32 GTreeEntry::countFolders(bool deep) const
{
    int32 count = 0;
    for (GTreeEntry* child = getFirstChild(); child; child = child->nextSibling()) {
        count += child->hasFlag(kEntryMayHaveChildren) ? 1 : 0;
        if (deep && child->hasChildEntries())
            count += child->countFolders(true);
    }
    return count;
}

bool GTreeEntry::hasDescendant(const GTreeEntry* entry, bool deep) const
{
    for (GTreeEntry* child = getFirstChild(); child; child = child->nextSibling()) {
        if (child == entry || (deep && child->hasDescendant(entry, true)))
            return true;
    }
    return false;
}

bool GTreeEntry::containsDataObject(const CmObject* object, bool deep) const
{
    for (GTreeEntry* child = getFirstChild(); child; child = child->nextSibling()) {
        if (child->m_data && child->m_data->isEqual(object))
            return true;
        if (deep && child->hasChildEntries() && child->containsDataObject(object, true))
            return true;
    }
    return false;
}

GTreeEntry* GTreeEntry::findChildOfObject(const CmObject* object) const
{
    for (GTreeEntry* child = getFirstChild(); child; child = child->nextSibling()) {
        if (child->m_data == object)
            return child;
    }
    return nullptr;
}

GTreeEntry* GTreeEntry::addChild(GTree* tree, const char16* name, CmObject* data, int32 index)
{
    ensureChildren();
    auto* entry = new GTreeEntry(tree, name, this, data);
    if (tree) {
        tree->m_nextId += 1;
        entry->m_id = static_cast<uint32>(tree->m_nextId);
        ITreeInformer* informer = tree->getInformer();
        if (informer && data && !informer->canHaveChildren(data, this))
            entry->setFlag(kEntryMayHaveChildren, false);
    }
    bool inserted;
    if (index >= 0) {
        inserted = m_children->insertAt(index, entry);
    } else if (hasFlag(kEntrySorted)) {
        entry->setFlag(kEntrySorted, true);
        inserted = insertSorted(tree, entry);
    } else {
        inserted = m_children->append(entry);
    }
    if (!inserted) {
        entry->release();
        releaseChildrenIfEmpty();
        return nullptr;
    }
    if (tree)
        tree->setModified(true);
    resetRowCaches();
    return entry;
}

bool GTreeEntry::insertChild(GTree* tree, GTreeEntry* entry, int32 index)
{
    if (!entry)
        return false;
    ensureChildren();
    bool inserted;
    if (index >= 0)
        inserted = m_children->insertAt(index, entry);
    else if (hasFlag(kEntrySorted))
        inserted = insertSorted(tree, entry);
    else
        inserted = m_children->append(entry);
    if (!inserted) {
        releaseChildrenIfEmpty();
        return false;
    }
    entry->m_parent = this;
    resetRowCaches();
    return true;
}

bool GTreeEntry::removeChild(GTreeEntry* entry)
{
    if (!m_children)
        return false;
    GTree* tree = getTree();
    bool followsData = tree && (tree->getFlags() & GTree::kTreeFollowsData);
    if (!followsData || m_children->containsIdentical(entry)) {
        if (!m_children->unlink(entry))
            return false;
    }
    releaseChildrenIfEmpty();
    resetRowCaches();
    return true;
}

bool GTreeEntry::insertSorted(GTree* tree, GTreeEntry* entry)
{
    if (!entry)
        return false;
    CmIDLinkedList& children = ensureChildren();
    bool informed = tree && tree->getInformer();
    if ((!informed && entry->m_data && entry->m_name.isEmpty()) || !children.head() || !tree)
        return children.append(entry);
    auto* last = static_cast<GTreeEntry*>(children.tail());
    if (tree->compareEntries(last, entry) <= 0)
        return children.append(entry);
    // Only an entry below the first one goes before it, so equal entries keep their order.
    auto* first = static_cast<GTreeEntry*>(children.head());
    if (tree->compareEntries(entry, first) < 0)
        return children.prepend(entry);
    for (GTreeEntry* child = last->previousSibling(); child; child = child->previousSibling()) {
        if (tree->compareEntries(child, entry) <= 0)
            return children.insertAfter(child, entry);
    }
    return children.insertAfter(first, entry);
}

void GTreeEntry::resortChild(GTree* tree, GTreeEntry* entry)
{
    if (!hasFlag(kEntrySorted) || !m_children || !entry)
        return;
    CmIDLinkedList& children = *m_children;
    children.setOwnership(CmContainer::kNotOwned);
    bool taken = children.unlink(entry);
    children.setOwnership(CmContainer::kOwned);
    if (taken)
        insertSorted(tree, entry);
    resetRowCaches();
}

void GTreeEntry::sortChildren(GTree* tree)
{
    if (!m_children || !hasChildEntries() || !hasFlag(kEntrySorted))
        return;
    if (m_children->count() > 1 && tree) {
        std::vector<GTreeEntry*> sorted;
        for (GTreeEntry* child = getFirstChild(); child; child = child->nextSibling())
            sorted.push_back(child);
        m_children->setOwnership(CmContainer::kNotOwned);
        m_children->removeAll();
        if (sorted.size() <= static_cast<size_t>(kSortByInsertion)) {
            for (GTreeEntry* child : sorted)
                insertSorted(tree, child);
        } else {
            std::stable_sort(sorted.begin(), sorted.end(),
                [tree](GTreeEntry* x, GTreeEntry* y) { return tree->compareEntries(x, y) < 0; });
            for (GTreeEntry* child : sorted)
                m_children->append(child);
        }
        m_children->setOwnership(CmContainer::kOwned);
    }
    resetRowCaches();
}

void GTreeEntry::reverseOrder()
{
    if (!hasChildEntries() || !hasFlag(kEntrySorted))
        return;
    m_sortKey = static_cast<int16>(-m_sortKey);
    std::vector<GTreeEntry*> reversed;
    for (GTreeEntry* child = getLastChild(); child; child = child->previousSibling())
        reversed.push_back(child);
    m_children->setOwnership(CmContainer::kNotOwned);
    m_children->removeAll();
    for (GTreeEntry* child : reversed)
        m_children->append(child);
    m_children->setOwnership(CmContainer::kOwned);
    resetRowCaches();
}

void GTreeEntry::dropChildren()
{
    setFlag(kEntryFetched, false);
    resetRowCaches();
    m_children = nullptr;
}

CmIDLinkedList& GTreeEntry::ensureChildren()
{
    if (!m_children) {
        m_children = adoptRef(new CmIDLinkedList);
        m_children->setOwnership(CmContainer::kOwned);
    }
    return *m_children;
}

void GTreeEntry::releaseChildrenIfEmpty()
{
    if (m_children && m_children->count() == 0)
        m_children = nullptr;
}

void GTreeEntry::adoptStoredData(OPtr<CmObject> data, uint16 flags)
{
    detachData();
    m_flags = flags;
    m_data = data;
    m_dataReference = std::move(data);
    setFlag(kEntryOwnsData, m_data != nullptr);
    if (!m_data) {
        setFlag(kEntryObservesData, false);
        return;
    }
    if (hasFlag(kEntryObservesData))
        UpdateHandler::instance()->addDependent(static_cast<FObject*>(m_data), this);
}

void GTreeEntry::forgetUnstoredFetch()
{
    if (hasFlag(kEntryStoresFetched) || !hasFlag(kEntryFetched))
        return;
    setFlag(kEntryExpanded, false);
    setFlag(kEntryFetched, false);
}

bool GTreeEntry::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    if (!stream || !context.writeObject(m_data) || !stream->writeInt16u(m_flags))
        return false;
    int32 count = storesChildren() ? countChildren(false) : 0;
    if (!stream->writeInt32(count))
        return false;
    for (GTreeEntry* child = count ? getFirstChild() : nullptr; child; child = child->nextSibling()) {
        if (!context.writeObject(child))
            return false;
    }
    return CmString::writeStringToStream(m_name, context)
        && stream->writeInt32(static_cast<int32>(m_id)) && context.checkError() == 0;
}

bool GTreeEntry::readChildren(CmStreamContext& context, int32 version, bool& complete)
{
    m_children = nullptr;
    if (version == 1) {
        OPtr<CmObject> list = adoptRef(context.readObject("CmIDLinkedList"));
        if (!list)
            return context.checkError() == 0;
        // The entries move into this entry's list, each with a reference of its own.
        auto* read = static_cast<CmIDLinkedList*>(list.get());
        bool listHolds = read->getOwnership() != CmContainer::kNotOwned;
        bool adopted = true;
        while (CmIDLink* link = read->removeFirst()) {
            if (!listHolds)
                link->addRef();
            if (link->isTypeOf("GTreeEntry", true))
                adopted = adoptReadChild(static_cast<GTreeEntry*>(link)) && adopted;
            else
                link->release();
        }
        return adopted;
    }
    int32 count = 0;
    if (!context.stream()->readInt32(count) || count < 0)
        return false;
    for (int32 i = 0; i < count; ++i) {
        CmObject* child = context.readObject("GTreeEntry");
        if (child) {
            if (!adoptReadChild(static_cast<GTreeEntry*>(child)))
                return false;
            continue;
        }
        int32 error = context.checkError();
        if (error == CmStreamContext::kStreamError || error == 0)
            return false;
        context.resetError();
        if (error == CmStreamContext::kValueReadError) {
            complete = false;
            return true;
        }
    }
    return true;
}

bool GTreeEntry::adoptReadChild(GTreeEntry* child)
{
    if (child->m_parent) {
        child->release();
        return false;
    }
    child->m_parent = this;
    return ensureChildren().append(child);
}

bool GTreeEntry::readFromStream(CmStreamContext& context)
{
    int32 version = context.version();
    FStream* stream = context.stream();
    if (!stream || version <= 0)
        return false;
    OPtr<CmObject> data = adoptRef(context.readObject("CmObject"));
    uint16 flags = 0;
    if (context.checkError() != 0 || !stream->readInt16u(flags))
        return false;
    adoptStoredData(std::move(data), flags);
    bool complete = true;
    if (!readChildren(context, version, complete))
        return false;
    if (hasFlag(kEntryFetched) && !hasFlag(kEntryStoresFetched))
        m_children = nullptr;
    if (!complete)
        return true;
    if (!readStringFromStreamer(m_name, context))
        return false;
    forgetUnstoredFetch();
    setFlag(kEntryOpen, false);
    if (version >= 3) {
        int32 id = 0;
        if (!stream->readInt32(id))
            return false;
        m_id = static_cast<uint32>(id);
    }
    return true;
}

bool GTreeEntry::storeAttributes(FAttributes& attributes)
{
    if (m_data) {
        m_data->addRef();
        attributes.setObject("DataObject", m_data, true);
    }
    attributes.setInt64("Flags", m_flags);
    if (!m_name.isEmpty())
        attributes.setString("Name", m_name, true);
    if (hasChildEntries() && storesChildren()) {
        for (GTreeEntry* child = getFirstChild(); child; child = child->nextSibling()) {
            child->addRef();
            attributes.appendToObjectList("SubEntries", child, true);
        }
    }
    attributes.setInt64("ID", m_id);
    return true;
}

bool GTreeEntry::restoreAttributes(FAttributes& attributes)
{
    uint16 flags = m_flags;
    attributes.getUInt16("Flags", flags);
    adoptStoredData(adoptRef(attributes.getObject("DataObject", nullptr)), flags);
    attributes.getString("Name", m_name);
    attributes.rewindList("SubEntries");
    int32 count = attributes.getListCount("SubEntries");
    for (int32 i = 0; i < count; ++i) {
        CmObject* child = attributes.nextFromObjectList("SubEntries", "GTreeEntry");
        if (!child)
            continue;
        auto* entry = static_cast<GTreeEntry*>(child);
        ensureChildren().append(entry);
        entry->m_parent = this;
    }
    forgetUnstoredFetch();
    setFlag(kEntryOpen, false);
    attributes.getUInt32("ID", m_id);
    return true;
}

} // namespace Quillmark
