#pragma once

#include <cstddef>
#include <iterator>

namespace Quillmark {

// A forward iterator over the values of a chain of nodes, for range-for over the lists.
template<typename T, typename Node>
class TNodeValueIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;

    TNodeValueIterator() = default;
    explicit TNodeValueIterator(Node* node)
        : m_node(node)
    {
    }

    T& operator*() const { return m_node->value; }
    T* operator->() const { return &m_node->value; }

    TNodeValueIterator& operator++()
    {
        m_node = m_node->next.get();
        return *this;
    }
    TNodeValueIterator operator++(int)
    {
        TNodeValueIterator before = *this;
        ++*this;
        return before;
    }

    bool operator==(const TNodeValueIterator&) const = default;

private:
    Node* m_node = nullptr;
};

} // namespace Quillmark
