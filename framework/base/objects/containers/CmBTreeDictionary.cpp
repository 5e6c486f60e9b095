/*
 * Keeps key and value pairs, unique by key, on top of the ordered tree. Lookups wrap the bare key
 * in a temporary association, so that the tree's own comparison finds the entry. Insertions go
 * through add, which checks type and key before the tree sees the item; put and copyFrom build
 * entries for it. The tree calls back into retainEntry and releaseEntry, which apply the ownership
 * mode to key and value.
 */
#include "base/objects/containers/CmBTreeDictionary.h"

namespace Quillmark {

QM_REGISTER_CLASS(CmBTreeDictionary, &CmBTree::metaClassRecord);

CmBTreeDictionary::CmBTreeDictionary(int32 order)
    : CmBTree(order)
{
}

CmBTreeDictionary::CmBTreeDictionary(const CmBTreeDictionary& other)
    : CmBTree(other.order())
{
    // Done here and not by the base copy constructor, from which virtual calls would not yet reach
    // this class's copyFrom, add and retainEntry.
    copyFrom(other);
}

CmBTreeDictionary::CmBTreeDictionary(const CmContainer& other)
{
    copyFrom(other);
}

CmBTreeDictionary& CmBTreeDictionary::operator=(const CmBTreeDictionary& other)
{
    CmBTree::operator=(other);
    return *this;
}

CmBTreeDictionary::~CmBTreeDictionary()
{
    // Has to run here: inside the base destructor releaseEntry would resolve to the tree's own
    // version, which does not release key and value separately.
    removeAll();
}

CmObject* CmBTreeDictionary::clone() const
{
    return new CmBTreeDictionary(*this);
}

CmBTree::Position CmBTreeDictionary::lookupKey(const CmObject* key) const
{
    if (!key)
        return {};
    // The probe lives on the stack and owns nothing. The const_cast only satisfies the
    // constructor, since the lookup just compares the key.
    CmAssociation probe(const_cast<CmObject*>(key), nullptr);
    return lookup(&probe);
}

bool CmBTreeDictionary::add(CmObject* item)
{
    if (!item || !item->isTypeOf("CmAssociation", true))
        return false;
    CmObject* key = static_cast<CmAssociation*>(item)->key();
    if (!key || lookupKey(key).node)
        return false;
    return CmBTree::add(item);
}

CmObject* CmBTreeDictionary::find(const CmObject* key) const
{
    CmAssociation* entry = findAssociation(key);
    return entry ? entry->key() : nullptr;
}

bool CmBTreeDictionary::contains(const CmObject* key) const
{
    return lookupKey(key).node != nullptr;
}

int32 CmBTreeDictionary::countEqual(const CmObject* key) const
{
    if (!key)
        return 0;
    CmAssociation probe(const_cast<CmObject*>(key), nullptr);
    return CmBTree::countEqual(&probe);
}

bool CmBTreeDictionary::remove(CmObject* key)
{
    Position position = lookupKey(key);
    if (!position.node)
        return false;
    removeAtPosition(position);
    return true;
}

void CmBTreeDictionary::copyFrom(const CmContainer& other)
{
    // Set before the loop, because the mode decides whether entries are cloned and what
    // retainEntry does with them.
    setOwnership(other.getOwnership());
    for (auto it = other.newIterator(); !it->done();) {
        CmObject* item = it->next();
        if (!item->isTypeOf("CmAssociation", true))
            continue;
        auto* entry = static_cast<CmAssociation*>(item);
        if (getOwnership() == kOwned) {
            auto* copy = static_cast<CmAssociation*>(entry->clone());
            // When an equal key is already present, add refuses the clone, and releaseEntry lets
            // go of its cloned key and value along with it.
            if (!add(copy))
                releaseEntry(copy);
        } else {
            put(entry->key(), entry->value());
        }
    }
}

bool CmBTreeDictionary::put(CmObject* key, CmObject* value)
{
    if (!key)
        return false;
    auto* entry = new CmAssociation(key, value);
    if (add(entry))
        return true;
    entry->release();
    return false;
}

CmObject* CmBTreeDictionary::getValue(const CmObject* key) const
{
    CmAssociation* entry = findAssociation(key);
    return entry ? entry->value() : nullptr;
}

CmAssociation* CmBTreeDictionary::findAssociation(const CmObject* key) const
{
    Position position = lookupKey(key);
    if (!position.node)
        return nullptr;
    return static_cast<CmAssociation*>(position.node->keys[position.index]);
}

bool CmBTreeDictionary::replaceValue(const CmObject* key, CmObject* value)
{
    CmAssociation* entry = findAssociation(key);
    if (!entry)
        return false;
    // The order depends on the key alone, so the value can be swapped in place. The new value is
    // stored before the old one is released, so the entry does not point at a destroyed object.
    CmObject* old = std::exchange(entry->m_value, value);
    if (old)
        releaseItem(old);
    return true;
}

void CmBTreeDictionary::retainEntry(CmObject* item)
{
    auto* entry = static_cast<CmAssociation*>(item);
    retainItem(entry->key());
    if (entry->value())
        retainItem(entry->value());
}

void CmBTreeDictionary::releaseEntry(CmObject* item)
{
    auto* entry = static_cast<CmAssociation*>(item);
    releaseItem(entry->key());
    if (entry->value())
        releaseItem(entry->value());
    // The association goes last, because its key and value are read through it.
    entry->release();
}

} // namespace Quillmark
