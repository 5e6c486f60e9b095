#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/object/CmObject.h"
#include "base/objects/streams/FStream.h"

namespace Quillmark {

class FUrl;

// Reaches the data of one URL for its scheme. The URL owns its handler, so the handler
// points to the URL without a reference. A handler is closed until open succeeds and may
// be opened again after close; destroying it releases only its own reference to the
// stream.
class FUrlHandler : public CmObject {
    QM_CLASS(FUrlHandler, CmObject)
public:
    explicit FUrlHandler(FUrl* url)
        : m_url(url)
    {
    }

    virtual bool open() = 0;
    virtual bool close() = 0;
    // Stops a transfer in progress; nothing here.
    virtual void abort() { }
    // The opened stream, without a reference for the caller; null while closed.
    virtual FStream* getStream() { return m_stream.get(); }
    // The size of the opened data; 0 here.
    virtual int64 getSize() { return 0; }

    FUrl* getUrl() const { return m_url; }

protected:
    FUrl* m_url;
    IPtr<FStream> m_stream;
};

} // namespace Quillmark
