/*
 * Builds the list of skin title texts in memory and writes it back as XML when it has grown.
 * Existing texts come in through read, which parses "mutations.xml" and hands each title to
 * append; new ones come through recordTitle, which asks holds first. The constructor remembers how
 * many texts were read, and save compares that number with the present count to decide whether to
 * write. One recorder per process is made on demand by instance, so the source lookup has to be
 * installed before its first call.
 */
#include "ui/skins/syntax/SkinTitleRecorder.h"

#include "base/core/object/OPtr.h"
#include "base/core/object/OneTimeProcedure.h"
#include "base/core/string/CodePage.h"
#include "base/objects/files/FFileSystem.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/FPath.h"
#include "base/objects/markup/FXmlAttribute.h"
#include "base/objects/text/CmString.h"
#include "base/xml/parser/FXmlTagParser.h"
#include "base/xml/writer/FXmlWriter.h"

#include <cstring>
#include <memory>

namespace Quillmark {

namespace {

constexpr const char8* kRootTag = "skin";
constexpr const char8* kGroupTag = "mutations";
constexpr const char8* kItemTag = "string";
constexpr const char8* kTitleAttribute = "title";

// Process-wide settings that live outside the recorder, so they can be set before instance makes
// one.
bool developerMode = false;
SkinTitleRecorder::SourceLookup sourceLookup = nullptr;

// Hands the "title" of every "string" element to a callback, as ANSI text.
template<class Found>
class TitleReader : public FXmlTagParser {
public:
    TitleReader(FStream* stream, Found found)
        : FXmlTagParser(stream, true)
        , m_found(found)
    {
    }

    // Answers true for every element, so parsing goes on through the whole file and items are
    // found at any depth.
    bool startElement(const char8* name, CmArray& attributes, bool, void*) override
    {
        if (std::strcmp(name, kItemTag) != 0)
            return true;
        for (CmObject* item : attributes) {
            auto* attribute = static_cast<FXmlAttribute*>(item);
            // An empty title is passed over, and the break below ends the search at the first
            // title that has text, so one element gives at most one text.
            if (!(attribute->name == kTitleAttribute) || attribute->value.isEmpty())
                continue;
            // With UTF-8 as the code page, the narrow bytes of the value are decoded as UTF-8
            // before the text is narrowed for the callback. Other code pages take the value as it
            // stands.
            String text(attribute->value);
            if (getCodePage() == kCodePageUtf8)
                text.assignUtf8(attribute->value.narrowText());
            m_found(text.narrowText());
            break;
        }
        return true;
    }

private:
    Found m_found;
};

bool saveRecorder(OneTimeProcedure&)
{
    return SkinTitleRecorder::saveAtShutdown();
}

OneTimeProcedure saveProcedure { false, saveRecorder, "Mutations", 0 };

} // namespace

// The count is taken after reading, so the texts of the file don't count as added. Without a
// source it is 0, and the first recorded text makes save write.
SkinTitleRecorder::SkinTitleRecorder(FFileSystem* source)
    : m_texts(0, 10)
{
    m_texts.setOwnership(CmContainer::kOwned);
    if (source)
        read(*source);
    m_readCount = m_texts.count();
}

void SkinTitleRecorder::read(FFileSystem& source)
{
    FPath path(u"mutations.xml", FPath::kFile);
    FStream* stream = source.openStream(&path, FFileSystem::kRead, nullptr);
    if (!stream)
        return;
    // The texts go to append directly and not through holds, which is why repeats in the file
    // survive and the order is kept.
    auto found = [this](const char8* text) { append(text); };
    TitleReader<decltype(found)> reader(stream, found);
    reader.parse(nullptr);
    source.closeStream(stream);
}

// The names are the attribute names with their brackets; a plain "title" is not taken. Developer
// mode is not tested here but in saveAtShutdown.
void SkinTitleRecorder::recordTitle(const FXmlAttribute& attribute, const char8* text)
{
    if (!text || !(attribute.name == "[title]" || attribute.name == "[tip]") || holds(text))
        return;
    append(text);
}

// A linear search over all texts, run once for each candidate title.
bool SkinTitleRecorder::holds(const char8* text) const
{
    for (CmObject* item : m_texts) {
        if (static_cast<CmString*>(item)->compare(ConstString(text)) == 0)
            return true;
    }
    return false;
}

void SkinTitleRecorder::append(const char8* text)
{
    // take gives up the only reference to the new string, and m_texts, set to kOwned in the
    // constructor, releases it.
    m_texts.add(adoptRef(new CmString(text)).take());
}

// Writes the whole list, not just the additions. m_readCount stays as it was, so a second call
// after an addition writes the file again.
bool SkinTitleRecorder::save(FFileSystem& target, FPath& path)
{
    // Comparing counts is enough because texts are only ever added: with 12 read and 12 held
    // nothing is new, with 13 held the file is written.
    if (m_texts.count() == m_readCount)
        return true;
    FStream* stream = target.createStream(&path, FFileSystem::kWrite, nullptr);
    if (!stream)
        return false;
    // The inner block destroys the writer before the stream it writes to is closed.
    bool written = true;
    {
        OPtr<FXmlWriter> writer = adoptRef(new FXmlWriter(stream, FXmlWriter::kEscapeAttributes));
        CmArray none;
        written = writer->writeLine("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0)
            && writer->startElement(kRootTag, none, false) && writer->startElement(kGroupTag, none, false);
        for (CmObject* item : m_texts) {
            CmArray attributes(1, 1);
            attributes.setOwnership(CmContainer::kOwned);
            attributes.add(adoptRef(new FXmlAttribute(kTitleAttribute, static_cast<CmString*>(item)->narrowText())).take());
            // Once a step has failed, written stays false and the short circuit skips all further
            // writing.
            written = written && writer->startElement(kItemTag, attributes, true);
        }
        written = written && writer->endElement(kGroupTag) == kResultOk && writer->endElement(kRootTag) == kResultOk;
    }
    // closeStream stands first so that the stream is closed even when writing failed.
    return target.closeStream(stream) && written;
}

void SkinTitleRecorder::setDeveloperMode(bool on)
{
    developerMode = on;
}

bool SkinTitleRecorder::isDeveloperMode()
{
    return developerMode;
}

void SkinTitleRecorder::setSourceLookup(SourceLookup lookup)
{
    sourceLookup = lookup;
}

SkinTitleRecorder& SkinTitleRecorder::instance()
{
    static std::unique_ptr<SkinTitleRecorder> recorder;
    // The lookup is called just once, here. A lookup installed later doesn't change the recorder
    // that already exists.
    if (!recorder)
        recorder = std::make_unique<SkinTitleRecorder>(sourceLookup ? sourceLookup() : nullptr);
    return *recorder;
}

bool SkinTitleRecorder::saveAtShutdown()
{
    if (!developerMode)
        return true;
    FNPath path(u"mutations.xml", FNPath::kApplicationData, FPath::kFile, nullptr, false);
    // When no title was recorded, instance may be made only now; its count then equals its read
    // count and save writes nothing.
    instance().save(FNFileSystem::instance(), path);
    return true;
}

} // namespace Quillmark
