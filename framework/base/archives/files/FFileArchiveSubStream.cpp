/*
 * Gives one archive entry a window over a source stream that it closes itself, and keeps the
 * archive's count of living sub-streams in step.
 */
#include "base/archives/files/FFileArchiveSubStream.h"

#include "base/archives/files/FFileArchive.h"
#include "base/objects/files/FNFileSystem.h"

namespace Quillmark {

FFileArchiveSubStream::FFileArchiveSubStream(FFileArchive* archive, FStream* source, int64 start,
    int64 size)
    : FStreamProxy(source, start, size, 1)
    , m_archive(archive)
{
    m_archive->retainSubStream();
}

FFileArchiveSubStream::~FFileArchiveSubStream()
{
    if (FStream* source = getSource())
        FNFileSystem::instance().closeStream(source);
    // The archive is held by a bare pointer, so it must outlive its sub-streams.
    m_archive->releaseSubStream();
}

CmObject* FFileArchiveSubStream::clone() const
{
    FStream* source = FNFileSystem::instance().openStream(m_archive->getArchivePath(),
        FFileSystem::kRead | FFileSystem::kShareRead, nullptr);
    if (!source)
        return nullptr;
    auto* copy = new FFileArchiveSubStream(m_archive, source, getStart(), getWindowSize());
    // The position counts from the start of the source, the seek from the start of the window:
    // with start 100 and position 130 the copy seeks to 30.
    copy->seek(getPosition() - getStart(), FStreamer::kSeekSet);
    return copy;
}

} // namespace Quillmark
