#pragma once

#include "base/core/string/String.h"
#include "base/objects/markup/XmlHandler.h"

namespace Quillmark {

class ITranslationSink;

// The element events of a translation file in XML form, turned into the languages and
// translations of a sink. Unexpected structure stops the parser.
class TranslationXmlHandler : public XmlHandler {
    QM_CLASS(TranslationXmlHandler, XmlHandler)
public:
    TranslationXmlHandler(ITranslationSink* sink, bool registerLanguages);

    void startElement(INewXmlParser* parser, const char8* name, const char8** attributes) override;
    void endElement(INewXmlParser* parser, const char8* name) override;
    void characterData(INewXmlParser* parser, const char8* text, int32 length) override;

private:
    enum State {
        kTopLevel,
        kInLanguageTable,
        kInLanguage,
        kInStringTable,
        kInString,
    };

    void endLanguage(INewXmlParser* parser, const char8* name);
    void endTranslation(INewXmlParser* parser, const char8* code);

    ITranslationSink* m_sink;
    bool m_registerLanguages;
    State m_state = kTopLevel;
    String m_text8;
    String m_key;
    String m_text;
};

} // namespace Quillmark
