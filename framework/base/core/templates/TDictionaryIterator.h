#pragma once

#include "base/core/templates/TAssociation.h"
#include "base/core/templates/TDLinkedListIterator.h"

namespace Quillmark {

template<typename K, typename V>
class TDictionary;

// Walks the associations of a TDictionary in insertion order.
template<typename K, typename V>
class TDictionaryIterator : public TDLinkedListIterator<TAssociation<K, V>> {
public:
    explicit TDictionaryIterator(TDictionary<K, V>& dictionary)
        : TDLinkedListIterator<TAssociation<K, V>>(dictionary)
    {
    }
};

} // namespace Quillmark
