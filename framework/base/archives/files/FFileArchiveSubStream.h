#pragma once

#include "base/objects/streams/FStreamProxy.h"

namespace Quillmark {

class FFileArchive;

// The window stream of one archive entry over a stream of its own on the archive file. It
// closes that stream when it goes, and the archive counts the sub-streams that live.
class FFileArchiveSubStream : public FStreamProxy {
    QM_CLASS(FFileArchiveSubStream, FStreamProxy)
public:
    // Takes over the caller's reference to source.
    FFileArchiveSubStream(FFileArchive* archive, FStream* source, int64 start, int64 size);
    FFileArchiveSubStream(const FFileArchiveSubStream&) = delete;
    ~FFileArchiveSubStream() override;

    // A sub-stream of the same window and position over a stream of its own on the archive
    // file; null when the file does not open again.
    [[nodiscard]] CmObject* clone() const override;

private:
    FFileArchive* m_archive;
};

} // namespace Quillmark
