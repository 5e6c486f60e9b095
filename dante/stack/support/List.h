#pragma once

#include <cstddef>

// An intrusive doubly linked list: the node lives in the element it lists.
namespace dante {

struct aud_list;

struct aud_list_node {
    aud_list* owner { nullptr };
    aud_list_node* next { nullptr };
    aud_list_node* previous { nullptr };
    void* element { nullptr };
};

struct aud_list {
    std::size_t count { 0 };
    aud_list_node* head { nullptr };
    aud_list_node* tail { nullptr };
};

// A node already in a list is not added again.
void aud_list_push_front(aud_list* list, aud_list_node* node);
void aud_list_push_back(aud_list* list, aud_list_node* node);
// Inserts node before position, a node of list (null: at the end).
void aud_list_insert_before(aud_list* list, aud_list_node* position, aud_list_node* node);
// A node that is in no list is left alone.
void aud_list_remove(aud_list_node* node);

} // namespace dante
