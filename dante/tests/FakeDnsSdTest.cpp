/*
 * Exercises the fake DNS-SD library through the library's own C calls. The tests that start
 * operations create a FakeDnsSd first, then steer it with scripted replies and injected failures
 * and read its counters afterwards. Replies travel from the fake's queue through
 * DNSServiceProcessResult to a callback, which stores them in the Seen passed as context. The last
 * test needs no fake, since name building and TXT parsing work on their arguments alone.
 */
#include "dante/tests/FakeDnsSd.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>

using namespace dante::fake;

namespace {

struct Seen {
    int calls = 0;
    uint32_t interfaceIndex = 0;
    std::string host;
    uint16_t port = 0;
};

void onResolve(DNSServiceRef, DNSServiceFlags, uint32_t interfaceIndex, DNSServiceErrorType, const char*,
    const char* host, uint16_t port, uint16_t, const unsigned char*, void* context)
{
    auto* seen = static_cast<Seen*>(context);
    seen->calls++;
    seen->interfaceIndex = interfaceIndex;
    seen->host = host;
    // The callback gets the port in network byte order, while DnsSdReply::port is set in host
    // order; without ntohs the check against 4440 would fail on a little-endian machine.
    seen->port = ntohs(port);
}

void onQuery(DNSServiceRef, DNSServiceFlags, uint32_t, DNSServiceErrorType, const char*, uint16_t, uint16_t,
    uint16_t, const void*, uint32_t, void*)
{
}

bool readable(int descriptor)
{
    // The zero timeout makes poll report the present state at once, so a descriptor with nothing
    // to read gives false instead of a hang.
    pollfd entry { descriptor, POLLIN, 0 };
    return poll(&entry, 1, 0) == 1;
}

// The descriptor is readable exactly while replies wait; each process call hands over one.
TEST(FakeDnsSd, DescriptorFollowsQueuedReplies)
{
    FakeDnsSd fake;
    DnsSdReply scripted;
    scripted.interfaceIndex = 1;
    scripted.host = "dev1.local.";
    scripted.port = 4440;
    fake.script(DnsSdCall::Resolve, "dev1", scripted);
    Seen seen;
    DNSServiceRef ref = nullptr;
    ASSERT_EQ(DNSServiceResolve(&ref, 0, 0, "dev1", "_netaudio-arc._udp.", "local", onResolve, &seen),
        kDNSServiceErr_NoError);
    EXPECT_EQ(fake.find(DnsSdCall::Resolve, "dev1"), ref);
    int descriptor = DNSServiceRefSockFD(ref);
    ASSERT_GE(descriptor, 0);
    EXPECT_TRUE(readable(descriptor));
    EXPECT_EQ(DNSServiceProcessResult(ref), kDNSServiceErr_NoError);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.host, "dev1.local.");
    EXPECT_EQ(seen.port, 4440);
    EXPECT_FALSE(readable(descriptor));
    // With no reply left the real call would block; the fake returns an error instead and counts
    // the attempt in blockedReads.
    EXPECT_EQ(DNSServiceProcessResult(ref), kDNSServiceErr_Unknown);
    EXPECT_EQ(fake.blockedReads(), 1u);

    DnsSdReply later;
    later.interfaceIndex = 7;
    fake.reply(ref, later);
    EXPECT_TRUE(readable(descriptor));
    // The failure is injected while a reply still waits: that reply is delivered first with
    // success, and the failure comes out of the call after it.
    fake.failNextProcess(ref, kDNSServiceErr_Firewall);
    EXPECT_EQ(DNSServiceProcessResult(ref), kDNSServiceErr_NoError);
    EXPECT_EQ(seen.interfaceIndex, 7u);
    EXPECT_EQ(DNSServiceProcessResult(ref), kDNSServiceErr_Firewall);
    DNSServiceRefDeallocate(ref);
    EXPECT_TRUE(fake.live().empty());
    EXPECT_EQ(fake.deallocated(), 1u);
}

// The library's refusals on this platform: query flags, reconfirmation, no daemon.
TEST(FakeDnsSd, AnswersLikeTheLibrary)
{
    FakeDnsSd fake;
    DNSServiceRef ref = nullptr;
    EXPECT_EQ(DNSServiceQueryRecord(&ref, 0x500, 0, "dev1.local.", kDNSServiceType_A, kDNSServiceClass_IN, onQuery,
                  nullptr),
        kDNSServiceErr_Unsupported);
    EXPECT_EQ(DNSServiceReconfirmRecord(0, 1, "dev1.local.", kDNSServiceType_A, kDNSServiceClass_IN, 0, nullptr),
        kDNSServiceErr_Unsupported);
    // The request is recorded although it was refused.
    EXPECT_EQ(fake.reconfirmed().size(), 1u);
    fake.failNextStart(DnsSdCall::QueryRecord, kDNSServiceErr_NoMemory);
    EXPECT_EQ(DNSServiceQueryRecord(&ref, 0, 0, "dev1.local.", kDNSServiceType_A, kDNSServiceClass_IN, onQuery,
                  nullptr),
        kDNSServiceErr_NoMemory);
    fake.setDaemonRunning(false);
    EXPECT_EQ(DNSServiceResolve(&ref, 0, 0, "dev1", "_netaudio-arc._udp.", "local", onResolve, nullptr),
        kDNSServiceErr_Unknown);
    // None of the three refused starts leaves an operation behind.
    EXPECT_TRUE(fake.live().empty());
}

TEST(FakeDnsSd, ConstructsEscapedFullNamesAndReadsTxt)
{
    char name[kDNSServiceMaxDomainName];
    ASSERT_EQ(DNSServiceConstructFullName(name, "Mixer.A\\B", "_netaudio-arc._udp", "local."), 0);
    EXPECT_STREQ(name, "Mixer\\.A\\\\B._netaudio-arc._udp.local.");
    // Each TXT entry is a length byte and its text: 4 for "safe", 3 for "a=1". A key without "="
    // is present but has no value, hence the null pointer below.
    const uint8_t txt[] = { 4, 's', 'a', 'f', 'e', 3, 'a', '=', '1' };
    EXPECT_EQ(TXTRecordContainsKey(sizeof txt, txt, "safe"), 1);
    uint8_t length = 0;
    EXPECT_EQ(TXTRecordGetValuePtr(sizeof txt, txt, "safe", &length), nullptr);
    auto* value = static_cast<const uint8_t*>(TXTRecordGetValuePtr(sizeof txt, txt, "a", &length));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(value[0], '1');
}

} // namespace
