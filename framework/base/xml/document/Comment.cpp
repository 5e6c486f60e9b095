/*
 * Writes a comment node in three parts, stopping at the first failure.
 */
#include "base/xml/document/Comment.h"

namespace Quillmark {

bool Comment::write(IByteStream& stream) const
{
    return writeBytes(stream, "<!--") && writeUtf8(m_name, stream) && writeBytes(stream, "-->");
}

} // namespace Quillmark
