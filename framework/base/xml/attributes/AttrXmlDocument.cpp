/*
 * Guards one read or one write of an attribute document and passes it to a temporary reader or
 * writer. The two root lists carry the data between the caller and that helper: they are filled
 * through the setters before writing, or by the reader before the roots are fetched.
 */
#include "base/xml/attributes/AttrXmlDocument.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/objects/containers/CmBufferPool.h"
#include "base/xml/attributes/AttrXmlReader.h"
#include "base/xml/attributes/AttrXmlWriter.h"

namespace Quillmark {

AttrXmlDocument::AttrXmlDocument(FStream* stream, bool writeMode)
    : m_stream(stream)
    , m_writeMode(writeMode)
{
}

AttrXmlDocument::~AttrXmlDocument()
{
    CmBufferPool::trim(0);
}

bool AttrXmlDocument::setRootObject(const char8* name, CmObject* object)
{
    return m_rootObjects.setObject(name, object, kAttributePlain, kAttributeAppend);
}

bool AttrXmlDocument::setRootTree(const char8* name, CmObject* object)
{
    return m_rootTrees.setObject(name, object, kAttributePlain, kAttributeAppend);
}

bool AttrXmlDocument::writeTreeDocument(const char8* element, FAttributes& tree)
{
    // The chain stops at the first false term, so no writer is made without a stream or on a
    // document opened for reading.
    return m_stream && m_writeMode && AttrXmlWriter(*m_stream).writeTreeDocument(element, tree);
}

bool AttrXmlDocument::writeObjectDocument(const char8* element)
{
    return m_stream && m_writeMode
        && AttrXmlWriter(*m_stream).writeObjectDocument(element, m_rootObjects.getContainer(),
            m_rootTrees.getContainer());
}

bool AttrXmlDocument::readTreeDocument(const char8* element, FAttributes& tree)
{
    return m_stream && !m_writeMode && AttrXmlReader(m_stream).readTreeDocument(element, tree);
}

bool AttrXmlDocument::readObjectDocument(const char8* element, const char8* rootName,
    bool macRomanEntities)
{
    if (!m_stream || m_writeMode)
        return false;
    AttrXmlReader reader(m_stream);
    // Added to the options the parser already has, so that those stay in force.
    if (macRomanEntities)
        reader.setOptions(reader.getOptions() | FXmlTagParser::kMacRomanEntities);
    return reader.readObjectDocument(element, m_rootObjects, m_rootTrees, rootName);
}

CmObject* AttrXmlDocument::getRootObject(const char8* name, const char8* className)
{
    FStringIDAttribute* root = m_rootObjects.find(name);
    CmObject* object = root ? FAttributes::resolveObject(*root) : nullptr;
    if (!object || (className && !object->isTypeOf(className, true)))
        return nullptr;
    // The object belongs to the root's attribute, which goes with the document; this reference
    // lets the caller keep it longer.
    object->addRef();
    return object;
}

bool AttrXmlDocument::restoreRootTree(const char8* name, CmObject& object)
{
    // Asking for the class by name is what makes the cast valid.
    auto* tree = static_cast<FAttributes*>(m_rootTrees.getObject(name, "FAttributes"));
    // Also false when the object itself refuses the state.
    return tree && object.restoreAttributes(*tree);
}

} // namespace Quillmark
