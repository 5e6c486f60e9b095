/*
 * Checks an intrusive list, a fixed-size socket set and a slot array, mostly by reading their
 * public fields after each step. The list links nodes that the caller owns, so the nodes here are
 * plain stack objects. The wait test is the one that opens real sockets, sending itself a datagram
 * over loopback.
 */
#include "dante/stack/support/List.h"
#include "dante/stack/support/SlotArray.h"
#include "dante/stack/io/SocketSet.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dante;

namespace {

// Follows next from head until null, so it proves the forward links; tail and count need their own
// checks. Each element must point to an int.
std::vector<int> elements(const aud_list& list)
{
    std::vector<int> out;
    for (aud_list_node* node = list.head; node; node = node->next)
        out.push_back(*static_cast<int*>(node->element));
    return out;
}

} // namespace

TEST(List, InsertsAndRemovesAtEveryPlace)
{
    int values[4] = { 1, 2, 3, 4 };
    aud_list_node nodes[4];
    for (int i = 0; i < 4; ++i)
        nodes[i].element = &values[i];
    aud_list list;
    aud_list_push_back(&list, &nodes[1]);
    aud_list_push_front(&list, &nodes[0]);
    aud_list_push_back(&list, &nodes[3]);
    aud_list_insert_before(&list, &nodes[3], &nodes[2]);
    // nodes[2] is already listed, so this push has to leave both order and count as they were.
    aud_list_push_back(&list, &nodes[2]);
    EXPECT_EQ(elements(list), (std::vector<int> { 1, 2, 3, 4 })) << "a listed node is not added again";
    EXPECT_EQ(list.count, 4u);

    aud_list_remove(&nodes[0]);
    aud_list_remove(&nodes[3]);
    // The second removal of nodes[3] finds it unlisted and must not lower the count again: 4 - 2 =
    // 2.
    aud_list_remove(&nodes[3]);
    EXPECT_EQ(elements(list), (std::vector<int> { 2, 3 }));
    EXPECT_EQ(list.tail, &nodes[2]);
    EXPECT_EQ(list.count, 2u);
}

TEST(SocketSet, HoldsAtMost1024SocketsOnce)
{
    auto set = std::make_unique<aud_socket_set>();
    // Addresses of distinct bytes serve as distinct handles. They are compared and stored here,
    // not passed to a socket call.
    std::vector<char> handles(1100);
    auto socketAt = [&](std::size_t i) { return reinterpret_cast<aud_socket_t>(&handles[i]); };
    for (std::size_t i = 0; i < 1025; ++i)
        aud_socket_set_add(set.get(), socketAt(i));
    EXPECT_EQ(set->count, 1024u);
    EXPECT_FALSE(aud_socket_set_contains(set.get(), socketAt(1024)));
    // The set is full and already holds this socket, so nothing may change.
    aud_socket_set_add(set.get(), socketAt(5));
    EXPECT_EQ(set->count, 1024u);

    aud_socket_set_remove(set.get(), socketAt(5));
    EXPECT_EQ(set->count, 1023u);
    EXPECT_EQ(set->sockets[5], socketAt(6)) << "later sockets move down";
    aud_socket_set_add(set.get(), socketAt(1024));
    EXPECT_TRUE(aud_socket_set_contains(set.get(), socketAt(1024)));
}

TEST(SocketSet, WaitKeepsOnlyTheReadySockets)
{
    aud_socket_t quiet = AUD_SOCKET_INVALID, busy = AUD_SOCKET_INVALID;
    ASSERT_EQ(aud_socket_create_udp(&quiet), AUD_SUCCESS);
    ASSERT_EQ(aud_socket_create_udp(&busy), AUD_SUCCESS);
    aud_sockaddr_in address;
    // Port 0 lets the system pick a free port, which is why the bound address is read back before
    // sending to it.
    aud_sockaddr_from_address(&address, 0x0100007F, 0);
    ASSERT_EQ(aud_socket_bind(busy, &address), AUD_SUCCESS);
    ASSERT_EQ(aud_socket_local_address(busy, &address), AUD_SUCCESS);
    ASSERT_EQ(aud_socket_sendto(quiet, "x", 1, &address, nullptr), AUD_SUCCESS);

    auto read = std::make_unique<aud_socket_set>();
    aud_socket_set_add(read.get(), quiet);
    aud_socket_set_add(read.get(), busy);
    aud_utime_t patience { 10, 0 };
    int ready = -1;
    ASSERT_EQ(aud_socket_set_wait(read.get(), nullptr, nullptr, &patience, &ready), AUD_SUCCESS);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(read->count, 1u);
    EXPECT_EQ(read->sockets[0], busy);
    aud_socket_close(&quiet);
    aud_socket_close(&busy);
}

TEST(SlotArray, RefusesToDeleteWhileInUse)
{
    EXPECT_EQ(aud_slot_array_create(0), nullptr);
    aud_slot_array* array = aud_slot_array_create(4);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->capacity, 4u);
    array->used = 1;
    // The refusal leaves the array alive, so it can still be reset and deleted below.
    EXPECT_EQ(aud_slot_array_delete(array), AUD_ERR_INVALIDSTATE);
    array->used = 0;
    EXPECT_EQ(aud_slot_array_delete(array), AUD_SUCCESS);
}
