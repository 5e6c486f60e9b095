#pragma once

#include "base/core/templates/Buffer.h"
#include "base/core/object/IPtr.h"
#include "base/objects/containers/CmStack.h"
#include "base/objects/streams/FStream.h"
#include "base/xml/writer/IXmlWriter.h"

namespace Quillmark {

class CmContainer;

// Writes markup files line by line (skins, the host settings file): it keeps the open
// elements' names, indents each line by a tab per open element, ends it with CR LF and
// checks that end tags match. The caller writes the declaration and prologue lines with
// writeLine. Write failures surface only as the result of the operation that met them.
class FXmlWriter : public CmObject, public IXmlWriter {
    QM_CMOBJECT_CLASS(FXmlWriter, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    // Created by this id from the class registry: a writer without a stream that escapes
    // attribute values, answered as its IXmlWriter.
    static constexpr FUID cid = IXmlWriter::iid;

    enum Option : int32 {
        kSkipEmptyAttributes = 0x1,
        // Values are 8-bit ANSI text, written as escaped UTF-8.
        kEscapeAttributes = 0x2,
    };

    explicit FXmlWriter(FStream* stream = nullptr, int32 options = 0);
    FXmlWriter(const FXmlWriter&) = delete;
    FXmlWriter& operator=(const FXmlWriter&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    // Writes indent tabs, text and CR LF; an empty text writes nothing. False when a write
    // fails.
    virtual bool writeLine(const char8* text, int32 indent);

    // attributes holds FXmlAttribute objects.
    bool startElement(const char8* name, const CmContainer& attributes, bool empty);
    bool writeComment(const char8* text);
    void writeLineEnd();

    tresult setStream(FUnknown* stream) override;
    tresult startElement(const char8* name, int32 count, const char8** names, const char8** values,
        bool empty) override;
    tresult endElement(const char8* name) override;
    tresult writeText(const char8* text, bool enabled) override;

    // A writer belongs to one file: it is not cloned.
    [[nodiscard]] CmObject* clone() const override { return nullptr; }

private:
    bool write(const void* bytes, uint32 count);
    bool writeLineBuffer(int32 indent);

    IPtr<FStream> m_stream;
    CmStack m_openElements;
    int32 m_options;
    Buffer m_line;
};

} // namespace Quillmark
