#pragma once

#include "base/core/thread/FEvent.h"
#include "base/core/string/String.h"
#include "base/objects/urls/FUrlHandler.h"

namespace Quillmark {

class FMessage;

// Serves "http" URLs: a small HTTP/1.0 client that sends one GET request, reads the
// response header, follows redirects, answers Basic challenges of a proxy and of the
// server, and leaves its stream at the first byte of the body. The proxy comes from the
// section "HttpHandlerDefaults" of the preference pool.
//
// open blocks on the network and, for a server challenge, until the main thread has asked
// the user for a login (the message "authenticate WWW"), so it belongs on a worker thread.
class FUrlHttpHandler : public FUrlHandler {
    QM_CLASS(FUrlHttpHandler, FUrlHandler)
public:
    // Asks the user for a login under title, filling user and password; true when the user
    // confirmed. Runs on the main thread.
    using LoginPrompt = bool (*)(const String& title, String& user, String& password);
    // Redirects and challenges each start a new attempt; an open gives up after this many.
    static constexpr int32 kMaxAttempts = 8;

    explicit FUrlHttpHandler(FUrl* url)
        : FUrlHandler(url)
    {
    }

    // The registry's factory for "http".
    [[nodiscard]] static FUrlHandler* create(FUrl& url);
    // The dialog that answers server challenges; without one every challenge is declined.
    static void setLoginPrompt(LoginPrompt prompt);

    // True at once while a stream is held (also after a failed attempt: close first).
    bool open() override;
    // Closes and releases the stream; false without one.
    bool close() override;
    // Stops a blocked read on another thread.
    void abort() override;
    // The last "Content-Length:" value.
    int64 getSize() override { return m_contentLength; }
    // Answers "authenticate WWW" with the login prompt.
    int32 handleMessage(FMessage& message) override;

    // Every non-empty response line of the last attempt, each ended by "\n".
    const String& getHeaderText() const { return m_headerText; }

protected:
    // The scheme the URL must keep across redirects.
    virtual const char8* scheme() const { return "http"; }

private:
    enum class Outcome { kSucceeded,
        kFailed,
        kRetry };

    bool attempt();
    bool connect();
    bool sendRequest();
    Outcome readHeader();
    Outcome redirect(const String& line);
    Outcome askForLogin();
    void dropStream();
    void appendRequestTarget(String& request, bool throughProxy) const;

    int64 m_contentLength = 0;
    String m_headerText;
    int32 m_proxyAuthentication = 0;
    int32 m_serverAuthentication = 0;
    String m_user;
    String m_password;
    bool m_promptResult = false;
    FEvent m_promptEvent;
};

} // namespace Quillmark
