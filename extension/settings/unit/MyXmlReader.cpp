#include "extension/settings/unit/MyXmlReader.h"

#include "base/core/object/OPtr.h"
#include "base/objects/markup/FXmlParser2.h"
#include "base/objects/streams/FMemoryStream.h"

#include <cstring>

using namespace Quillmark;

MyXmlReader::MyXmlReader(FMemoryStream* document)
    : m_document(document)
{
}

tresult MyXmlReader::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<INewXmlHandler>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

bool MyXmlReader::find(const std::string& target, std::string& value)
{
    m_currentPath.clear();
    m_targetPath = target;
    m_foundValue.clear();
    m_found = false;
    if (!m_document || m_document->seek(0, IByteStream::kSeekSet, nullptr) != kResultOk)
        return false;
    OPtr<FXmlParser2> parser = adoptRef(new FXmlParser2(this));
    // A document that breaks off still gives what was found before the break.
    parser->parse(m_document);
    value = m_foundValue;
    return m_found;
}

void MyXmlReader::startElement(INewXmlParser*, const char8* name, const char8** attributes)
{
    m_currentPath += name;
    if (m_currentPath == m_targetPath) {
        m_foundValue.clear();
        for (const char8** attribute = attributes; attribute && attribute[0] && attribute[1]; attribute += 2) {
            if (std::strcmp(attribute[0], "value") == 0) {
                m_foundValue = attribute[1];
                break;
            }
        }
        m_found = true;
    }
    m_currentPath += '/';
}

void MyXmlReader::endElement(INewXmlParser*, const char8* name)
{
    const size_t at = m_currentPath.rfind(std::string(name) + '/');
    if (at != std::string::npos)
        m_currentPath.erase(at);
}
