#include "base/objects/urls/UrlMetaHandler.h"

#include "base/objects/containers/CmArray.h"
#include "base/objects/urls/FUrl.h"
#include "base/objects/urls/FUrlHandler.h"

namespace Quillmark {

namespace {

// The registry in registration order; it owns its entries.
CmArray& registry()
{
    static CmArray entries;
    return entries;
}

UrlMetaHandler* entryAt(int32 index)
{
    return static_cast<UrlMetaHandler*>(registry().at(index));
}

bool isScheme(const UrlMetaHandler& entry, const ConstString& scheme)
{
    return entry.getScheme().compare(scheme, ConstString::kCaseSensitive) == 0;
}

} // namespace

UrlMetaHandler::UrlMetaHandler(const ConstString& scheme, uint16 defaultPort, Factory factory)
    : m_scheme(scheme)
    , m_defaultPort(defaultPort)
    , m_factory(factory)
{
}

bool UrlMetaHandler::registerScheme(const ConstString& scheme, uint16 defaultPort, Factory factory)
{
    registry().setOwnership(CmContainer::kOwned);
    registry().add(new UrlMetaHandler(scheme, defaultPort, factory));
    return true;
}

bool UrlMetaHandler::findDefaultPort(const ConstString& scheme, uint16& port)
{
    for (int32 i = 0; i < registry().count(); ++i) {
        if (isScheme(*entryAt(i), scheme)) {
            port = entryAt(i)->m_defaultPort;
            return true;
        }
    }
    return false;
}

FUrlHandler* UrlMetaHandler::createHandler(FUrl& url)
{
    for (int32 i = 0; i < registry().count(); ++i) {
        UrlMetaHandler* entry = entryAt(i);
        if (!isScheme(*entry, url.getProtocol()) || !entry->m_factory)
            continue;
        if (FUrlHandler* handler = entry->m_factory(url))
            return handler;
    }
    return nullptr;
}

} // namespace Quillmark
