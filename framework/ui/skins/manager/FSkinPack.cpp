/*
 * Fills a skin pack with the texts and picture of its description's header and judges whether the
 * pack fits the running application. readInfo resolves the location to a file system and a file,
 * has readHeader parse the header section, tests the application entry and passes the description
 * to takeInfo. It keeps no reference to the description afterwards, so the getters answer from the
 * members filled here.
 */
#include "ui/skins/manager/FSkinPack.h"

#include "base/archives/vfs/FVFileSystem.h"
#include "base/core/runtime/Alert.h"
#include "base/objects/files/FNFileSystem.h"
#include "base/objects/files/FNPath.h"
#include "base/objects/files/FStoredFiles.h"
#include "base/objects/streams/FStream.h"
#include "ui/application/application/UApplication.h"
#include "ui/graphics/UBitmap.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/description/UIDescriptionReader.h"
#include "ui/skins/holder/UIWizard.h"

namespace Quillmark {

namespace {

// The header of the description at file in source, or null when it does not read; with
// report, the reader's error is told the user.
OPtr<UIDescription> readHeader(FVFileSystem& source, FPath& file, bool report)
{
    OPtr<FStream> stream
        = FStoredFiles::openBounded(source, file, UIDescription::kMaxTextFileBytes, "it is not read", FFileSystem::kRead);
    if (!stream)
        return {};
    UIDescriptionReader reader(stream.get(), &source);
    reader.setSectionMask(UIDescriptionReader::kHeaderSection);
    bool read = reader.parse(nullptr);
    // Closed before the result is looked at, so a failed parse gives the stream back too. take()
    // empties the OPtr, which then does not release the stream a second time.
    source.closeStream(stream.take());
    if (!read) {
        if (report) {
            String text(FSkinPack::kValidationFailedText);
            text.append(reader.getErrorText()).append("\n");
            reader.appendErrorLine(text);
            text.toWideString();
            showAlert(text.wideText());
        }
        return {};
    }
    return adoptRef(reader.takeDescription(false));
}

// True when the header names no application, or one whose text holds this one's name.
bool belongsHere(const UIDescription& description)
{
    String named;
    if (!description.getInfo("Application", named))
        return true;
    // Containment lets one entry name several applications: "Alpha, Beta" admits an application
    // called "beta".
    return named.contains(ConstString(UApplication::getApplicationNameText()), ConstString::kIgnoreCase);
}

void takeText(const UIDescription& description, const char8* name, String& text)
{
    String value;
    if (description.getInfo(name, value))
        text = value;
}

} // namespace

FSkinPack::FSkinPack(const FPath* location)
    : m_location(location ? adoptRef(static_cast<FPath*>(location->clone())) : nullptr)
{
}

FSkinPack::FSkinPack(const FSkinPack& other)
    : CmObject()
    , m_location(other.m_location)
    , m_skinName(other.m_skinName)
    , m_author(other.m_author)
    , m_contact(other.m_contact)
    , m_comment(other.m_comment)
    , m_preview(other.m_preview)
{
}

FSkinPack::~FSkinPack() = default;

bool FSkinPack::isEqual(const CmObject* other) const
{
    const auto* pack = dynamic_cast<const FSkinPack*>(other);
    if (!pack)
        return CmObject::isEqual(other);
    // With a location missing on either side the pointers decide, so two packs without a location
    // are equal and a pack with one never equals a pack without.
    if (!m_location || !pack->m_location)
        return m_location == pack->m_location;
    return m_location->isEqual(pack->m_location.get());
}

bool FSkinPack::readInfo(bool report)
{
    if (!m_location || !m_location->isTypeOf("FNPath", true))
        return false;
    FNPath native(*m_location);
    OPtr<FVFileSystem> source;
    OPtr<FPath> file;
    // The order matters: source is set by resolveLocation and may be dereferenced only after that
    // call has succeeded.
    if (!FNFileSystem::instance().exists(&native) || !UIWizard::resolveLocation(*m_location, source, file)
        || !source->isValid())
        return false;
    OPtr<UIDescription> description = readHeader(*source, *file, report);
    if (!description)
        return false;
    // Recorded before takeInfo asks the description for its preview picture.
    description->setSource(source.get(), file.get());
    bool valid = belongsHere(*description);
    // Taken before the verdict is returned, so a pack of another application answers false but
    // still has its texts and preview filled.
    takeInfo(*description);
    if (!valid && report) {
        String text(kOtherApplicationText);
        String name(m_location->getName());
        name.toWideString();
        text.replaceText(u"%s", name.wideText(), false);
        showAlert(text.wideText());
    }
    return valid;
}

void FSkinPack::takeInfo(const UIDescription& description)
{
    takeText(description, "Skin-Name", m_skinName);
    takeText(description, "Author", m_author);
    takeText(description, "Contact", m_contact);
    takeText(description, "Comment", m_comment);
    m_preview = description.getPreviewBitmap();
}

} // namespace Quillmark
