/*
 * Wraps the tag parser as a component that is created by class id and passes what it reads to a
 * handler. initialize takes the stream and handler, once; options may then be set, and parse runs
 * the base class's parser. That parser calls back into startElement, endElement and text here,
 * which forward to the handler, and a false answer from the handler travels back the same way.
 */
#include "base/xml/parser/FXmlTagReader.h"

#include "base/core/object/MetaClass.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "base/xml/parser/IXmlTagHandler.h"

namespace Quillmark {
namespace {

FUnknown* createReader()
{
    // The cast fixes which base the FUnknown pointer comes from: the IXmlTagReader one.
    return static_cast<IXmlTagReader*>(new FXmlTagReader);
}

MetaClass readerClass { nullptr, createReader, &FXmlTagReader::cid };
MetaClass readerClass2 { nullptr, createReader, &FXmlTagReader::cid2 };

} // namespace

FXmlTagReader::FXmlTagReader()
    : FXmlTagParser(nullptr, true)
{
}

tresult FXmlTagReader::queryInterface(const FUID& iid, void** obj)
{
    if (iid == cid2 && obj) {
        addRef();
        *obj = static_cast<IXmlTagReader*>(this);
        return kResultOk;
    }
    if (answerInterface<IXmlTagReader>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult FXmlTagReader::initialize(FUnknown* stream, IXmlTagHandler* handler)
{
    if (m_initialized)
        return kResultFalse;
    FObject* object = nullptr;
    if (!stream || stream->queryInterface(FObject::iid, reinterpret_cast<void**>(&object)) != kResultOk)
        return kInvalidArgument;
    // The query's reference is given back on every return below; setStream takes the reader's own.
    OPtr<FObject> held(adoptRef(object));
    if (!object->isTypeOf("FStream", true))
        return kInvalidArgument;
    setStream(static_cast<FStream*>(object));
    m_handler = handler;
    // Set only on success, so a rejected stream leaves the reader open for another try. A null
    // handler is accepted here, but parse and abort then answer kResultUnexpected.
    m_initialized = true;
    return kResultOk;
}

tresult FXmlTagReader::parse(void* user)
{
    if (!m_handler)
        return kResultUnexpected;
    return FXmlTagParser::parse(user) ? kResultOk : kResultFalse;
}

tresult FXmlTagReader::abort(int32 reason)
{
    if (!m_handler)
        return kResultUnexpected;
    setError(reason == 1 ? kUnexpectedTag : kMalformed);
    return kResultOk;
}

tresult FXmlTagReader::getErrorText(String& text)
{
    text = FXmlTagParser::getErrorText();
    text.toMultiByte();
    return kResultOk;
}

tresult FXmlTagReader::setKeepWhiteSpace(bool keep)
{
    setOptions(keep ? (getOptions() | kKeepWhiteSpace) : (getOptions() & ~kKeepWhiteSpace));
    return kResultOk;
}

tresult FXmlTagReader::setStopAtRootEnd()
{
    setOptions(getOptions() | kStopAtRootEnd);
    return kResultOk;
}

tresult FXmlTagReader::syncStream()
{
    FXmlTagParser::syncStream();
    return kResultOk;
}

bool FXmlTagReader::startElement(const char8* name, CmArray& attributes, bool isEmpty, void* user)
{
    int32 count = attributes.count();
    // Checked before the fixed arrays are filled: 50 attributes pass, 51 end the parse.
    if (!m_handler || count > kMaxAttributes)
        return false;
    // Both arrays live on this stack frame, so the handler may use them only until it returns.
    const char8* names[kMaxAttributes];
    const char8* values[kMaxAttributes];
    for (int32 i = 0; i < count; ++i) {
        auto* attribute = static_cast<FXmlAttribute*>(attributes.at(i));
        names[i] = attribute->name.narrowText();
        values[i] = attribute->value.narrowText();
    }
    return m_handler->startElement(name, count, names, values, isEmpty, user);
}

bool FXmlTagReader::endElement(const char8* name, void* user)
{
    return m_handler && m_handler->endElement(name, user);
}

void FXmlTagReader::text(const char8* text, int32 length, void* user)
{
    if (m_handler)
        m_handler->text(text, length, user);
}

} // namespace Quillmark
