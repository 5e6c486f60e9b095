#include "base/objects/markup/XmlHandler.h"

namespace Quillmark {

XmlHandler::XmlHandler()
    : m_elements(0, 10)
{
    m_elements.setOwnership(CmContainer::kOwned);
}

tresult XmlHandler::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<INewXmlHandler>(iid, this, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

void XmlHandler::startElement(INewXmlParser*, const char8*, const char8**) { }

void XmlHandler::endElement(INewXmlParser*, const char8*) { }

void XmlHandler::characterData(INewXmlParser*, const char8*, int32) { }

void XmlHandler::comment(INewXmlParser*, const char8*) { }

void XmlHandler::pushElement(CmObject* element)
{
    m_elements.insertAt(0, element);
}

CmObject* XmlHandler::topElement() const
{
    return m_elements.at(0);
}

void XmlHandler::popElement()
{
    m_elements.removeAt(0);
}

} // namespace Quillmark
