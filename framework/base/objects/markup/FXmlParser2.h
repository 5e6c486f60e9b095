#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/object/CmObject.h"
#include "base/objects/markup/INewXmlParser.h"

#include <memory>

struct XML_ParserStruct;

namespace Quillmark {

// The framework's streaming XML reader over expat: it feeds a byte stream to expat in
// 32 KiB pieces and passes the element, character data and comment events to its handler.
// A parser reads one document; reset makes it ready for another.
class FXmlParser2 : public CmObject, public INewXmlParser {
    QM_CMOBJECT_CLASS(FXmlParser2, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    // Created by this id (without a name) from the class registry: a parser without a
    // handler, answered as its INewXmlParser.
    static constexpr FUID cid = INewXmlParser::iid;
    static constexpr int32 kBufferSize = 32768;

    // A null encoding lets expat take it from the document.
    explicit FXmlParser2(INewXmlHandler* handler = nullptr, const char8* encoding = nullptr);
    FXmlParser2(const FXmlParser2&) = delete;
    FXmlParser2& operator=(const FXmlParser2&) = delete;
    ~FXmlParser2() override;

    tresult queryInterface(const FUID& iid, void** obj) override;

    void setHandler(INewXmlHandler* handler) override;
    bool parse(IByteStream* stream) override;
    void stop() override;
    bool suspend() override;
    bool resume(IByteStream* stream) override;
    bool reset(const char8* encoding) override;
    bool setEncoding(const char8* encoding) override;
    // "Xml Error: <expat's text> \r\nLine: <line>".
    bool getErrorText(String& text) override;

    // Expat's current line, counted from 1; one less after a parse ended by stop.
    int32 getLineNumber() const;

    // A parser belongs to one read: it is not cloned.
    [[nodiscard]] CmObject* clone() const override { return nullptr; }

private:
    struct ParserDeleter {
        void operator()(XML_ParserStruct* parser) const;
    };

    // Makes this object expat's user data and installs the event functions.
    void installHandlers();
    // After an expat error: data after the document element ends the document there.
    bool finishAfterError(IByteStream* stream);

    static void onStartElement(void* userData, const char8* name, const char8** attributes);
    static void onEndElement(void* userData, const char8* name);
    static void onCharacterData(void* userData, const char8* text, int length);
    static void onComment(void* userData, const char8* text);

    std::unique_ptr<XML_ParserStruct, ParserDeleter> m_parser;
    IPtr<INewXmlHandler> m_handler;
};

} // namespace Quillmark
