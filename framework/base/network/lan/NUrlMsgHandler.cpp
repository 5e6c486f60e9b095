#include "base/network/lan/NUrlMsgHandler.h"

#include "base/core/object/OPtr.h"
#include "base/core/object/OneTimeProcedure.h"
#include "base/network/lan/NMessenger.h"
#include "base/objects/sockets/NStream.h"
#include "base/objects/urls/FUrl.h"
#include "base/objects/urls/UrlMetaHandler.h"

namespace Quillmark {

namespace {

bool registerMessageScheme(OneTimeProcedure&)
{
    return UrlMetaHandler::registerScheme(String(NUrlMsgHandler::kScheme), NMessenger::kMessagePort,
        NUrlMsgHandler::create);
}

OneTimeProcedure messageSchemeRegistration(true, registerMessageScheme, "NUrlMsgHandler", 50);

} // namespace

NUrlMsgHandler::NUrlMsgHandler(FUrl* url)
    : FUrlHandler(url)
{
}

FUrlHandler* NUrlMsgHandler::create(FUrl& url) { return new NUrlMsgHandler(&url); }

bool NUrlMsgHandler::open()
{
    QM_ASSERT(m_url, "a message handler serves a URL");
    uint16 port = m_url->getPort() ? m_url->getPort() : NMessenger::kMessagePort;
    OPtr<NStream> stream = adoptRef(new NStream);
    if (!stream->open(m_url->getHost().narrowText(), port, platform::kProtocolTcp))
        return false;
    m_stream = stream;
    return true;
}

bool NUrlMsgHandler::close()
{
    if (!m_stream)
        return false;
    bool closed = static_cast<NStream*>(m_stream.get())->close();
    m_stream = nullptr;
    return closed;
}

} // namespace Quillmark
