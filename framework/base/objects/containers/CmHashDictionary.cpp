/*
 * Stores key and value pairs as CmAssociation entries in a hash table, with at most one entry for
 * equal keys. The table always owns the associations, while the ownership mode governs only keys
 * and values. To get both from one m_ownership field, adding and removing set it to kOwned around
 * the table's call and then restore it. Removals share dropEntry, and copying builds new
 * associations through put instead of sharing those of the source.
 */
#include "base/objects/containers/CmHashDictionary.h"

#include <utility>

namespace Quillmark {

QM_REGISTER_CLASS(CmHashDictionary, &CmHashTable::metaClassRecord);

CmHashDictionary::CmHashDictionary(int32 bucketCount)
    : CmHashTable(bucketCount)
{
}

CmHashDictionary::CmHashDictionary(const CmHashDictionary& other)
    : CmHashTable(1)
{
    // The table's assignment copies through this class's copyFrom, which the table's own
    // copy constructor could not reach.
    CmHashTable::operator=(other);
}

CmHashDictionary& CmHashDictionary::operator=(const CmHashDictionary& other)
{
    CmHashTable::operator=(other);
    return *this;
}

CmHashDictionary::~CmHashDictionary()
{
    // This must run while the object is still a CmHashDictionary, because the table's destructor
    // would not reach the override that releases keys and values.
    removeAll();
}

CmObject* CmHashDictionary::clone() const
{
    return new CmHashDictionary(*this);
}

// Runs the table's own removal, passed in as unlink, and then releases the contents. Key and value
// are fetched beforehand because unlink may destroy the association. In kNotOwned the association
// is still released, since unlink runs in kOwned, but releaseItem then leaves key and value alone.
// If unlink fails, neither is touched.
template<class Unlink>
bool CmHashDictionary::dropEntry(CmObject* entry, Unlink unlink)
{
    if (!entry)
        return false;
    auto* association = static_cast<CmAssociation*>(entry);
    CmObject* key = association->key();
    CmObject* value = association->value();
    int16 mode = std::exchange(m_ownership, kOwned);
    bool removed = unlink();
    m_ownership = mode;
    if (!removed)
        return false;
    releaseItem(key);
    if (value)
        releaseItem(value);
    return true;
}

bool CmHashDictionary::add(CmObject* item)
{
    if (!item || !item->isTypeOf("CmAssociation", true))
        return false;
    CmObject* key = static_cast<CmAssociation*>(item)->key();
    // Lookups and removals need a key, so an association without one is refused, as is one whose
    // key is already held.
    if (!key || contains(key))
        return false;
    // Taken over in every mode: the mode tells only about keys and values.
    int16 mode = std::exchange(m_ownership, kOwned);
    bool added = CmHashTable::add(item);
    m_ownership = mode;
    return added;
}

bool CmHashDictionary::removeCurrent(CmIterator& iterator)
{
    return dropEntry(iterator.current(), [&] { return CmHashTable::removeCurrent(iterator); });
}

bool CmHashDictionary::remove(CmObject* key)
{
    CmAssociation* entry = getAssociation(key);
    // The table is given the stored entry and not key, which may be merely equal to the stored
    // key.
    return dropEntry(entry, [&] { return CmHashTable::remove(entry); });
}

bool CmHashDictionary::removeAt(int32 index)
{
    return dropEntry(at(index), [&] { return CmHashTable::removeAt(index); });
}

void CmHashDictionary::removeAll()
{
    // The loop has no step of its own and relies on removeCurrent to move the iterator on. Going
    // through this class's removeCurrent releases the keys and values as well.
    for (auto it = newIterator(); !it->done();)
        removeCurrent(*it);
}

CmObject* CmHashDictionary::find(const CmObject* key) const
{
    CmAssociation* entry = getAssociation(key);
    return entry ? entry->key() : nullptr;
}

int32 CmHashDictionary::countEqual(const CmObject* key) const
{
    if (!key)
        return 0;
    CmAssociation probe(const_cast<CmObject*>(key), nullptr);
    return CmHashTable::countEqual(&probe);
}

void CmHashDictionary::copyFrom(const CmContainer& other)
{
    setOwnership(other.getOwnership());
    for (auto it = other.newIterator(); !it->done();) {
        CmObject* item = it->next();
        if (!item->isTypeOf("CmAssociation", true))
            continue;
        auto* entry = static_cast<CmAssociation*>(item);
        if (!entry->key() || contains(entry->key()))
            continue;
        CmObject* key = copyItem(entry->key());
        CmObject* value = entry->value() ? copyItem(entry->value()) : nullptr;
        if (!key || (entry->value() && !value)) {
            // A clone could not be made: the clones that were made are dropped.
            if (key)
                key->release();
            if (value)
                value->release();
            continue;
        }
        // The new pair takes over one reference to each object. In kOwned the clone brings it, in
        // kShared it is added here, and in kNotOwned none is needed. Should put refuse the pair,
        // releaseItem undoes exactly that.
        retainItem(key);
        if (value)
            retainItem(value);
        if (!put(key, value)) {
            releaseItem(key);
            if (value)
                releaseItem(value);
        }
    }
}

bool CmHashDictionary::put(CmObject* key, CmObject* value)
{
    if (!key)
        return false;
    auto* entry = new CmAssociation(key, value);
    if (add(entry))
        return true;
    // Only the new association is dropped; key and value remain the caller's, which copyFrom
    // counts on when it cleans up.
    entry->release();
    return false;
}

CmAssociation* CmHashDictionary::getAssociation(const CmObject* key) const
{
    if (!key)
        return nullptr;
    CmAssociation probe(const_cast<CmObject*>(key), nullptr);
    return static_cast<CmAssociation*>(CmHashTable::find(&probe));
}

CmObject* CmHashDictionary::getValue(const CmObject* key) const
{
    CmAssociation* entry = getAssociation(key);
    return entry ? entry->value() : nullptr;
}

bool CmHashDictionary::replaceValue(const CmObject* key, CmObject* value)
{
    CmAssociation* entry = getAssociation(key);
    if (!entry)
        return false;
    // Only the value changes, so the entry can stay in its place in the table, where it is found
    // by key.
    CmObject* old = std::exchange(entry->m_value, value);
    if (old)
        releaseItem(old);
    return true;
}

} // namespace Quillmark
