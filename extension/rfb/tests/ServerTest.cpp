#include "extension/rfb/ComparingTracker.h"
#include "extension/rfb/InputRate.h"
#include "extension/rfb/Server.h"
#include "extension/rfb/ServerConnection.h"
#include "extension/rfb/tests/RawClient.h"
#include "extension/rfb/tests/TestSourceView.h"

#include "platform/loop/SystemClock.h"
#include "platform/tests/support/WatchedDebugOutput.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

using namespace Quillmark;
using namespace RFBTest;
using Quillmark::RFB::InputRate;
using Quillmark::RFB::Server;

namespace {

constexpr int32 kPanelWidth = 64;
constexpr int32 kPanelHeight = 32;
// The red, green and blue of a pixel; the rest is its alpha.
constexpr uint32 kColourBits = 0xFFFFFF;

uint32 panelPattern(int32 x, int32 y)
{
    return 0xFF000000 | uint32(x * 4) << 16 | uint32(y * 8) << 8 | uint32((x + y) & 0xFF);
}

ClientBytes u16(uint16 v)
{
    return { uint8(v >> 8), uint8(v) };
}

ClientBytes joined(std::initializer_list<ClientBytes> parts)
{
    ClientBytes all;
    for (const ClientBytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

ClientBytes setEncodings(const std::vector<int32>& encodings)
{
    ClientBytes message { 2, 0 };
    const ClientBytes count = u16(uint16(encodings.size()));
    message.insert(message.end(), count.begin(), count.end());
    for (int32 e : encodings)
        message.insert(message.end(), { uint8(uint32(e) >> 24), uint8(uint32(e) >> 16), uint8(uint32(e) >> 8), uint8(e) });
    return message;
}

ClientBytes updateRequest(bool incremental, uint16 x, uint16 y, uint16 w, uint16 h)
{
    return joined({ { 3, uint8(incremental ? 1 : 0) }, u16(x), u16(y), u16(w), u16(h) });
}

// SetPixelFormat: bits, depth, big-endian, true colour, maxima and shifts.
ClientBytes setPixelFormat(uint8 bits, uint8 depth, uint8 bigEndian, uint8 trueColour, uint16 redMax, uint16 greenMax,
    uint16 blueMax, uint8 redShift, uint8 greenShift, uint8 blueShift)
{
    return joined({ { 0, 0, 0, 0, bits, depth, bigEndian, trueColour }, u16(redMax), u16(greenMax), u16(blueMax),
        { redShift, greenShift, blueShift, 0, 0, 0 } });
}

// The entries of a folder of /proc/self: the process's threads or descriptors.
int32 entriesOf(const char* folder)
{
    int32 count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++count;
    }
    return count;
}

int64 processCpuMicroseconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return (int64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000000 + usage.ru_utime.tv_usec
        + usage.ru_stime.tv_usec;
}

// Waits up to waitMs for the condition, polling.
template<typename Condition>
bool waitUntil(Condition condition, int32 waitMs)
{
    const int64 end = platform::monotonicMicroseconds() / 1000 + waitMs;
    while (!condition()) {
        if (platform::monotonicMicroseconds() / 1000 > end)
            return false;
        platform::sleepMilliseconds(10);
    }
    return true;
}

class FramebufferServer : public ::testing::Test {
protected:
    explicit FramebufferServer(int32 width = kPanelWidth, int32 height = kPanelHeight)
        : m_width(width)
        , m_height(height)
        , m_source(width, height, panelPattern)
    {
    }
    void SetUp() override
    {
        ASSERT_TRUE(m_server.start());
        m_port = m_server.getPort();
        ASSERT_NE(m_port, 0);
    }

    // Version, security None and ClientInit (shared); the ServerInit's name length read off.
    bool handshake(RawClient& client, uint8 shared = 1)
    {
        if (!client.connected() || client.read(12) != ClientBytes({ 'R', 'F', 'B', ' ', '0', '0', '3', '.', '0', '0', '8', '\n' }))
            return false;
        client.send(std::string("RFB 003.008\n"));
        if (client.read(2) != ClientBytes({ 1, 1 }))
            return false;
        client.send(ClientBytes { 1 });
        if (client.read(4) != ClientBytes({ 0, 0, 0, 0 }))
            return false;
        client.send(ClientBytes { shared });
        const ClientBytes init = client.read(24);
        if (init.size() != 24)
            return false;
        EXPECT_EQ(bigEndian16(init, 0), m_width);
        EXPECT_EQ(bigEndian16(init, 2), m_height);
        EXPECT_EQ(init[4], 32); // bits per pixel
        return client.read(bigEndian32(init, 20)).size() == bigEndian32(init, 20);
    }

    // One FramebufferUpdate: its rectangles (x, y, w, h, encoding) and, for raw at 32 bits,
    // the pixels.
    struct UpdateRect {
        Rect rect;
        int32 encoding;
        ClientBytes data;
    };
    std::vector<UpdateRect> readUpdate(RawClient& client, int32 bytesPerPixel = 4)
    {
        std::vector<UpdateRect> rects;
        const ClientBytes head = client.read(4);
        if (head.size() != 4 || head[0] != 0)
            return rects;
        for (int32 i = 0; i < bigEndian16(head, 2); ++i) {
            const ClientBytes r = client.read(12);
            if (r.size() != 12)
                return {};
            UpdateRect update { Rect(bigEndian16(r, 0), bigEndian16(r, 2), bigEndian16(r, 0) + bigEndian16(r, 4),
                                    bigEndian16(r, 2) + bigEndian16(r, 6)),
                int32(bigEndian32(r, 8)), {} };
            if (update.encoding == 0) {
                update.data = client.read(size_t(width(update.rect) * height(update.rect) * bytesPerPixel));
            } else if (update.encoding == 16) {
                update.data = client.read(bigEndian32(client.read(4), 0));
            }
            rects.push_back(update);
        }
        return rects;
    }

    const int32 m_width;
    const int32 m_height;
    TestSourceView m_source;
    Server m_server { 0, &m_source };
    uint16 m_port = 0;
};

TEST_F(FramebufferServer, ListensOnTheLoopbackAddressOnly)
{
    // The kernel's table of TCP sockets: local address and port in hex, then the state
    // (0A listening).
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::vector<std::string> listening;
    char port[8];
    std::snprintf(port, sizeof(port), ":%04X", m_port);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        if (state == "0A" && local.size() > 5 && local.substr(local.size() - 5) == port)
            listening.push_back(local);
    }
    EXPECT_EQ(listening, std::vector<std::string> { std::string("0100007F") + port });
}

TEST_F(FramebufferServer, VersionsAndSecurity)
{
    struct Case {
        const char* version;
        ClientBytes offer;
        bool chooses;
        ClientBytes result;
    };
    const Case cases[] = {
        { "RFB 003.003\n", { 0, 0, 0, 1 }, false, {} },
        { "RFB 003.005\n", { 0, 0, 0, 1 }, false, {} },
        { "RFB 003.007\n", { 1, 1 }, true, {} },
        { "RFB 003.008\n", { 1, 1 }, true, { 0, 0, 0, 0 } },
        { "RFB 003.889\n", { 1, 1 }, true, { 0, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        RawClient client(m_port);
        ASSERT_EQ(client.read(12).size(), 12U);
        client.send(std::string(c.version));
        EXPECT_EQ(client.read(c.offer.size()), c.offer) << c.version;
        if (c.chooses)
            client.send(ClientBytes { 1 });
        if (!c.result.empty()) {
            EXPECT_EQ(client.read(c.result.size()), c.result) << c.version;
        }
        client.send(ClientBytes { 1 });
        EXPECT_EQ(client.read(24).size(), 24U) << c.version;
    }
    for (const char* refused : { "RFB 004.000\n", "RFB 002.008\n", "HELLO WORLD\n" }) {
        RawClient client(m_port);
        ASSERT_EQ(client.read(12).size(), 12U);
        client.send(std::string(refused));
        EXPECT_TRUE(client.closedByServer()) << refused;
    }
    // Security type 2: closed without a reply.
    RawClient vnc(m_port);
    ASSERT_EQ(vnc.read(12).size(), 12U);
    vnc.send(std::string("RFB 003.008\n"));
    ASSERT_EQ(vnc.read(2).size(), 2U);
    vnc.send(ClientBytes { 2 });
    EXPECT_TRUE(vnc.read(1).empty());
    EXPECT_TRUE(vnc.closedByServer());
}

TEST_F(FramebufferServer, HostileMessagesCloseTheConnection)
{
    const ClientBytes hostile[] = {
        { 1 },
        { 7 },
        { 255 },
        setPixelFormat(24, 24, 0, 1, 255, 255, 255, 16, 8, 0),
        setPixelFormat(0, 0, 0, 1, 255, 255, 255, 16, 8, 0),
        setPixelFormat(16, 16, 0, 0, 31, 63, 31, 11, 5, 0), // a colour map of 16 bits
        setPixelFormat(32, 33, 0, 1, 255, 255, 255, 16, 8, 0),
        setPixelFormat(16, 16, 0, 1, 31, 63, 31, 12, 5, 0),
        setPixelFormat(8, 8, 0, 1, 7, 7, 7, 0, 3, 6),
        setPixelFormat(32, 24, 0, 1, 65535, 255, 255, 24, 8, 0),
    };
    for (const ClientBytes& message : hostile) {
        RawClient client(m_port);
        ASSERT_TRUE(handshake(client));
        client.send(message);
        client.send(updateRequest(false, 0, 0, 8, 8));
        EXPECT_TRUE(client.closedByServer()) << int(message[0]) << ", " << message.size() << " bytes";
    }
    EXPECT_EQ(m_server.getConnectionCount(), 0);
}

TEST_F(FramebufferServer, LongCutTextIsSkippedAndLongEncodingListsAreRead)
{
    RawClient client(m_port);
    ASSERT_TRUE(handshake(client));
    ClientBytes cut { 6, 0, 0, 0, 0x00, 0x04, 0x93, 0xE0 }; // 300000 bytes
    cut.resize(cut.size() + 300000, 'x');
    ASSERT_TRUE(client.send(cut));
    ASSERT_TRUE(client.send(ClientBytes { 6, 0, 0, 0, 0, 0, 0, 2, 'o', 'k' }));
    std::vector<int32> many(65535, 7);
    many.back() = 16;
    ASSERT_TRUE(client.send(setEncodings(many)));
    ASSERT_TRUE(client.send(updateRequest(false, 0, 0, 1000, 1000)));
    const auto update = readUpdate(client);
    ASSERT_EQ(update.size(), 1U);
    EXPECT_EQ(update[0].rect, Rect(0, 0, kPanelWidth, kPanelHeight));
    EXPECT_EQ(update[0].encoding, 16);
    EXPECT_EQ(m_source.cutTexts(), 1);
}

TEST_F(FramebufferServer, TheFirstListedSupportedEncodingIsUsed)
{
    struct Case {
        std::vector<int32> encodings;
        int32 used;
    };
    const Case cases[] = { { {}, 0 }, { { 5, 16, 0 }, 5 }, { { 7, 16, 5 }, 16 }, { { 1, -239 }, 0 }, { { 256, 2, 4 }, 0 } };
    for (const Case& c : cases) {
        RawClient client(m_port);
        ASSERT_TRUE(handshake(client));
        if (!c.encodings.empty())
            client.send(setEncodings(c.encodings));
        client.send(updateRequest(false, 0, 0, 4, 4));
        const ClientBytes head = client.read(16);
        ASSERT_EQ(head.size(), 16U);
        EXPECT_EQ(int32(bigEndian32(head, 12)), c.used);
    }
}

TEST_F(FramebufferServer, TheZrleStreamLastsThroughSetEncodingsAwayAndBack)
{
    RawClient client(m_port);
    ASSERT_TRUE(handshake(client));
    client.send(setEncodings({ 16 }));
    client.send(updateRequest(false, 0, 0, kPanelWidth, kPanelHeight));
    z_stream inflater {};
    inflateInit(&inflater);
    auto inflated = [&](ClientBytes compressed) {
        ClientBytes out(1 << 20);
        inflater.next_in = compressed.data();
        inflater.avail_in = uInt(compressed.size());
        inflater.next_out = out.data();
        inflater.avail_out = uInt(out.size());
        const int result = inflate(&inflater, Z_SYNC_FLUSH);
        out.resize(out.size() - inflater.avail_out);
        return result == Z_OK ? out : ClientBytes {};
    };
    auto first = readUpdate(client);
    ASSERT_EQ(first.size(), 1U);
    EXPECT_FALSE(inflated(first[0].data).empty());
    client.send(setEncodings({ 16, 5 }));
    m_source.paint(Rect(0, 0, 8, 8), kRed);
    client.send(updateRequest(true, 0, 0, kPanelWidth, kPanelHeight));
    auto second = readUpdate(client);
    ASSERT_EQ(second.size(), 1U);
    EXPECT_EQ(second[0].rect, Rect(0, 0, 8, 8));
    // A solid tile of red, read on in the same zlib stream.
    EXPECT_EQ(inflated(second[0].data), (ClientBytes { 1, 0, 0, 0xFF }));
    // Away to raw and back: ZRLE goes on in the same stream.
    client.send(setEncodings({ 0, 16 }));
    m_source.paint(Rect(0, 0, 8, 8), kWhite);
    client.send(updateRequest(true, 0, 0, kPanelWidth, kPanelHeight));
    const auto raw = readUpdate(client);
    ASSERT_EQ(raw.size(), 1U);
    EXPECT_EQ(raw[0].encoding, 0);
    client.send(setEncodings({ 16 }));
    m_source.paint(Rect(0, 0, 8, 8), kRed);
    client.send(updateRequest(true, 0, 0, kPanelWidth, kPanelHeight));
    const auto back = readUpdate(client);
    ASSERT_EQ(back.size(), 1U);
    EXPECT_EQ(inflated(back[0].data), (ClientBytes { 1, 0, 0, 0xFF }));
    inflateEnd(&inflater);
}

TEST_F(FramebufferServer, UpdatesAnswerRequestsWithWhatChangedInThem)
{
    RawClient client(m_port);
    ASSERT_TRUE(handshake(client));
    // A fresh request: the whole framebuffer, clipped, in one raw rectangle of its pixels.
    client.send(updateRequest(false, 0, 0, 1000, 1000));
    auto whole = readUpdate(client);
    ASSERT_EQ(whole.size(), 1U);
    EXPECT_EQ(whole[0].rect, Rect(0, 0, kPanelWidth, kPanelHeight));
    ASSERT_EQ(whole[0].data.size(), size_t(kPanelWidth * kPanelHeight * 4));
    const uint32 pixel = panelPattern(5, 3);
    const size_t at = (3 * kPanelWidth + 5) * 4;
    EXPECT_EQ(whole[0].data[at], uint8(pixel));
    EXPECT_EQ(whole[0].data[at + 2], uint8(pixel >> 16));

    // Nothing modified: the incremental request waits for a change that meets it.
    client.send(updateRequest(true, 0, 0, 20, 20));
    EXPECT_TRUE(client.silent(200));
    m_source.paint(Rect(5, 5, 30, 30), kRed);
    auto changed = readUpdate(client);
    ASSERT_EQ(changed.size(), 1U);
    EXPECT_EQ(changed[0].rect, Rect(5, 5, 20, 20));
    // The rest stays modified for the next request.
    client.send(updateRequest(true, 0, 0, kPanelWidth, kPanelHeight));
    auto rest = readUpdate(client);
    ASSERT_EQ(rest.size(), 2U);
    EXPECT_EQ(rest[0].rect, Rect(20, 5, 30, 20));
    EXPECT_EQ(rest[1].rect, Rect(5, 20, 30, 30));
}

// A redraw sends only the blocks whose pixels changed, each cut to what was redrawn: the
// picture drawn again as it was sends nothing, and one pixel changed sends its block with
// the pixels as drawn.
TEST_F(FramebufferServer, ARedrawSendsOnlyTheBlocksWhosePixelsChanged)
{
    RawClient client(m_port);
    ASSERT_TRUE(handshake(client));
    client.send(updateRequest(false, 0, 0, kPanelWidth, kPanelHeight));
    ASSERT_EQ(readUpdate(client).size(), 1U);
    // The first drawing after the activation, as the panel's whole picture, has nothing to be
    // compared with.
    const Rect whole(0, 0, kPanelWidth, kPanelHeight);
    client.send(updateRequest(true, 0, 0, kPanelWidth, kPanelHeight));
    m_source.draw(whole, panelPattern);
    ASSERT_EQ(readUpdate(client).size(), 1U);

    const Point changed(37, 21);
    const auto withRed = [&](int32 x, int32 y) { return Point(x, y) == changed ? kRed : panelPattern(x, y); };
    client.send(updateRequest(true, 0, 0, kPanelWidth, kPanelHeight));
    m_source.draw(whole, panelPattern);
    m_source.draw(whole, withRed);
    const auto update = readUpdate(client);
    ASSERT_EQ(update.size(), 1U);
    constexpr int32 kSide = RFB::ComparingTracker::kBlockSize;
    const int32 left = changed.x / kSide * kSide;
    const int32 top = changed.y / kSide * kSide;
    Rect block;
    Rect::getIntersection(Rect(left, top, left + kSide, top + kSide), whole, block);
    EXPECT_EQ(update[0].rect, block) << "the first update after both redraws is the changed pixel's block";
    ASSERT_EQ(update[0].data.size(), size_t(width(block) * height(block) * 4));
    for (int32 y = block.top; y < block.bottom; ++y) {
        for (int32 x = block.left; x < block.right; ++x) {
            const size_t at = size_t((y - block.top) * width(block) + (x - block.left)) * 4;
            const uint32 sent = uint32(update[0].data[at]) | uint32(update[0].data[at + 1]) << 8
                | uint32(update[0].data[at + 2]) << 16;
            ASSERT_EQ(sent, withRed(x, y) & kColourBits) << x << ", " << y;
        }
    }
}

// A panel twice as large as an update answering incremental requests may be.
class LargeFramebufferServer : public FramebufferServer {
protected:
    static constexpr int32 kBandRows = 64;
    LargeFramebufferServer()
        : FramebufferServer(int32(RFB::ServerConnection::kMaxUpdatePixels / kBandRows), 2 * kBandRows)
    {
    }
};

TEST_F(LargeFramebufferServer, LargeChangesGoInBandsInTurnAndFreshRequestsWhole)
{
    RawClient client(m_port);
    ASSERT_TRUE(handshake(client));
    const Rect whole(0, 0, m_width, m_height);
    const Rect top(0, 0, m_width, kBandRows);
    const Rect bottom(0, kBandRows, m_width, m_height);
    auto nextUpdate = [&](bool incremental) {
        client.send(updateRequest(incremental, 0, 0, uint16(m_width), uint16(m_height)));
        std::vector<UpdateRect> update = readUpdate(client);
        EXPECT_EQ(update.size(), 1U);
        return update.empty() ? Rect() : update[0].rect;
    };
    EXPECT_EQ(nextUpdate(false), whole);

    m_source.paint(whole, kRed);
    EXPECT_EQ(nextUpdate(true), top);
    // Changed again meanwhile: the band after the last one goes next, not the top again.
    m_source.paint(whole, kWhite);
    EXPECT_EQ(nextUpdate(true), bottom);
    EXPECT_EQ(nextUpdate(true), top);
    client.send(updateRequest(true, 0, 0, uint16(m_width), uint16(m_height)));
    EXPECT_TRUE(client.silent(200)) << "every band was sent";

    // A change within the limit goes whole across the bands (to the request waiting), and
    // so does all that a fresh request asks for.
    const Rect rows(0, kBandRows - 1, m_width, kBandRows + 1);
    m_source.paint(rows, kRed);
    std::vector<UpdateRect> across = readUpdate(client);
    ASSERT_EQ(across.size(), 1U);
    EXPECT_EQ(across[0].rect, rows);
    m_source.paint(whole, kRed);
    EXPECT_EQ(nextUpdate(false), whole);
}

// A client that asks for many whole updates of a large panel and reads nothing passes the
// backlog and is dropped, with a line; what it then reads (the end aborted may cut it short)
// is whole updates of the picture and at most a piece of one, then the end: nothing follows a
// part that could not go.
TEST_F(LargeFramebufferServer, AClientPastTheBacklogReadsWholeUpdatesThenTheEnd)
{
    TestSupport::WatchedDebugOutput watch;
    RawClient client(m_port);
    ASSERT_TRUE(handshake(client));
    const size_t updateBytes = 4 + 12 + size_t(m_width) * size_t(m_height) * 4;
    const ClientBytes whole = joined({ { 0, 0 }, u16(1), u16(0), u16(0), u16(uint16(m_width)), u16(uint16(m_height)),
        { 0, 0, 0, 0 } });
    ASSERT_TRUE(client.send(updateRequest(false, 0, 0, uint16(m_width), uint16(m_height))));
    const ClientBytes update = client.read(updateBytes);
    ASSERT_EQ(update.size(), updateBytes);
    ASSERT_TRUE(std::equal(whole.begin(), whole.end(), update.begin()));
    // Far more than the backlog and what the two ends' socket buffers hold.
    const size_t requests = 4 * size_t(RFB::ServerConnection::kMaxBacklogBytes) / updateBytes;
    for (size_t i = 0; i < requests; ++i)
        ASSERT_TRUE(client.send(updateRequest(false, 0, 0, uint16(m_width), uint16(m_height))));
    ASSERT_TRUE(waitUntil([&] { return m_server.getConnectionCount() == 0; }, 10000));

    constexpr size_t kChunk = 65536;
    ClientBytes received;
    for (ClientBytes chunk = client.read(kChunk); !chunk.empty(); chunk = client.read(kChunk)) {
        received.insert(received.end(), chunk.begin(), chunk.end());
        if (chunk.size() < kChunk)
            break;
    }
    EXPECT_TRUE(client.closedByServer());
    EXPECT_LT(received.size(), requests * updateBytes);
    size_t differing = 0;
    for (size_t i = 0; i < received.size(); ++i)
        differing += received[i] != update[i % updateBytes] ? 1 : 0;
    EXPECT_EQ(differing, 0U) << "of " << received.size() << " bytes";
    EXPECT_NE(watch.take().find("what waited for it passed the backlog"), std::string::npos);
}

TEST_F(FramebufferServer, InputReachesTheSourceView)
{
    RawClient client(m_port);
    ASSERT_TRUE(handshake(client));
    client.send(ClientBytes { 4, 1, 0, 0, 0, 0, 0xFF, 0xBE });
    client.send(joined({ { 5, 1 }, u16(10), u16(20) }));
    client.send(updateRequest(false, 0, 0, 1, 1));
    ASSERT_EQ(readUpdate(client).size(), 1U);
    ASSERT_EQ(m_source.keys().size(), 1U);
    EXPECT_EQ(m_source.keys()[0].symbol, 0xFFBEU);
    EXPECT_TRUE(m_source.keys()[0].down);
    ASSERT_EQ(m_source.pointer().size(), 1U);
    EXPECT_EQ(m_source.pointer()[0].point, Point(10, 20));
    EXPECT_EQ(m_source.pointer()[0].mask, 1);

    // Leaving with the button down lets go of it where the client last pointed, while
    // another client stays; a client that leaves with none held sends nothing.
    RawClient other(m_port);
    ASSERT_TRUE(handshake(other));
    client.close();
    EXPECT_TRUE(waitUntil([&] { return m_source.pointer().size() == 2; }, RawClient::kWaitMs));
    EXPECT_EQ(m_source.pointer().back().point, Point(10, 20));
    EXPECT_EQ(m_source.pointer().back().mask, 0);
    other.close();
    EXPECT_TRUE(waitUntil([&] { return m_server.getConnectionCount() == 0; }, RawClient::kWaitMs));
    EXPECT_EQ(m_source.pointer().size(), 2U);
}

TEST_F(FramebufferServer, ClientsCountFromSecurityAndAnExclusiveOneRemovesTheOthers)
{
    {
        RawClient early(m_port);
        ASSERT_EQ(early.read(12).size(), 12U);
    }
    RawClient first(m_port);
    ASSERT_TRUE(handshake(first));
    EXPECT_EQ(m_source.activations(), 1);
    RawClient second(m_port);
    ASSERT_TRUE(handshake(second));
    EXPECT_EQ(m_server.getActiveClientCount(), 2);
    RawClient exclusive(m_port);
    ASSERT_TRUE(handshake(exclusive, 0));
    EXPECT_TRUE(first.closedByServer());
    EXPECT_TRUE(second.closedByServer());
    EXPECT_EQ(m_server.getActiveClientCount(), 1);
    EXPECT_EQ(m_source.deactivations(), 0);
    exclusive.close();
    for (int i = 0; i < 500 && m_source.deactivations() == 0; ++i)
        platform::sleepMilliseconds(10);
    EXPECT_EQ(m_source.deactivations(), 1);
    EXPECT_EQ(m_server.getActiveClientCount(), 0);

    RawClient again(m_port);
    ASSERT_TRUE(handshake(again));
    RawClient other(m_port);
    ASSERT_TRUE(handshake(other));
    EXPECT_EQ(m_source.activations(), 2);
    const int64 before = platform::monotonicMicroseconds();
    EXPECT_TRUE(m_server.stop());
    EXPECT_LT(platform::monotonicMicroseconds() - before, int64(RFB::Server::kStopWaitMs) * 1000);
    EXPECT_EQ(m_source.deactivations(), 2);
    EXPECT_TRUE(again.closedByServer());
    EXPECT_FALSE(m_server.stop());
}

// A client that asks for updates and never reads them must not hold up the main thread's
// idle passes, and is dropped with a line that says why, while another client keeps getting
// its updates.
TEST_F(FramebufferServer, AClientThatDoesNotReadIsDroppedWithoutBlockingTheIdlePasses)
{
    TestSupport::WatchedDebugOutput watch;
    RawClient stuck(m_port);
    ASSERT_TRUE(handshake(stuck));
    RawClient reader(m_port);
    ASSERT_TRUE(handshake(reader));
    std::atomic<bool> running { true };
    std::vector<int64> passes;
    std::thread idle([&] {
        for (int32 i = 0; running; ++i) {
            m_source.paint(Rect(0, 0, kPanelWidth, kPanelHeight), i % 2 ? kRed : kWhite);
            passes.push_back(platform::monotonicMicroseconds());
            platform::sleepMilliseconds(2);
        }
    });
    std::thread asking([&] {
        while (running && stuck.send(updateRequest(false, 0, 0, kPanelWidth, kPanelHeight)))
            platform::sleepMilliseconds(1);
    });
    int received = 0;
    for (int i = 0; i < 100; ++i) {
        reader.send(updateRequest(true, 0, 0, kPanelWidth, kPanelHeight));
        if (readUpdate(reader).size() == 1)
            ++received;
    }
    for (int i = 0; i < 2000 && m_server.getConnectionCount() > 1; ++i)
        platform::sleepMilliseconds(10);
    running = false;
    asking.join();
    idle.join();
    EXPECT_EQ(received, 100);
    EXPECT_EQ(m_server.getConnectionCount(), 1);
    EXPECT_TRUE(stuck.closedByServer());
    reader.send(updateRequest(false, 0, 0, 4, 4));
    EXPECT_EQ(readUpdate(reader).size(), 1U);
    int64 longest = 0;
    for (size_t i = 1; i < passes.size(); ++i)
        longest = std::max(longest, passes[i] - passes[i - 1]);
    EXPECT_LT(longest, 1000000) << "the longest pause between idle passes, in microseconds";
    const std::string said = watch.take();
    const size_t drop = said.find("framebuffer server: link ended: the client on port ");
    EXPECT_NE(drop, std::string::npos) << said;
    EXPECT_EQ(said.find("link ended", said.find('\n', drop)), std::string::npos) << "one client dropped: " << said;
}

// A client that changes its buttons far faster than a hand is slowed to the pace (the panel
// takes no more than it allows) and, held back without a break for the second bound, dropped
// with a line; a client beside it keeps its own pace meanwhile.
TEST_F(FramebufferServer, AClientPastThePaceIsSlowedAndThenDropped)
{
    TestSupport::WatchedDebugOutput watch;
    RawClient flooder(m_port);
    ASSERT_TRUE(handshake(flooder));
    RawClient other(m_port);
    ASSERT_TRUE(handshake(other));
    ClientBytes presses;
    for (uint8 i = 0; i < 200; ++i)
        presses = joined({ presses, { 5, uint8((i + 1) % 2) }, u16(1), u16(1) });
    const int64 start = platform::monotonicMicroseconds();
    std::thread pressing([&] {
        while (flooder.send(presses)) {
        }
    });
    EXPECT_TRUE(flooder.closedByServer());
    const int64 held = platform::monotonicMicroseconds() - start;
    pressing.join();
    EXPECT_GE(held, InputRate::kDropAfterMicroseconds);
    const int64 paced = InputRate::kBurst + InputRate::kEventsPerSecond * held / 1000000;
    // Besides the events taken at the pace, the server's own release of a button the
    // flooder held as it was dropped, which comes before its connection ends.
    constexpr int64 kReleaseOfHeldButton = 1;
    EXPECT_LE(int64(m_source.pointer().size()), paced + kReleaseOfHeldButton);
    EXPECT_NE(watch.take().find("far faster than a hand, for seconds; dropped"), std::string::npos);
    other.send(joined({ { 5, 1 }, u16(2), u16(2) }));
    other.send(updateRequest(false, 0, 0, 1, 1));
    ASSERT_EQ(readUpdate(other).size(), 1U);
    EXPECT_EQ(m_source.pointer().back().point, Point(2, 2));
}

// A wheel spun hard with its steps held on the way comes in one go: eight hundred steps,
// 1,600 changes, over its four buttons. A step takes one place of the pace, its press's: the
// client is slowed until the presses past the burst had their places, not dropped, and the
// panel has every change in its order.
TEST_F(FramebufferServer, AWheelSpunInOneGoIsSlowedAndNotDropped)
{
    TestSupport::WatchedDebugOutput watch;
    RawClient client(m_port);
    ASSERT_TRUE(handshake(client));
    constexpr int64 kSteps = 800;
    // Buttons 4 to 7.
    constexpr uint8 kWheel[] = { 0x8, 0x10, 0x20, 0x40 };
    ClientBytes steps;
    for (int64 i = 0; i < kSteps; ++i) {
        for (const uint8 mask : { kWheel[i % 4], uint8(0) }) {
            const ClientBytes change = joined({ { 5, mask }, u16(3), u16(4) });
            steps.insert(steps.end(), change.begin(), change.end());
        }
    }
    const int64 start = platform::monotonicMicroseconds();
    ASSERT_TRUE(client.send(steps));
    client.send(updateRequest(false, 0, 0, 1, 1));
    ASSERT_EQ(readUpdate(client).size(), 1U);
    EXPECT_GE(platform::monotonicMicroseconds() - start,
        (kSteps - InputRate::kBurst) * 1000000 / InputRate::kEventsPerSecond);
    const std::vector<TestSourceView::Pointer> pointer = m_source.pointer();
    ASSERT_EQ(pointer.size(), size_t(2 * kSteps));
    for (size_t i = 0; i < pointer.size(); ++i)
        ASSERT_EQ(pointer[i].mask, i % 2 ? 0 : kWheel[i / 2 % 4]) << "change " << i;
    EXPECT_EQ(watch.take().find("dropped"), std::string::npos);
}

// Clients that stop after the version string hold no connection, thread or descriptor past
// the handshake's time-out; the ones over the cap are closed at once, and a viewer that
// comes after them all is served.
TEST_F(FramebufferServer, StalledHandshakesAreDroppedAndClientsOverTheCapRefused)
{
    TestSupport::WatchedDebugOutput watch;
    constexpr int32 kStalled = 200;
    constexpr int32 kPatienceMs = int32(RFB::ServerConnection::kHandshakeTimeoutMs) * 4;
    const int32 threads = entriesOf("/proc/self/task");
    const int32 descriptors = entriesOf("/proc/self/fd");
    std::vector<std::unique_ptr<RawClient>> stalled;
    int32 greeted = 0;
    for (int32 i = 0; i < kStalled; ++i) {
        stalled.push_back(std::make_unique<RawClient>(m_port));
        if (stalled.back()->read(12, 2000).size() == 12) {
            ++greeted;
            stalled.back()->send(std::string("RFB 003.008\n"));
        }
    }
    EXPECT_EQ(greeted, m_server.getMaxConnections());
    const int64 before = platform::monotonicMicroseconds();
    RawClient over(m_port);
    EXPECT_TRUE(over.closedByServer());
    EXPECT_LT(platform::monotonicMicroseconds() - before, RFB::ServerConnection::kHandshakeTimeoutMs * 1000);
    for (const std::unique_ptr<RawClient>& client : stalled)
        EXPECT_TRUE(client->closedByServer(kPatienceMs));
    const std::string handshakeDrop = "is dropped: it did not end its handshake in time (bound "
        + std::to_string(RFB::ServerConnection::kHandshakeTimeoutMs) + " ms)";
    EXPECT_NE(watch.take().find(handshakeDrop), std::string::npos);
    stalled.clear();
    over.close();
    EXPECT_TRUE(waitUntil([&] { return m_server.getConnectionCount() == 0; }, kPatienceMs));
    EXPECT_TRUE(waitUntil([&] { return entriesOf("/proc/self/task") <= threads; }, kPatienceMs));
    EXPECT_TRUE(waitUntil([&] { return entriesOf("/proc/self/fd") <= descriptors; }, kPatienceMs));
    RawClient viewer(m_port);
    ASSERT_TRUE(handshake(viewer));
    viewer.send(updateRequest(false, 0, 0, 4, 4));
    EXPECT_EQ(readUpdate(viewer).size(), 1U);
}

// The process's descriptors used up while it lives: the limit lowered to spare above those
// open, and the rest opened on /dev/null. All come back at its end, also when an assertion
// ends the test early, so that the tests after it have their descriptors.
class UsedUpDescriptors {
public:
    explicit UsedUpDescriptors(int32 spare)
    {
        if (getrlimit(RLIMIT_NOFILE, &m_old) != 0)
            return;
        rlimit low = m_old;
        low.rlim_cur = rlim_t(entriesOf("/proc/self/fd") + spare);
        m_lowered = setrlimit(RLIMIT_NOFILE, &low) == 0;
        for (int fd = ::open("/dev/null", O_RDONLY); m_lowered && fd >= 0; fd = ::open("/dev/null", O_RDONLY))
            m_filler.push_back(fd);
    }
    UsedUpDescriptors(const UsedUpDescriptors&) = delete;
    UsedUpDescriptors& operator=(const UsedUpDescriptors&) = delete;
    ~UsedUpDescriptors() { giveBack(); }

    bool usedUp() const { return m_lowered && !m_filler.empty(); }
    // Frees one descriptor; false when none is left to free.
    bool freeOne()
    {
        if (m_filler.empty())
            return false;
        ::close(m_filler.back());
        m_filler.pop_back();
        return true;
    }
    void giveBack()
    {
        for (int fd : m_filler)
            ::close(fd);
        m_filler.clear();
        if (std::exchange(m_lowered, false))
            setrlimit(RLIMIT_NOFILE, &m_old);
    }

private:
    rlimit m_old {};
    bool m_lowered = false;
    std::vector<int> m_filler;
};

// With the descriptors used up the accept thread backs off instead of spinning, and the
// client that waited in the backlog is served once they are free again.
TEST_F(FramebufferServer, AcceptBacksOffWhileTheDescriptorsAreUsedUp)
{
    constexpr int32 kSpare = 64;
    constexpr int32 kTries = 8;
    constexpr int64 kMeasureMs = 2000;
    UsedUpDescriptors descriptors(kSpare);
    ASSERT_TRUE(descriptors.usedUp());
    // The client's socket takes the descriptor freed for it; the server's own threads may take
    // it first (an accept that backed off while they were used up), and then one more is freed.
    std::unique_ptr<RawClient> waiting;
    for (int32 tried = 0; tried < kTries && !(waiting && waiting->connected()) && descriptors.freeOne(); ++tried)
        waiting = std::make_unique<RawClient>(m_port);
    ASSERT_TRUE(waiting && waiting->connected());
    const int64 cpuBefore = processCpuMicroseconds();
    platform::sleepMilliseconds(int32(kMeasureMs));
    const int64 cpu = processCpuMicroseconds() - cpuBefore;
    descriptors.giveBack();
    EXPECT_LT(cpu, kMeasureMs * 1000 / 20) << "microseconds of CPU while accept fails";
    EXPECT_TRUE(handshake(*waiting));
}

} // namespace
