/*
 * Links and unlinks caller-owned nodes without allocating. Both push functions go through the one
 * insertion routine, and a node's owner pointer doubles as its membership mark.
 */
#include "dante/stack/support/List.h"

namespace dante {

void aud_list_push_front(aud_list* list, aud_list_node* node)
{
    // On an empty list head is null, which means "at the end" and is equally right.
    aud_list_insert_before(list, list->head, node);
}

void aud_list_push_back(aud_list* list, aud_list_node* node)
{
    aud_list_insert_before(list, nullptr, node);
}

void aud_list_insert_before(aud_list* list, aud_list_node* position, aud_list_node* node)
{
    if (node->owner || (position && position->owner != list))
        return;
    node->owner = list;
    node->next = position;
    // Inserting B before C in A, C takes A from C as the previous node.
    node->previous = position ? position->previous : list->tail;
    if (node->previous)
        node->previous->next = node;
    else
        list->head = node;
    if (position)
        position->previous = node;
    else
        list->tail = node;
    ++list->count;
}

void aud_list_remove(aud_list_node* node)
{
    aud_list* list = node->owner;
    if (!list)
        return;
    if (node->previous)
        node->previous->next = node->next;
    else
        list->head = node->next;
    if (node->next)
        node->next->previous = node->previous;
    else
        list->tail = node->previous;
    --list->count;
    // Clearing the owner lets the node be inserted again and makes a second removal do nothing.
    node->owner = nullptr;
    node->next = node->previous = nullptr;
}

} // namespace dante
