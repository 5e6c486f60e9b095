#pragma once

namespace Quillmark {

// A key and its value. Two associations are equal when their keys are equal, so a
// container of associations finds them by key.
template<typename K, typename V>
struct TAssociation {
    TAssociation() = default;

    explicit TAssociation(const K& key, const V& value = V())
        : key(key)
        , value(value)
    {
    }

    bool operator==(const TAssociation& other) const { return key == other.key; }

    K key {};
    V value {};
};

} // namespace Quillmark
