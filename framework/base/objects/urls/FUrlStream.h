#pragma once

#include "base/objects/sockets/NStream.h"

namespace Quillmark {

class FUrl;

// The connection stream that network scheme handlers open for a URL. It points to its URL
// without a reference, so that closing it can go through the URL's handler.
class FUrlStream : public NStream {
    QM_CMOBJECT_CLASS(FUrlStream, NStream)
public:
    // Unopened, without a URL.
    FUrlStream() = default;
    explicit FUrlStream(FUrl* url)
        : m_url(url)
    {
    }
    // Shares other's socket; the same URL.
    FUrlStream(const FUrlStream& other) = default;

    [[nodiscard]] CmObject* clone() const override;

    FUrl* getUrl() const { return m_url; }

private:
    FUrl* m_url = nullptr;
};

} // namespace Quillmark
