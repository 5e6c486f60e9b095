// Runs inside the namespaces that in-network-namespace.sh makes: SAP announcements sent
// with socat from the peer namespace reach the browse's AES67 sessions over the veth.
#include "dante/stack/browse/BrowseAdhoc.h"
#include "dante/stack/io/Clock.h"
#include "dante/stack/io/Environment.h"
#include "dante/stack/io/Interfaces.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

using namespace dante;

namespace {

// Microseconds added to the fixed clock reading; a test moves time by raising it. The fixture does
// not put it back to zero, so the shift stays for the rest of the process.
std::int64_t g_offset = 0;
std::int64_t shiftedNow()
{
    return g_offset + 1'000'000'000;
}
// Both entries use the same function, so the two readings jump together when the offset changes.
constexpr aud_clock_source kShiftedClock { shiftedNow, shiftedNow };

std::vector<std::uint8_t> sapPacket(std::uint8_t flags, std::uint16_t hash)
{
    const std::string sdp = "v=0\r\no=- 42 1 IN IP4 10.77.0.1\r\ns=Peer stream\r\nc=IN IP4 239.69.0.9/32\r\n"
                            "t=0 0\r\nm=audio 5004 RTP/AVP 98\r\na=rtpmap:98 L24/48000/2\r\na=ptime:1\r\n";
    // The hash goes high byte first: 0x0102 becomes 01 02. The zero before it says that no
    // authentication data follows, so the payload type starts at byte 8, straight after the source
    // address 10.77.0.1.
    std::vector<std::uint8_t> packet { flags, 0, static_cast<std::uint8_t>(hash >> 8), static_cast<std::uint8_t>(hash),
        10, 77, 0, 1 };
    const char type[] = "application/sdp";
    // sizeof counts the closing zero, which has to be in the packet because it separates the
    // payload type from the SDP text. The type takes 16 bytes, so the SDP starts at byte 24.
    packet.insert(packet.end(), type, type + sizeof type);
    packet.insert(packet.end(), sdp.begin(), sdp.end());
    return packet;
}

// Sends the packet from the peer namespace with socat.
bool sendFromPeer(const std::vector<std::uint8_t>& packet)
{
    // The folder must outlive the command. std::system returns only when socat has ended, so the
    // file is there for as long as it is read.
    TestSupport::TemporaryFolder folder("qm-sap");
    std::string path = folder.at("packet");
    TestSupport::writeFile(path, std::string(packet.begin(), packet.end()));
    std::string command = "ip netns exec qmpeer socat -u OPEN:" + path + " UDP-SENDTO:239.255.255.255:9875 2>&1";
    // Success means that socat sent the datagram, not that the browse received it; awaitChange
    // covers the receiving side.
    return std::system(command.c_str()) == 0;
}

struct Sessions {
    std::vector<std::pair<int, std::string>> changes;
};

class SapNamespaceTest : public testing::Test {
protected:
    // googletest runs TearDown even when this method skips or stops at a failed ASSERT, so env may
    // still be null there.
    void SetUp() override
    {
        ASSERT_NE(std::getenv("QM_PEER_NETNS"), nullptr) << "run through in-network-namespace.sh";
        if (std::system("command -v socat >/dev/null") != 0)
            GTEST_SKIP() << "socat is missing";
        aud_clock_set_source(&kShiftedClock);
        ASSERT_EQ(aud_env_acquire_shared(&env), AUD_SUCCESS);
        std::vector<aud_interface> list;
        ASSERT_EQ(aud_interface_list_with_env(env, &list), AUD_SUCCESS);
        for (const aud_interface& interface : list) {
            if (std::string(interface.name) == "qmveth1")
                config.interfaceIndex[0] = interface.index;
        }
        // The index stays zero when the loop finds no interface of that name, and the test stops
        // here.
        ASSERT_NE(config.interfaceIndex[0], 0);
        config.networkCount = 1;
        config.networkMask = 1;
        config.resolveTimeout = { 30, 0 };
        ASSERT_EQ(db_adhoc_browse_new(env, DB_TYPE_AES67_DEVICE, nullptr, &browse), AUD_SUCCESS);
        // Registered before the browse starts, so that no change can be missed. The lambda
        // captures nothing and so converts to a plain function pointer; the log reaches it through
        // the user pointer.
        db_adhoc_browse_set_sap_callback(
            browse,
            [](void* user, const db_node* node, int change) {
                // The name is copied into a std::string, so the entry stays valid after the node
                // is removed.
                static_cast<Sessions*>(user)->changes.emplace_back(change, node->session->sdp.name);
            },
            &sessions);
        ASSERT_EQ(db_adhoc_browse_start_config(browse, &config), AUD_SUCCESS);
    }
    void TearDown() override
    {
        // The browse was created on env, so it goes first.
        db_adhoc_browse_delete(browse);
        if (env)
            aud_env_release(env);
        aud_clock_set_source(nullptr);
    }
    // Passes until a change arrives, at most ten seconds.
    void awaitChange()
    {
        std::size_t before = sessions.changes.size();
        // The deadline uses the real steady clock. The shifted clock stands still between tests'
        // own changes of the offset, so a deadline on it would not come. Running out of time is no
        // failure here; callers check the number of changes afterwards.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (sessions.changes.size() == before && std::chrono::steady_clock::now() < end) {
            aud_socket_set set;
            ASSERT_EQ(db_adhoc_browse_get_fdset(browse, &set), AUD_SUCCESS);
            // Waits at most 100 ms a pass, so the deadline is looked at regularly even when
            // nothing arrives.
            aud_utime_t wait { 0, 100'000 };
            aud_socket_set_wait(&set, nullptr, nullptr, &wait, nullptr);
            ASSERT_EQ(db_adhoc_browse_process_fdset(browse, &set, nullptr), AUD_SUCCESS);
        }
    }

    aud_env* env = nullptr;
    db_browse_config config {};
    db_adhoc_browse* browse = nullptr;
    Sessions sessions;
};

} // namespace

TEST_F(SapNamespaceTest, AnnouncementAddsDeletionRemovesSilenceExpires)
{
    ASSERT_TRUE(sendFromPeer(sapPacket(0x20, 0x0101)));
    awaitChange();
    ASSERT_EQ(sessions.changes.size(), 1u);
    EXPECT_EQ(sessions.changes[0], std::make_pair(static_cast<int>(DB_NODE_ADDED), std::string("Peer stream")));
    ASSERT_EQ(browse->sap->sessions.count, 1u);
    auto* session = static_cast<db_sap_session*>(browse->sap->sessions.head->element);
    EXPECT_EQ(session->sdp.sampleRate, 48000u);
    EXPECT_EQ(session->sdp.packetTimeMicroseconds, 1000u);

    // 0x24 is 0x20, version 1 in the top three bits, plus the deletion bit 0x04.
    ASSERT_TRUE(sendFromPeer(sapPacket(0x24, 0x0101)));
    awaitChange();
    ASSERT_EQ(sessions.changes.size(), 2u);
    EXPECT_EQ(sessions.changes[1].first, DB_NODE_REMOVED);

    ASSERT_TRUE(sendFromPeer(sapPacket(0x20, 0x0102)));
    awaitChange();
    ASSERT_EQ(sessions.changes.size(), 3u);
    // The session was last heard at the current fake time, so this makes its age exactly the
    // expiry limit.
    g_offset += DB_SAP_EXPIRY_SECONDS * 1'000'000;
    // No socket set is passed: expiry must work from the clock alone, without a packet coming in.
    ASSERT_EQ(db_adhoc_browse_process_fdset(browse, nullptr, nullptr), AUD_SUCCESS);
    ASSERT_EQ(sessions.changes.size(), 4u) << "an hour of silence";
    EXPECT_EQ(sessions.changes[3].first, DB_NODE_REMOVED);
}
