#pragma once

#include "base/core/object/FObject.h"
#include "base/xml/parser/FXmlTagParser.h"
#include "base/xml/parser/IXmlTagReader.h"

namespace Quillmark {

class IXmlTagHandler;

// The markup tag parser as a component, created by either of its two class ids; it hands
// what it reads to an IXmlTagHandler.
class FXmlTagReader : public FObject, public FXmlTagParser, public IXmlTagReader {
    QM_CLASS(FXmlTagReader, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr FUID cid = IXmlTagReader::iid;
    // The second id that creates and answers the reader.
    static constexpr FUID cid2 { 0x2537E8B9, 0xF40C4885, 0x8FFD8E5D, 0x5FE6C312 };
    // The most attributes one tag may have.
    static constexpr int32 kMaxAttributes = 50;

    FXmlTagReader();

    tresult queryInterface(const FUID& iid, void** obj) override;

    tresult initialize(FUnknown* stream, IXmlTagHandler* handler) override;
    tresult parse(void* user) override;
    tresult abort(int32 reason) override;
    tresult getErrorText(String& text) override;
    tresult setKeepWhiteSpace(bool keep) override;
    tresult setStopAtRootEnd() override;
    tresult syncStream() override;

    bool startElement(const char8* name, CmArray& attributes, bool isEmpty, void* user) override;
    bool endElement(const char8* name, void* user) override;
    void text(const char8* text, int32 length, void* user) override;

private:
    IXmlTagHandler* m_handler = nullptr;
    bool m_initialized = false;
};

} // namespace Quillmark
