#pragma once

#include "base/objects/urls/FUrlHandler.h"

namespace Quillmark {

class FUrl;

// The handler of "stmp" URLs, which name a LAN messenger's message port: open connects a
// TCP stream to the URL's host and port (NMessenger::kMessagePort when the URL has none).
// The scheme is registered at start with that default port.
class NUrlMsgHandler : public FUrlHandler {
    QM_CLASS(NUrlMsgHandler, FUrlHandler)
public:
    static constexpr char8 kScheme[] = "stmp";

    explicit NUrlMsgHandler(FUrl* url);

    [[nodiscard]] static FUrlHandler* create(FUrl& url);

    bool open() override;
    bool close() override;
};

} // namespace Quillmark
