#include "base/objects/files/FNReplacingWriter.h"

#include "base/objects/streams/FStream.h"
#include "platform/files/FileReplace.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FStoredFiles.h"

#include <string>
#include <utility>

namespace Quillmark {

FNReplacingWriter::FNReplacingWriter(const FNPath& target)
    : m_target(adoptRef(new FNPath(target)))
{
    String name(target.getName());
    name.append(u".tmp");
    m_temporary = adoptRef(new FNPath(target));
    m_temporary->setName(name);
}

FNReplacingWriter::~FNReplacingWriter()
{
    close();
    if (!m_committed)
        FNFileSystem::instance().deleteFile(m_temporary);
}

FStream* FNReplacingWriter::stream()
{
    if (m_stream || m_committed || m_refused)
        return m_stream;
    m_refused = !FStoredFiles::mayReplace(*m_target);
    if (!m_refused)
        m_stream = FNFileSystem::instance().createStream(m_temporary, FFileSystem::kWrite, nullptr);
    return m_stream;
}

bool FNReplacingWriter::commit()
{
    if (m_committed || !m_stream || !close())
        return false;
    std::string from;
    std::string to;
    if (!m_temporary->getNativePath(from) || !m_target->getNativePath(to))
        return false;
    m_committed = !platform::replaceFile(from.c_str(), to.c_str()).failed();
    return m_committed;
}

bool FNReplacingWriter::close()
{
    FStream* stream = std::exchange(m_stream, nullptr);
    if (!stream)
        return false;
    stream->flush();
    bool valid = stream->isValid();
    FNFileSystem::instance().closeStream(stream);
    return valid;
}

} // namespace Quillmark
