#include "base/network/FUrlHttpHandler.h"
#include "base/network/FUrlHttpsHandler.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/runtime/messages/FMessenger.h"
#include "CannedHttpServer.h"
#include "base/objects/sockets/NStream.h"
#include "base/objects/urls/FUrl.h"
#include "base/preferences/FDefaultPool.h"
#include "base/objects/files/FNFileSystem.h"
#include "platform/tests/support/WatchedChild.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

using namespace Quillmark;
using Quillmark::Test::CannedHttpServer;

namespace {

class HttpHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_server = std::make_unique<TestSupport::WatchedChild>(
            std::vector<std::string> { "python3", QM_FIXTURE_DIR "/http_server.py" },
            TestSupport::WatchedChild::kNoBound);
        ASSERT_TRUE(m_server->started());
        std::string line = m_server->read(11);
        ASSERT_EQ(line.substr(0, 5), "PORT ") << m_server->report();
        m_port = std::stoi(line.substr(5));
        setProxy(false);
    }

    void TearDown() override
    {
        FDefaultPool::global().removeDefaults("HttpHandlerDefaults", 0);
        FUrlHttpHandler::setLoginPrompt(nullptr);
    }

    void setProxy(bool use)
    {
        FDefaults* section = FDefaultPool::global().getDefaults("HttpHandlerDefaults", 0, true);
        section->setInt("Use Proxy", use);
        section->setString("Proxy Host", u"127.0.0.1");
        section->setInt("Proxy Port", m_port);
        section->setString("Proxy User", u"proxyuser");
        section->setString("Proxy Passwd", u"proxypass");
    }

    std::u16string url(const char* path, const char* host = "127.0.0.1") const
    {
        std::string text = std::string("http://") + host + ":" + std::to_string(m_port) + path;
        return std::u16string(text.begin(), text.end());
    }

    static std::string body(FUrlHttpHandler& handler)
    {
        std::string text(static_cast<size_t>(handler.getSize()), '\0');
        int64 read = handler.getStream()->readRaw(text.data(), handler.getSize());
        text.resize(read < 0 ? 0 : static_cast<size_t>(read));
        return text;
    }

    std::string requestFor(const char* host) const
    {
        return std::string("Host: ") + host + "\r\nUser-Agent: Quillmark HTTP URL Handler\r\n\r\n";
    }

    std::unique_ptr<TestSupport::WatchedChild> m_server;
    int m_port = 0;
};

} // namespace

TEST_F(HttpHandlerTest, SendsTheRequestAndLeavesTheStreamAtTheBody)
{
    FUrl address(url("/dir/a b.html").c_str());
    FUrlHttpHandler handler(&address);
    ASSERT_TRUE(handler.open());
    std::string expected = "GET /dir/a%20b.html HTTP/1.0\r\n" + requestFor("127.0.0.1");
    EXPECT_EQ(handler.getSize(), int64(expected.size()));
    EXPECT_EQ(body(handler), expected);
    EXPECT_NE(std::string(handler.getHeaderText().narrowText()).find("HTTP/1.0 200 OK\n"),
        std::string::npos);
    EXPECT_TRUE(handler.close());
    EXPECT_FALSE(handler.close());
}

TEST_F(HttpHandlerTest, FollowsARedirectAndFailsOnErrorsAndOtherSchemes)
{
    FUrl moved(url("/moved").c_str());
    FUrlHttpHandler follows(&moved);
    ASSERT_TRUE(follows.open());
    EXPECT_EQ(std::string(moved.getFile().narrowText()).find("dir/a"), 0u);
    EXPECT_EQ(body(follows).substr(0, 30), "GET /dir/a%20b.html HTTP/1.0\r\n");
    follows.close();

    FUrl missing(url("/missing").c_str());
    FUrlHttpHandler notFound(&missing);
    EXPECT_FALSE(notFound.open());
    EXPECT_EQ(std::string(notFound.getHeaderText().narrowText()).find("HTTP/1.0 404"), 0u);
    notFound.close();

    FUrl secure(url("/secure").c_str());
    FUrlHttpHandler toHttps(&secure);
    EXPECT_FALSE(toHttps.open());
    toHttps.close();

    FUrl loop(url("/loop").c_str());
    FUrlHttpHandler endless(&loop);
    EXPECT_FALSE(endless.open());
    endless.close();
}

TEST_F(HttpHandlerTest, AnswersAProxyChallengeWithTheStoredCredentials)
{
    setProxy(true);
    FUrl address(url("/dir/a b.html", "server").c_str());
    FUrlHttpHandler handler(&address);
    ASSERT_TRUE(handler.open());
    std::string target = "http://server:" + std::to_string(m_port) + "/dir/a%20b.html";
    EXPECT_EQ(body(handler),
        "GET " + target + " HTTP/1.0\r\nHost: server\r\n"
                          "Proxy-Authorization: Basic cHJveHl1c2VyOnByb3h5cGFzcw==\r\n"
                          "User-Agent: Quillmark HTTP URL Handler\r\n\r\n");
    handler.close();
}

TEST_F(HttpHandlerTest, AsksTheMainThreadForALoginOnAServerChallenge)
{
    FUrlHttpHandler::setLoginPrompt([](const String&, String& user, String& password) {
        user.assign("user");
        password.assign("pass");
        return true;
    });
    FUrl address(url("/secret").c_str());
    FUrlHttpHandler handler(&address);
    std::atomic<bool> done { false };
    bool opened = false;
    std::thread opener([&] {
        opened = handler.open();
        done = true;
    });
    while (!done)
        FMessenger::instance()->dispatchMessages();
    opener.join();
    ASSERT_TRUE(opened);
    EXPECT_NE(body(handler).find("Authorization: Basic dXNlcjpwYXNz\r\n"), std::string::npos);
    handler.close();

    FUrlHttpHandler::setLoginPrompt(nullptr);
    FUrlHttpHandler declined(&address);
    done = false;
    std::thread second([&] {
        opened = declined.open();
        done = true;
    });
    while (!done)
        FMessenger::instance()->dispatchMessages();
    second.join();
    EXPECT_FALSE(opened);
}

TEST_F(HttpHandlerTest, SchemesRegisterAndHttpsIsRefused)
{
    OneTimeProcedure::runInit(50);
    FUrl plain(url("/dir/x").c_str());
    ASSERT_TRUE(plain.findHandler());
    EXPECT_TRUE(plain.getHandler()->isTypeOf("FUrlHttpHandler", false));

    FUrl secure(u"https://127.0.0.1/dir/x");
    EXPECT_EQ(secure.getPort(), 443);
    ASSERT_TRUE(secure.findHandler());
    EXPECT_TRUE(secure.getHandler()->isTypeOf("FUrlHttpsHandler", false));
    EXPECT_FALSE(secure.getHandler()->open());
    EXPECT_EQ(secure.getHandler()->getStream(), nullptr);
}

TEST_F(HttpHandlerTest, TheNativeFileSystemOpensAndClosesThroughTheHandler)
{
    OneTimeProcedure::runInit(50);
    FUrl address(url("/dir/page").c_str());
    FNFileSystem& files = FNFileSystem::instance();
    FStream* stream = files.openStream(&address, FFileSystem::kRead, nullptr);
    ASSERT_NE(stream, nullptr);
    ASSERT_NE(address.getHandler(), nullptr);
    EXPECT_EQ(stream, address.getHandler()->getStream());
    EXPECT_TRUE(files.closeStream(stream));
    EXPECT_EQ(address.getHandler()->getStream(), nullptr);
}

// Responses that are cut short, malformed or hostile fail cleanly: the client neither
// reads past a line nor reports them as success, whatever status they claim.
TEST(HttpHandlerResponses, OnlyACompleteSuccessfulHeaderSucceeds)
{
    const std::string longLine(NStream::kMaxLineLength, 'a');
    struct Case {
        const char* what;
        std::string response;
        bool succeeds;
    };
    const Case cases[] = {
        { "complete 200", "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nhi", true },
        { "redirect to an empty location", "HTTP/1.0 302 X\r\nLocation: \r\n\r\n", false },
        { "redirect without a location", "HTTP/1.0 302 X\r\n\r\n", false },
        { "bare proxy challenge", "HTTP/1.0 407 X\r\nProxy-Authenticate:\r\n\r\n", false },
        { "bare server challenge", "HTTP/1.0 401 X\r\nWWW-Authenticate:\r\n\r\n", false },
        { "cut off 404", "HTTP/1.0 404 Not Found\r\nContent-Length: 3\r\n", false },
        { "cut off 200", "HTTP/1.0 200 OK\r\nContent-Length: 3", false },
        { "cut off 302", "HTTP/1.0 302 X\r\n", false },
        { "long line in a 500", "HTTP/1.0 500 X\r\nA: " + longLine + "\r\n\r\n", false },
        { "long line in a 200", "HTTP/1.0 200 OK\r\nA: " + longLine + "\r\n\r\n", false },
        { "zero byte in a 404", std::string("HTTP/1.0 404 X\0\r\n\r\n", 19), false },
        { "zero byte in a 200", std::string("HTTP/1.0 200 OK\r\nA: \0\r\n\r\n", 25), false },
        { "zero byte first", std::string("\0HTTP/1.0 200 OK\r\n\r\n", 20), false },
        { "no status line", "\r\n\r\n", false },
        { "redirect to a port beyond 65535", "HTTP/1.0 302 X\r\nLocation: http://127.0.0.1:65616/\r\n\r\n",
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CannedHttpServer server(c.response);
        ASSERT_NE(server.port(), 0);
        FUrl address(server.url("x").c_str());
        FUrlHttpHandler handler(&address);
        EXPECT_EQ(handler.open(), c.succeeds);
        handler.close();
    }
}

// The login prompt runs on the main thread: a challenge met there is declined at once
// instead of waiting for a prompt that can never run.
TEST(HttpHandlerResponses, AServerChallengeOnTheMainThreadIsDeclined)
{
    FUrlHttpHandler::setLoginPrompt([](const String&, String&, String&) { return true; });
    CannedHttpServer server("HTTP/1.0 401 X\r\nWWW-Authenticate: Basic realm=\"r\"\r\n\r\n");
    FUrl address(server.url("x").c_str());
    FUrlHttpHandler handler(&address);
    EXPECT_FALSE(handler.open());
    handler.close();
    FUrlHttpHandler::setLoginPrompt(nullptr);
}
