/*
 * Keeps the error state of a stream context: a current code in which kStreamError sticks, and a
 * list of distinct codes.
 */
#include "base/objects/streams/CmStreamContext.h"

#include "base/objects/streams/FStream.h"
#include "base/objects/streams/IStreamErrorHandler.h"

namespace Quillmark {

CmStreamContext::CmStreamContext(FStream* stream, uint8 mode, IStreamErrorHandler* errorHandler)
    : m_stream(stream)
    , m_mode(mode)
    , m_errorHandler(errorHandler)
{
}

void CmStreamContext::setError(int32 code, const char8* text)
{
    // The handler hears repeated codes as well. After -100, a -99 joins the list but leaves the
    // current code at -100.
    if (m_errorHandler)
        m_errorHandler->report(code, text);
    if (m_errorCode != kStreamError)
        m_errorCode = code;
    if (!m_errorCodes.contains(code))
        m_errorCodes.add(code);
}

int32 CmStreamContext::checkError()
{
    if (m_errorCode == kStreamError)
        return kStreamError;
    if (!m_stream || m_stream->isValid())
        return m_errorCode;
    setError(kStreamError, nullptr);
    return m_errorCode;
}

} // namespace Quillmark
