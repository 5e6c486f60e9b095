/*
 * Keeps key and value pairs as CmAssociation items in the inherited list and looks them up with a
 * temporary association that holds only the key. Two sets of references are managed separately:
 * those to keys and values follow the ownership mode, while the association itself is released by
 * the dictionary in every mode. That is why removal, clearing and copying each correct what the
 * list does by itself.
 */
#include "base/objects/containers/CmDictionary.h"

#include "base/objects/containers/CmAssociation.h"
#include "base/objects/containers/CmIterator.h"

namespace Quillmark {

QM_REGISTER_CLASS(CmDictionary, &CmDLinkedList::metaClassRecord);

namespace {

void releaseIfAny(CmObject* object)
{
    if (object)
        object->release();
}

void retainIfAny(CmObject* object)
{
    if (object)
        object->addRef();
}

CmAssociation* associationOf(CmIterator& iterator)
{
    return static_cast<CmAssociation*>(iterator.next());
}

} // namespace

CmDictionary::CmDictionary(const CmDictionary& other)
    : CmDLinkedList(other)
{
    retainCopiedPairs();
}

CmDictionary& CmDictionary::operator=(const CmDictionary& other)
{
    if (&other == this)
        return *this;
    // The old pairs must go before copyFrom changes the mode, since the old mode decides whether
    // their keys and values are released. Starting empty also matters to retainCopiedPairs, which
    // adds references for each pair it finds.
    removeAll();
    copyFrom(other);
    retainCopiedPairs();
    return *this;
}

void CmDictionary::retainCopiedPairs()
{
    // In kOwned the copies are clones that already carry their own references. In kNotOwned the
    // list added none for the association, which the dictionary will release later, so one is
    // added. In kShared the list has retained the association, and only key and value still need a
    // reference.
    if (getOwnership() == kOwned)
        return;
    for (auto it = newIterator(); !it->done();) {
        CmAssociation* association = associationOf(*it);
        if (getOwnership() == kNotOwned) {
            association->addRef();
            continue;
        }
        retainIfAny(association->m_key);
        retainIfAny(association->m_value);
    }
}

CmDictionary::~CmDictionary()
{
    // The base destructor can no longer reach this class's removeAll, so keys and values have to
    // be released here.
    removeAll();
}

bool CmDictionary::add(CmObject* item)
{
    if (!item || !item->isTypeOf("CmAssociation", true) || CmDLinkedList::contains(item))
        return false;
    return CmDLinkedList::add(item);
}

bool CmDictionary::add(CmObject* key, CmObject* value)
{
    auto* association = new CmAssociation(key, value);
    if (!add(static_cast<CmObject*>(association))) {
        association->release();
        return false;
    }
    // A sharing list added a reference of its own; the dictionary keeps only that one.
    if (getOwnership() == kShared)
        association->release();
    return true;
}

bool CmDictionary::remove(CmObject* key)
{
    CmAssociation* association = getAssociation(key);
    if (!association)
        return false;
    // Both pointers are read first because removing the association may destroy it. The contents
    // are released last, as key may be the stored key itself.
    CmObject* storedKey = association->m_key;
    CmObject* value = association->m_value;
    // The list releases the association itself in kOwned and kShared.
    CmDLinkedList::remove(association);
    if (!releasesContents()) {
        association->release();
        return true;
    }
    releaseIfAny(storedKey);
    releaseIfAny(value);
    return true;
}

void CmDictionary::removeAll()
{
    int16 mode = getOwnership();
    if (releasesContents()) {
        for (auto it = newIterator(); !it->done();) {
            CmAssociation* association = associationOf(*it);
            releaseIfAny(association->m_key);
            releaseIfAny(association->m_value);
        }
    }
    // Switching to kOwned makes the list release each association, even in kNotOwned, where keys
    // and values stay untouched. The previous mode is put back afterwards.
    setOwnership(kOwned);
    CmDLinkedList::removeAll();
    setOwnership(mode == kOwned || mode == kShared ? mode : kNotOwned);
}

CmObject* CmDictionary::find(const CmObject* key) const
{
    CmAssociation* association = getAssociation(key);
    return association ? association->m_key : nullptr;
}

CmAssociation* CmDictionary::getAssociation(const CmObject* key) const
{
    if (!key)
        return nullptr;
    // The probe needs no value because only the key matters for the match. The qualified call is
    // essential: this class's own find comes back here and would recurse without end.
    CmAssociation probe(const_cast<CmObject*>(key), nullptr);
    return static_cast<CmAssociation*>(CmDLinkedList::find(&probe));
}

CmObject* CmDictionary::getValue(const CmObject* key) const
{
    CmAssociation* association = getAssociation(key);
    return association ? association->m_value : nullptr;
}

CmObject* CmDictionary::getKey(const CmObject* value) const
{
    for (auto it = newIterator(); !it->done();) {
        CmAssociation* association = associationOf(*it);
        if (association->m_value && association->m_value->isEqual(value))
            return association->m_key;
    }
    return nullptr;
}

bool CmDictionary::setValue(const CmObject* key, CmObject* value)
{
    CmAssociation* association = getAssociation(key);
    if (!association)
        return false;
    // The new value goes in before the old one is released. In kOwned and kShared the caller hands
    // over a reference, so setting the same object again leaves the count right: one reference
    // arrives and one is dropped.
    CmObject* old = association->m_value;
    association->m_value = value;
    if (releasesContents())
        releaseIfAny(old);
    return true;
}

} // namespace Quillmark
