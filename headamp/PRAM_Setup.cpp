/*
 * Moves a handful of settings between the parameter store and an XML file, using the same element
 * and attribute names in both directions. Reading is event-driven: load gives this object to the
 * parser as its handler, and startElement puts what it recognises straight into the store, so
 * nothing is collected first. Saving goes the other way and pulls the current values out of the
 * store in a fixed order. With a null store, reading changes nothing and saving writes a root
 * element without children.
 */
#include "headamp/PRAM_Setup.h"

#include "headamp/PRAM_DataManager.h"

#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/FNReplacingWriter.h"
#include "base/objects/files/FStoredFiles.h"
#include "base/objects/markup/FXmlParser2.h"
#include "base/objects/streams/FStream.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/xml/writer/XmlStreamWriter.h"

#include <cstdlib>
#include <cstring>

using namespace Quillmark;

namespace PRAM {

namespace {

constexpr const char8* kRoot = "VORDA-HA-Remote";
constexpr const char8* kPortElement = "ComPortName";
constexpr const char8* kUnitElement = "DevId-Ch";
constexpr const char8* kDvsElement = "DanteDVSName";
constexpr const char8* kNcxdElement = "DanteNCX-DName";
constexpr const char8* kTextAttribute = "str";
constexpr const char8* kIdAttribute = "id";
constexpr const char8* kChannelAttribute = "ch";

// The value of the first attribute of that name; null when there is none.
const char8* attributeOf(const char8** attributes, const char8* name)
{
    // The array is flat, name then value, and ends with a null name. Testing the value too stops
    // the loop at a name that has no partner.
    for (const char8** attribute = attributes; attribute[0] && attribute[1]; attribute += 2) {
        if (std::strcmp(attribute[0], name) == 0)
            return attribute[1];
    }
    return nullptr;
}

// A decimal number; 0 when missing or unreadable.
int32 numberOf(const char8* text)
{
    if (!text)
        return 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    // Reading stops at the first character that is no digit, so "12abc" gives 12, while "abc"
    // leaves end at the start and gives 0.
    return end == text ? 0 : static_cast<int32>(value);
}

void setText(IValue* value, const char8* text)
{
    // A missing attribute leaves the stored value as it was; an attribute that is present but
    // empty goes on and sets an empty text.
    if (!value || !text)
        return;
    String wide;
    wide.assignUtf8(text);
    wide.toWideString();
    value->setTextNotify(wide.wideText() ? wide.wideText() : u"", true);
}

// The 8-bit form of a text value.
String narrowOf(const String& text)
{
    String narrow(text);
    narrow.toMultiByte();
    return narrow;
}

void writeText(XmlStreamWriter& writer, const char8* element, const String& text)
{
    String narrow = narrowOf(text);
    writer.openStartTag(element);
    writer.addAttribute(kTextAttribute, narrow.narrowText() ? narrow.narrowText() : "");
    writer.closeStartTag(1);
}

} // namespace

PRAM_Setup::PRAM_Setup(PRAM_DataManager* dataManager)
    : m_dataManager(dataManager)
{
}

tresult PRAM_Setup::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<INewXmlHandler>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

OPtr<FNPath> PRAM_Setup::path()
{
    return adoptRef(new FNPath(kFileName, FNPath::kApplicationData, FPath::kFile, nullptr, true));
}

void PRAM_Setup::load()
{
    OPtr<FNPath> file = path();
    FNFileSystem& fileSystem = FNFileSystem::instance();
    OPtr<FStream> stream = FStoredFiles::openBounded(fileSystem, *file, kMaxFileSize, "the defaults are used");
    if (!stream)
        return;
    OPtr<FXmlParser2> parser = adoptRef(new FXmlParser2(this));
    parser->parse(stream);
    // take gives up the pointer, so that the file system closes the stream and the smart pointer
    // does not release it a second time.
    fileSystem.closeStream(stream.take());
}

void PRAM_Setup::save()
{
    OPtr<FNPath> file = path();
    FNReplacingWriter replacing(*file);
    FStream* stream = replacing.stream();
    if (!stream)
        return;
    {
        // The writer has a scope of its own, so it is destroyed before commit puts the new file in
        // place of the old one.
        XmlStreamWriter writer(stream);
        writer.writeHeader(true);
        writer.startElement(kRoot, 0);
        if (m_dataManager) {
            writeText(writer, kPortElement, m_dataManager->getPortName());
            for (int32 unit = 1; unit <= PRAM_DataManager::kAssignableUnits; ++unit) {
                // A unit without an input is written as well, with kNoInput, so that loading the
                // file calls setUnitInput for it too instead of passing it over.
                bool assigned = m_dataManager->unitInputs.contains(unit);
                writer.openStartTag(kUnitElement);
                writer.addAttributeInt64(kIdAttribute, unit);
                writer.addAttributeInt64(kChannelAttribute,
                    assigned ? m_dataManager->unitInputs.lookup(unit).value : PRAM_DataManager::kNoInput);
                writer.closeStartTag(1);
            }
            writeText(writer, kDvsElement, m_dataManager->getDvsName());
            writeText(writer, kNcxdElement, m_dataManager->getNcxdName());
        }
        writer.endElement(kRoot, true);
    }
    replacing.commit();
}

void PRAM_Setup::startElement(INewXmlParser* parser, const char8* name, const char8** attributes)
{
    if (!parser || !name || !attributes || !m_dataManager)
        return;
    // Elements are matched by name alone, wherever they are nested. The root matches no branch and
    // is passed over.
    if (std::strcmp(name, kPortElement) == 0) {
        setText(m_dataManager->portNameValue.get(), attributeOf(attributes, kTextAttribute));
    } else if (std::strcmp(name, kUnitElement) == 0) {
        // setUnitInput gets both numbers as read, with 0 standing in for a missing or unreadable
        // one.
        m_dataManager->setUnitInput(numberOf(attributeOf(attributes, kIdAttribute)),
            numberOf(attributeOf(attributes, kChannelAttribute)));
    } else if (std::strcmp(name, kDvsElement) == 0) {
        setText(m_dataManager->dvsNameValue.get(), attributeOf(attributes, kTextAttribute));
    } else if (std::strcmp(name, kNcxdElement) == 0) {
        setText(m_dataManager->ncxdNameValue.get(), attributeOf(attributes, kTextAttribute));
    }
}

} // namespace PRAM
