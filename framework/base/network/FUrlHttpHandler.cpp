/*
 * Fetches http URLs by sending a GET request over a TCP stream and reading the reply's header, and
 * registers the http and https schemes with their handler factories. open() drives the work: it
 * connects, sends the request, reads the header, and starts again after a redirect or a Basic
 * login challenge. The attempts share state through members: the URL that a redirect rewrites, the
 * two authentication flags and the user name and password. A server login is asked for on the main
 * thread while the opening thread waits, so an open that may meet one has to run on another
 * thread.
 */
#include "base/network/FUrlHttpHandler.h"

#include "base/core/object/ClassFactory.h"
#include "base/core/object/OneTimeProcedure.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/objects/text/TranslationTable.h"
#include "base/core/string/Base64.h"
#include "base/objects/urls/FUrl.h"
#include "base/network/FUrlHttpsHandler.h"
#include "base/objects/urls/FUrlStream.h"
#include "base/objects/urls/UrlMetaHandler.h"
#include "base/core/runtime/IDefaultPool.h"
#include "platform/process/Thread.h"

#include <cstdlib>
#include <cstring>

namespace Quillmark {

namespace {

constexpr const char8* kSettings = "HttpHandlerDefaults";
// Ties askForLogin, which posts a message of this name, to handleMessage, which answers it; other
// names go to the base class.
constexpr const char8* kAuthenticateMessage = "authenticate WWW";
constexpr int32 kTcp = 6;

// Shared by the handlers of the process. While it is null, a server's login challenge ends in
// failure.
FUrlHttpHandler::LoginPrompt loginPrompt = nullptr;

bool registerHttp(OneTimeProcedure&)
{
    return UrlMetaHandler::registerScheme(String("http"), 80, FUrlHttpHandler::create);
}

bool registerHttps(OneTimeProcedure&)
{
    return UrlMetaHandler::registerScheme(String("https"), 443, FUrlHttpsHandler::create);
}

// Static objects, so the schemes are registered without a call from other code; the https factory
// is also defined here.
OneTimeProcedure httpRegistration(true, registerHttp, "FUrlHttpHandler", 50);
OneTimeProcedure httpsRegistration(true, registerHttps, "FUrlHttpsHandler", 50);

// The proxy settings, read afresh for every attempt; missing values count as 0 or empty.
struct ProxySettings {
    bool useProxy = false;
    String host;
    uint16 port = 0;
    String user;
    String password;

    // Without a pool the defaults stay, which means a direct connection.
    ProxySettings()
    {
        FUnknown* made = ClassFactory::instance()->createObject(IDefaultPool::iid);
        IDefaultPool* pool = nullptr;
        if (!made || made->queryInterface(IDefaultPool::iid, reinterpret_cast<void**>(&pool)) != kResultOk) {
            if (made)
                made->release();
            return;
        }
        int32 number = 0;
        useProxy = pool->queryInt(kSettings, "Use Proxy", &number) && number != 0;
        if (pool->queryInt(kSettings, "Proxy Port", &number))
            port = static_cast<uint16>(number);
        host.assign(pool->getString(kSettings, "Proxy Host"));
        user.assign(pool->getString(kSettings, "Proxy User"));
        password.assign(pool->getString(kSettings, "Proxy Passwd"));
        // The pool interface and the created object are two references, and each needs its own
        // release.
        pool->release();
        made->release();
    }
};

// A line end that a lone carriage return or line feed left in the line.
void dropLineEnd(String& line)
{
    int32 length = line.length();
    while (length > 0 && (line.getChar8(length - 1) == '\r' || line.getChar8(length - 1) == '\n'))
        --length;
    if (length < line.length())
        line.remove(length);
}

bool startsWith(const String& line, const char8* prefix)
{
    return std::strncmp(line.narrowText(), prefix, std::strlen(prefix)) == 0;
}

// Whether line is the header name and a Basic challenge; a bare name is none.
bool isBasicChallenge(const String& line, const char8* name)
{
    // "WWW-Authenticate: Basic realm=x" passes, since the text after the blanks starts with
    // "Basic"; a Digest challenge does not, and readHeader then reads on.
    if (!startsWith(line, name))
        return false;
    const char8* value = line.narrowText() + std::strlen(name);
    while (*value == ' ' || *value == '\t')
        ++value;
    return std::strncmp(value, "Basic", 5) == 0;
}

// The first decimal number at or after offset; 0 when there is none.
int64 numberAfter(const String& line, int32 offset)
{
    const char8* text = line.narrowText();
    int32 length = line.length();
    for (int32 i = offset; i < length; ++i) {
        // Text before the first digit is skipped and the number ends at the first character that
        // is no digit: " 512 bytes" gives 512.
        if (text[i] >= '0' && text[i] <= '9')
            return std::strtoll(text + i, nullptr, 10);
    }
    return 0;
}

// The status of a status line "HTTP/x.y nnn ..."; 0 for any other line.
int32 statusOf(const String& line)
{
    if (!startsWith(line, "HTTP/"))
        return 0;
    // For "HTTP/1.1 404 Not Found" the space is at 8 and the search from 9 gives 404. Starting
    // after the space keeps the version digits out of the status.
    int32 space = line.findNext(0, ' ');
    return space < 0 ? 0 : static_cast<int32>(numberAfter(line, space + 1));
}

// "name: Basic " and the Base64 form of user:password in the ANSI code page.
void appendCredentials(String& request, const char8* header, const String& user,
    const String& password)
{
    String pair(user);
    pair.append(":");
    pair.append(password);
    // The Base64 form is made from bytes, so the pair is narrowed before its text and length are
    // taken. "a:b" becomes "YTpi".
    pair.toMultiByte();
    request.append(header);
    request.append(": Basic ");
    appendBase64(pair.narrowText(), pair.length(), request);
    request.append("\r\n");
}

} // namespace

FUrlHandler* FUrlHttpHandler::create(FUrl& url)
{
    return new FUrlHttpHandler(&url);
}

FUrlHandler* FUrlHttpsHandler::create(FUrl& url)
{
    return new FUrlHttpsHandler(&url);
}

void FUrlHttpHandler::setLoginPrompt(LoginPrompt prompt)
{
    loginPrompt = prompt;
}

// On success the stream stands just behind the header's empty line, so the next read gives the
// body. An open stream is kept as it is and no second request is sent.
bool FUrlHttpHandler::open()
{
    if (m_stream)
        return true;
    // Each redirect or challenge starts a new attempt; a server that keeps asking fails.
    for (int32 attempts = 0; attempts < kMaxAttempts; ++attempts) {
        // Cleared per attempt, so the text kept is that of the last reply and not of the redirects
        // before it.
        m_headerText.assign("");
        if (!connect())
            return false;
        if (!sendRequest())
            return false;
        Outcome outcome = readHeader();
        if (outcome != Outcome::kRetry)
            return outcome == Outcome::kSucceeded;
    }
    return false;
}

bool FUrlHttpHandler::connect()
{
    if (!m_url)
        return false;
    ProxySettings proxy;
    auto* stream = new FUrlStream(m_url);
    m_stream = stream;
    // m_stream holds its own reference from here on, which keeps the local pointer valid after the
    // creating reference is given up.
    stream->release();
    // With a proxy the connection goes to the proxy's address; the URL's own host then travels
    // only in the request text.
    String host(proxy.useProxy ? proxy.host : m_url->getHost());
    host.toMultiByte();
    uint16 port = proxy.useProxy ? proxy.port : m_url->getPort();
    return stream->open(host.narrowText(), port, kTcp);
}

void FUrlHttpHandler::appendRequestTarget(String& request, bool throughProxy) const
{
    if (throughProxy) {
        request.append(m_url->getProtocol());
        request.append("://");
        request.append(m_url->getHost());
        if (m_url->getPort() != 0) {
            String port;
            port.printf(":%u", unsigned(m_url->getPort()));
            request.append(port);
        }
    }
    // The stored file part is encoded once more, as it is sent.
    String file(m_url->getFile());
    FUrl::percentEncode(file);
    request.append("/");
    request.append(file);
}

bool FUrlHttpHandler::sendRequest()
{
    ProxySettings proxy;
    String request("GET ");
    appendRequestTarget(request, proxy.useProxy);
    // With version 1.0 the server does not answer in chunked coding, so the body can be read from
    // the stream as it comes.
    request.append(" HTTP/1.0\r\nHost: ");
    request.append(m_url->getHost());
    request.append("\r\n");
    // The flags are set by readHeader after a challenge, so the first request of a new handler
    // carries no credentials. Those for the proxy come from the settings, those for the server
    // from the login prompt.
    if (m_proxyAuthentication)
        appendCredentials(request, "Proxy-Authorization", proxy.user, proxy.password);
    if (m_serverAuthentication)
        appendCredentials(request, "Authorization", m_user, m_password);
    request.append("User-Agent: Quillmark HTTP URL Handler\r\n\r\n");
    request.toMultiByte();
    auto* stream = static_cast<FUrlStream*>(m_stream.get());
    // A partial write counts as failure, since the server would wait for the rest of the request.
    if (stream->writeRaw(request.narrowText(), request.length()) == request.length())
        return true;
    stream->close();
    return false;
}

// Decides by the status and the header lines in the order they arrive. A redirect or challenge is
// acted on at its own line, and the rest of that reply is dropped with its stream. A 401 without a
// Basic challenge runs on to the empty line and fails there, as does a 302 without a location.
FUrlHttpHandler::Outcome FUrlHttpHandler::readHeader()
{
    auto* stream = static_cast<FUrlStream*>(m_stream.get());
    int32 status = 0;
    bool first = true;
    String line;
    NStream::LineEnd end = NStream::LineEnd::kConnectionEnd;
    // Only a header closed by its empty line counts: one cut short, or holding a line too
    // long or a zero byte, fails whatever its status said.
    while (stream->readLine(line, end) > 0 && end == NStream::LineEnd::kLineFeed) {
        dropLineEnd(line);
        if (!line.isEmpty()) {
            m_headerText.append(line);
            m_headerText.append("\n");
        }
        // Only the first line can set the status. If it is no status line the status stays 0, and
        // no later line can make the reply succeed.
        if (first) {
            status = statusOf(line);
            first = false;
            continue;
        }
        if (line.isEmpty())
            return status >= 200 && status <= 299 ? Outcome::kSucceeded : Outcome::kFailed;
        if (startsWith(line, "Content-Length:")) {
            m_contentLength = numberAfter(line, 16);
            continue;
        }
        if (startsWith(line, "Location:") && (status == 301 || status == 302 || status == 307))
            return redirect(line);
        if (status == 407 && isBasicChallenge(line, "Proxy-Authenticate:")) {
            // No prompt is needed here, because the next attempt reads the proxy's user and
            // password from the settings. If they are refused again, the limit in open() ends the
            // loop.
            m_proxyAuthentication = 1;
            dropStream();
            return Outcome::kRetry;
        }
        if (status == 401 && isBasicChallenge(line, "WWW-Authenticate:")) {
            m_serverAuthentication = 1;
            dropStream();
            return askForLogin();
        }
    }
    return Outcome::kFailed;
}

// Rewrites m_url itself, so the next attempt's connect and sendRequest pick up the new host, port
// and file without further help.
FUrlHttpHandler::Outcome FUrlHttpHandler::redirect(const String& line)
{
    // Skips the 9 characters of "Location:"; trim then takes the blanks around the address.
    String target(line.narrowText() + 9);
    target.trim();
    target.toWideString();
    if (target.isEmpty() || m_url->setUrlText(target.wideText()) != kResultOk)
        return Outcome::kFailed;
    // The location is sent percent-coded; the URL keeps its file part plain, as the
    // request codes it once.
    String file(m_url->getFile());
    // A location ending in "a%20b" is stored as "a b" and goes out as "a%20b" again.
    FUrl::percentDecode(file);
    m_url->setFile(file, false);
    static_cast<FUrlStream*>(m_stream.get())->close();
    // This handler speaks one scheme only, so a redirect from http to https, or the other way, is
    // not followed.
    if (m_url->getProtocol().compare(ConstString(scheme()), ConstString::kIgnoreCase) != 0)
        return Outcome::kFailed;
    m_stream = nullptr;
    return Outcome::kRetry;
}

FUrlHttpHandler::Outcome FUrlHttpHandler::askForLogin()
{
    // The prompt runs on the main thread; waiting for it there would wait for ever.
    if (platform::isMainThread())
        return Outcome::kFailed;
    // The message is handled on the main thread, which fills m_user, m_password and m_promptResult
    // before it signals. They may be read here only after the wait.
    FMessenger::instance()->postMessage(this, new FMessage(kAuthenticateMessage));
    m_promptEvent.wait();
    return m_promptResult ? Outcome::kRetry : Outcome::kFailed;
}

int32 FUrlHttpHandler::handleMessage(FMessage& message)
{
    if (message.name().compare(ConstString(kAuthenticateMessage)) != 0)
        return FUrlHandler::handleMessage(message);
    m_promptResult = false;
    String title(TranslationTable::translateText(u"Authentication needed"));
    // False when no prompt is set or the prompt answers false; askForLogin then gives up instead
    // of retrying.
    m_promptResult = loginPrompt && loginPrompt(title, m_user, m_password);
    // Signalled whatever the prompt answered, since the thread in askForLogin waits without a time
    // limit.
    m_promptEvent.signal();
    return 1;
}

void FUrlHttpHandler::dropStream()
{
    static_cast<FUrlStream*>(m_stream.get())->close();
    m_stream = nullptr;
}

// Answers false when there is no stream, so a second close in a row does nothing.
bool FUrlHttpHandler::close()
{
    if (!m_stream)
        return false;
    bool closed = static_cast<FUrlStream*>(m_stream.get())->close();
    m_stream = nullptr;
    return closed;
}

// Leaves m_stream set, so close() is still needed to let the stream go.
void FUrlHttpHandler::abort()
{
    if (m_stream)
        static_cast<FUrlStream*>(m_stream.get())->abort();
}

} // namespace Quillmark
