#pragma once

#include "base/objects/containers/CmArray.h"
#include "base/objects/object/CmObject.h"
#include "base/objects/markup/INewXmlHandler.h"

namespace Quillmark {

// A handler whose callbacks do nothing, with a stack of element entries (owned) for the
// subclasses that replace the callbacks.
class XmlHandler : public CmObject, public INewXmlHandler {
    QM_CLASS(XmlHandler, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    XmlHandler();

    tresult queryInterface(const FUID& iid, void** obj) override;

    void startElement(INewXmlParser* parser, const char8* name, const char8** attributes) override;
    void endElement(INewXmlParser* parser, const char8* name) override;
    void characterData(INewXmlParser* parser, const char8* text, int32 length) override;
    void comment(INewXmlParser* parser, const char8* text) override;

    // The stack takes over the caller's reference.
    void pushElement(CmObject* element);
    // The most recently pushed entry, or null.
    CmObject* topElement() const;
    // Removes and releases the top entry.
    void popElement();

protected:
    CmArray m_elements;
};

} // namespace Quillmark
