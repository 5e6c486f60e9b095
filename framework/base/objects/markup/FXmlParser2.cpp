/*
 * Drives expat in a pull loop: parse reads the stream piece by piece into expat's buffer, and
 * expat calls back into the static event functions, which pass each event to the handler. The
 * handler can stop or suspend the parse from within an event, and the loop learns of it through
 * the status of the current piece. After a suspension, resume finishes the piece already buffered
 * and then returns to the same loop. A parser that could not be created stays null, which the
 * methods check before using it.
 */
#include "base/objects/markup/FXmlParser2.h"

#include "base/core/streams/IByteStream.h"
#include "base/core/string/String.h"
#include "base/objects/markup/INewXmlHandler.h"

#include <expat.h>

namespace Quillmark {

MetaClass FXmlParser2::metaClassRecord {
    nullptr,
    []() -> FUnknown* { return static_cast<INewXmlParser*>(new FXmlParser2); },
    &FXmlParser2::cid,
    &CmObject::metaClassRecord,
};

void FXmlParser2::ParserDeleter::operator()(XML_ParserStruct* parser) const
{
    XML_ParserFree(parser);
}

FXmlParser2::FXmlParser2(INewXmlHandler* handler, const char8* encoding)
    : m_parser(XML_ParserCreate(encoding))
    , m_handler(handler)
{
    installHandlers();
}

FXmlParser2::~FXmlParser2() = default;

tresult FXmlParser2::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<INewXmlParser>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

void FXmlParser2::installHandlers()
{
    if (!m_parser)
        return;
    // Expat hands this pointer to the static event functions, which have no other way to reach the
    // object.
    XML_SetUserData(m_parser.get(), this);
    XML_SetElementHandler(m_parser.get(), onStartElement, onEndElement);
    XML_SetCharacterDataHandler(m_parser.get(), onCharacterData);
    XML_SetCommentHandler(m_parser.get(), onComment);
}

void FXmlParser2::setHandler(INewXmlHandler* handler)
{
    m_handler = handler;
}

bool FXmlParser2::parse(IByteStream* stream)
{
    if (!m_parser || !stream)
        return false;
    for (;;) {
        // Expat owns this buffer, so the stream's bytes land there without another copy. Null
        // means that expat could not provide it.
        void* buffer = XML_GetBuffer(m_parser.get(), kBufferSize);
        if (!buffer)
            return false;
        int32 count = 0;
        // A failed read is treated as the end of the stream, which leaves it to expat to judge
        // whether the document is complete.
        if (stream->read(buffer, kBufferSize, &count) != kResultOk || count < 0)
            count = 0;
        bool isFinal = count == 0;
        // The final call carries no bytes. If each read fills the buffer when it can, 40000 bytes
        // arrive as 32768, then 7232, then an empty final piece.
        switch (XML_ParseBuffer(m_parser.get(), count, isFinal)) {
        case XML_STATUS_OK:
            if (isFinal)
                return true;
            break;
        case XML_STATUS_SUSPENDED:
            return true;
        case XML_STATUS_ERROR:
            return finishAfterError(stream);
        }
    }
}

bool FXmlParser2::finishAfterError(IByteStream* stream)
{
    if (XML_GetErrorCode(m_parser.get()) != XML_ERROR_JUNK_AFTER_DOC_ELEMENT)
        return false;
    // Reading runs ahead of parsing, so the stream must be moved back. When other data starts at
    // byte 500 of a 2000-byte stream, the first read has already consumed all 2000 bytes. Expat
    // answers -1 when it has no position.
    XML_Index index = XML_GetCurrentByteIndex(m_parser.get());
    if (index > 0)
        stream->seek(index, IByteStream::kSeekSet, nullptr);
    return true;
}

void FXmlParser2::stop()
{
    // XML_FALSE makes the stop permanent: expat reports XML_ERROR_ABORTED, and parse returns
    // false.
    if (m_parser)
        XML_StopParser(m_parser.get(), XML_FALSE);
}

bool FXmlParser2::suspend()
{
    // XML_TRUE keeps the parser resumable, so parse sees XML_STATUS_SUSPENDED instead of an error.
    if (m_parser)
        XML_StopParser(m_parser.get(), XML_TRUE);
    return true;
}

bool FXmlParser2::resume(IByteStream* stream)
{
    if (!m_parser)
        return false;
    // This parses what is left of the buffered piece before anything more is read, and a handler
    // may suspend again meanwhile.
    switch (XML_ResumeParser(m_parser.get())) {
    case XML_STATUS_ERROR:
        return false;
    case XML_STATUS_SUSPENDED:
        return true;
    case XML_STATUS_OK:
        break;
    }
    // The suspended piece may have been the last one.
    XML_ParsingStatus status;
    XML_GetParsingStatus(m_parser.get(), &status);
    // Expat refuses further input once it has finished, so going back to parse here would turn
    // success into an error.
    if (status.parsing == XML_FINISHED)
        return true;
    return parse(stream);
}

bool FXmlParser2::reset(const char8* encoding)
{
    if (!m_parser)
        return true;
    XML_ParserReset(m_parser.get(), encoding);
    // Resetting clears expat's user data and event functions, so they are installed again. The
    // handler in m_handler stays.
    installHandlers();
    return true;
}

bool FXmlParser2::setEncoding(const char8* encoding)
{
    return m_parser && XML_SetEncoding(m_parser.get(), encoding) == XML_STATUS_OK;
}

int32 FXmlParser2::getLineNumber() const
{
    if (!m_parser)
        return 0;
    auto line = static_cast<int32>(XML_GetCurrentLineNumber(m_parser.get()));
    if (XML_GetErrorCode(m_parser.get()) == XML_ERROR_ABORTED)
        --line;
    return line;
}

bool FXmlParser2::getErrorText(String& text)
{
    if (!m_parser)
        return false;
    XML_Error code = XML_GetErrorCode(m_parser.get());
    const XML_LChar* message = XML_ErrorString(code);
    if (code == XML_ERROR_NONE || !message)
        return false;
    // The cast gives the line number the 64-bit width that the format expects.
    text.printf("Xml Error: %s \r\nLine: %I64d", message, int64(getLineNumber()));
    return true;
}

void FXmlParser2::onStartElement(void* userData, const char8* name, const char8** attributes)
{
    auto* self = static_cast<FXmlParser2*>(userData);
    // Without a handler the events are dropped, but the document is still parsed and checked.
    if (self->m_handler)
        self->m_handler->startElement(self, name, attributes);
}

void FXmlParser2::onEndElement(void* userData, const char8* name)
{
    auto* self = static_cast<FXmlParser2*>(userData);
    if (self->m_handler)
        self->m_handler->endElement(self, name);
}

void FXmlParser2::onCharacterData(void* userData, const char8* text, int length)
{
    auto* self = static_cast<FXmlParser2*>(userData);
    if (self->m_handler)
        self->m_handler->characterData(self, text, length);
}

void FXmlParser2::onComment(void* userData, const char8* text)
{
    auto* self = static_cast<FXmlParser2*>(userData);
    if (self->m_handler)
        self->m_handler->comment(self, text);
}

} // namespace Quillmark
