#pragma once

#include <memory>

namespace Quillmark {

// A node of a singly linked chain; each node owns the one after it.
template<typename T>
struct TListNode {
    std::unique_ptr<TListNode> next;
    T value;
};

} // namespace Quillmark
