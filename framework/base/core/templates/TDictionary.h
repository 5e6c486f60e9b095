#pragma once

#include "base/core/templates/TAssociation.h"
#include "base/core/templates/TDLinkedList.h"
#include "base/core/templates/TDictionaryIterator.h"

namespace Quillmark {

// Associations of a key and a value in insertion order. Lookups by key compare keys only;
// a key that is absent answers the empty association (a default key and value).
template<typename K, typename V>
class TDictionary : public TDLinkedList<TAssociation<K, V>> {
public:
    using Association = TAssociation<K, V>;
    using TDLinkedList<Association>::add;
    using TDLinkedList<Association>::contains;
    using TDLinkedList<Association>::remove;

    std::unique_ptr<TContainer<Association>> newInstance() const override
    {
        return std::make_unique<TDictionary>();
    }

    std::unique_ptr<TIterator<Association>> newIterator() override
    {
        return std::make_unique<TDictionaryIterator<K, V>>(*this);
    }

    // Appends an association; a key already held is kept as well, lookups find the first.
    bool add(const K& key, const V& value) { return add(Association(key, value)); }
    Association& lookup(const K& key) { return this->find(Association(key)); }
    bool contains(const K& key) const { return contains(Association(key)); }
    bool remove(const K& key) { return remove(Association(key)); }
};

} // namespace Quillmark
