#pragma once

#include <memory>

namespace Quillmark {

// A node of a doubly linked chain; each node owns the one after it and points back at
// the one before.
template<typename T>
struct TDListNode {
    std::unique_ptr<TDListNode> next;
    T value;
    TDListNode* prev = nullptr;
};

} // namespace Quillmark
