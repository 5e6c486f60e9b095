#pragma once

#include "base/objects/urls/FUrlHandler.h"

namespace Quillmark {

// Serves "file" URLs: the file part, percent-decoded, names a file that the native file
// system opens for reading. Each handler holds one reference to its stream, which close
// hands to the file system and destruction releases, so clones never release a stream
// twice and a handler dropped while open does not keep its file open.
class FUrlFileHandler : public FUrlHandler {
    QM_CLASS(FUrlFileHandler, FUrlHandler)
public:
    // Read access shared with other readers.
    static constexpr int32 kOpenMode = 0x05;

    using FUrlHandler::FUrlHandler;
    // The same URL and size, and the stream with a reference of its own.
    FUrlFileHandler(const FUrlFileHandler& other) = default;

    // The registry's factory for "file".
    [[nodiscard]] static FUrlHandler* create(FUrl& url);

    // Opens the file and records its size; false when the file system cannot open it. A
    // stream still open is closed first.
    bool open() override;
    // Hands the stream to the file system to close; false without a stream.
    bool close() override;
    int64 getSize() override { return m_size; }
    [[nodiscard]] CmObject* clone() const override;

private:
    int64 m_size = 0;
};

} // namespace Quillmark
