#pragma once

namespace Quillmark {

class FFileType;
class OneTimeProcedure;

// The kind of XML files: "XML File", extensions "xml" and "text/xml".
const FFileType& xmlFileType();

// Runs with the framework's init procedures (as "FXmlParser"): makes the XML file type
// known. The escaping tables need no set-up: they are complete at compile time.
bool initXmlSupport(OneTimeProcedure& record);

} // namespace Quillmark
