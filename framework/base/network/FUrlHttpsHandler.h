#pragma once

#include "base/network/FUrlHttpHandler.h"

namespace Quillmark {

// The handler registered for "https" (default port 443). There is no secure transport
// here, and sending such a request in plain text would expose it, so every open fails.
class FUrlHttpsHandler : public FUrlHttpHandler {
    QM_CLASS(FUrlHttpsHandler, FUrlHttpHandler)
public:
    using FUrlHttpHandler::FUrlHttpHandler;

    // The registry's factory for "https".
    [[nodiscard]] static FUrlHandler* create(FUrl& url);

    bool open() override { return false; }
};

} // namespace Quillmark
