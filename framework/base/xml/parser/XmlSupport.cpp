/*
 * Makes the XML file type known at start-up: the static record hands initXmlSupport to the init
 * procedures, and that registers the one xmlFileType object.
 */
#include "base/xml/parser/XmlSupport.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/objects/files/FFileType.h"

namespace Quillmark {
namespace {

OneTimeProcedure xmlSupportProcedure { true, initXmlSupport, "FXmlParser", 0 };

} // namespace

const FFileType& xmlFileType()
{
    // Static, so the registered address stays valid after the call.
    static const FFileType type(u"XML File", nullptr, u"xml", u"xml", u"text/xml", nullptr);
    return type;
}

bool initXmlSupport(OneTimeProcedure&)
{
    FFileType::registerType(&xmlFileType());
    return true;
}

} // namespace Quillmark
