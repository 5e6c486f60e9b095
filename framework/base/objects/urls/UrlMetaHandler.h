#pragma once

#include "base/core/string/FString.h"
#include "base/objects/object/CmObject.h"

namespace Quillmark {

class FUrl;
class FUrlHandler;

// One entry of the process-wide registry of URL schemes: the scheme, the port a URL of
// that scheme gets when its text names none, and the factory that makes a handler bound
// to a URL. Entries are registered while the framework starts and are only read after.
class UrlMetaHandler : public CmObject {
    QM_CLASS(UrlMetaHandler, CmObject)
public:
    // A new handler for url with one reference for the caller, or null.
    using Factory = FUrlHandler* (*)(FUrl& url);

    UrlMetaHandler(const ConstString& scheme, uint16 defaultPort, Factory factory);

    // Appends an entry to the registry; true.
    static bool registerScheme(const ConstString& scheme, uint16 defaultPort, Factory factory);
    // The default port of the first entry for scheme (compared case-sensitively); false
    // when the scheme is not registered.
    static bool findDefaultPort(const ConstString& scheme, uint16& port);
    // A handler for url from the first entry of its scheme whose factory makes one, with
    // one reference for the caller; null when none does.
    [[nodiscard]] static FUrlHandler* createHandler(FUrl& url);

    const FString& getScheme() const { return m_scheme; }
    uint16 getDefaultPort() const { return m_defaultPort; }

private:
    FString m_scheme;
    uint16 m_defaultPort;
    Factory m_factory;
};

} // namespace Quillmark
