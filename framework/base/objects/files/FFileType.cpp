/*
 * Describes a file type by a numeric code, a display name and several type texts, and keeps
 * process-wide lists of known types and content detectors. findByExtension compares a text with
 * the known types, while detect shows the first bytes of a stream to the detectors; both take the
 * first hit in registration order. The setters lower-case the type texts, because matches compares
 * them with case counted. Streams and attributes carry the code, the DOS and Unix texts and the
 * name; the fixed record leaves out the Unix text as well.
 */
#include "base/objects/files/FFileType.h"

#include "base/core/streams/IByteStream.h"
#include "base/core/templates/TArray.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/text/CmString.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/files/FileTypeRecord.h"
#include "base/objects/streams/StringStreamForm.h"

#include <cstring>

namespace Quillmark {

QM_REGISTER_CLASS(FFileType, &CmObject::metaClassRecord);

namespace {

// The list is created on first use, so a static initializer elsewhere can register a type whatever
// the order of initialization. The detector list works the same way.
TArray<const FFileType*>& knownTypes()
{
    static TArray<const FFileType*> types(0, 10);
    return types;
}

TArray<FFileType::Detector>& detectors()
{
    static TArray<FFileType::Detector> list(0, 10);
    return list;
}

// Packs up to four characters into one number, first character highest, padding with spaces: TEXT
// gives 0x54455854 and ab gives 0x61622020. Once the terminator is seen, ended keeps the loop from
// reading past it. Null or empty text gives 0, which stands for no code.
int32 codeFromText(const char16* text)
{
    if (!text || !text[0])
        return 0;
    uint32 code = 0;
    bool ended = false;
    for (int32 i = 0; i < 4; ++i) {
        ended = ended || !text[i];
        uint8 byte = ended ? ' ' : static_cast<uint8>(text[i] & 0xFF);
        code = code << 8 | byte;
    }
    return static_cast<int32>(code);
}

void assignLower(FString& field, const ConstString& text)
{
    field.assign(text);
    field.toLower();
}

// The field's text in the ANSI code page, cut to size - 1 bytes and terminated.
void copyToField(const String& text, char8* field, int32 size)
{
    std::memset(field, 0, static_cast<size_t>(size));
    text.copyTo8(field, size);
}

// The text of a record field, which need not be terminated within the field.
void assignFromField(FString& target, const char8* field, int32 size)
{
    target.assign(field, static_cast<int32>(strnlen(field, static_cast<size_t>(size))), false);
}

// A copy of the text: the tree may outlive the file type.
bool storeText(FAttributes& attributes, const char8* name, const String& text)
{
    return text.isEmpty() || attributes.setString(name, text, true);
}

} // namespace

FFileType::FFileType(const char16* name, const char16* code, const char16* dosType,
    const char16* unixType, const char16* mimeType, const char16* extraType)
    : m_code(codeFromText(code))
    , m_name(name)
{
    // The type texts go through the setters to be lower-cased; the name is kept as written.
    setDosType(dosType);
    setUnixType(unixType);
    setMimeType(mimeType);
    setExtraType(extraType);
}

FFileType::FFileType(int32 code)
    : m_code(code)
{
}

FFileType::FFileType(const FFileType& other)
    : CmObject(other)
{
    assign(other);
}

bool FFileType::isEqual(const CmObject* other) const
{
    return other && other->isTypeOf("FFileType", true)
        && matches(*static_cast<const FFileType*>(other));
}

// Reads the fields in exactly the order writeToStream writes them; a change to one needs the same
// change in the other. The chain stops at the first failure, so the fields before it already hold
// new values.
bool FFileType::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    return stream && stream->readInt32(m_code) && readStringFromStreamer(m_dosType, context)
        && readStringFromStreamer(m_unixType, context) && readStringFromStreamer(m_name, context);
}

bool FFileType::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    return stream && stream->writeInt32(m_code)
        && CmString::writeStringToStream(m_dosType, context)
        && CmString::writeStringToStream(m_unixType, context)
        && CmString::writeStringToStream(m_name, context);
}

bool FFileType::storeAttributes(FAttributes& attributes)
{
    // A code of 0 leaves no attribute, and restoring without that attribute keeps the current
    // code.
    if (m_code != 0)
        attributes.setInt64("MacType", m_code);
    storeText(attributes, "DosType", m_dosType);
    storeText(attributes, "UnixType", m_unixType);
    storeText(attributes, "Name", m_name);
    return true;
}

bool FFileType::restoreAttributes(FAttributes& attributes)
{
    int64 code;
    if (attributes.getInt64("MacType", code))
        m_code = static_cast<int32>(static_cast<uint32>(code));
    attributes.getString("DosType", m_dosType);
    attributes.getString("UnixType", m_unixType);
    attributes.getString("Name", m_name);
    return true;
}

CmObject* FFileType::clone() const
{
    return new FFileType(*this);
}

void FFileType::setDosType(const ConstString& text)
{
    assignLower(m_dosType, text);
}

void FFileType::setUnixType(const ConstString& text)
{
    assignLower(m_unixType, text);
}

void FFileType::setMimeType(const ConstString& text)
{
    assignLower(m_mimeType, text);
}

void FFileType::setExtraType(const ConstString& text)
{
    assignLower(m_extraType, text);
}

void FFileType::setName(const ConstString& text)
{
    m_name.assign(text);
}

void FFileType::assign(const FFileType& other)
{
    m_code = other.m_code;
    m_dosType = other.m_dosType;
    m_unixType = other.m_unixType;
    m_mimeType = other.m_mimeType;
    m_extraType = other.m_extraType;
    m_name = other.m_name;
}

void FFileType::clear()
{
    m_code = 0;
    m_dosType.assign("");
    m_unixType.assign("");
    m_mimeType.assign("");
    m_extraType.assign("");
    m_name.assign("");
}

// One shared text is enough, compared kind by kind: DOS with DOS, Unix with Unix, MIME with MIME.
// Empty texts never match, and code, name and extra type play no part. The relation is not
// transitive: a type with only txt and one with only text/plain can both match a third that has
// both, yet not each other.
bool FFileType::matches(const FFileType& other) const
{
    auto same = [](const FString& a, const FString& b) {
        return !a.isEmpty() && !b.isEmpty() && a.compare(b, ConstString::kCaseSensitive) == 0;
    };
    return same(m_dosType, other.m_dosType) || same(m_unixType, other.m_unixType)
        || same(m_mimeType, other.m_mimeType);
}

// A name alone does not make a type valid.
bool FFileType::isValid() const
{
    return m_code != 0 || !m_dosType.isEmpty() || !m_unixType.isEmpty() || !m_mimeType.isEmpty()
        || !m_extraType.isEmpty();
}

void FFileType::toRecord(FileTypeRecord& record) const
{
    record.code = m_code;
    copyToField(m_dosType, record.dosType, sizeof(record.dosType));
    copyToField(m_name, record.name, sizeof(record.name));
}

void FFileType::fromRecord(const FileTypeRecord& record)
{
    m_code = record.code;
    assignFromField(m_dosType, record.dosType, sizeof(record.dosType));
    // The field was assigned directly and not through setDosType, so it is lower-cased here to
    // keep matches working.
    m_dosType.toLower();
    assignFromField(m_name, record.name, sizeof(record.name));
    // The record has no room for these texts; clearing them keeps values of an earlier type from
    // mixing with the new one.
    m_unixType.assign("");
    m_mimeType.assign("");
    m_extraType.assign("");
}

// Keeps the pointer and not a copy, so the type must stay alive as long as lookups can run.
void FFileType::registerType(const FFileType* type)
{
    knownTypes().add(type);
}

void FFileType::registerDetector(Detector detector)
{
    detectors().add(detector);
}

const FFileType* FFileType::findByExtension(const char16* text)
{
    // The same text goes into all three compared kinds, so TXT finds a type by its DOS or Unix
    // text and text/plain finds one by its MIME text. An empty text matches nothing and gives
    // null.
    FFileType probe;
    probe.setDosType(text);
    probe.setUnixType(text);
    probe.setMimeType(text);
    TArray<const FFileType*>& types = knownTypes();
    for (int32 i = 0; i < types.count(); ++i) {
        if (types.at(i)->matches(probe))
            return types.at(i);
    }
    return nullptr;
}

const FFileType* FFileType::detect(IByteStream* stream)
{
    int64 position = 0;
    // The position must be known before reading, as it is needed to put the stream back.
    if (!stream || stream->tell(&position) != kResultOk)
        return nullptr;
    uint8 bytes[kDetectSize] = {};
    int32 count = 0;
    stream->read(bytes, kDetectSize, &count);
    // Seeking back comes before the count is checked, so the stream is rewound even when nothing
    // was read.
    stream->seek(position, IByteStream::kSeekSet, nullptr);
    if (count < 1)
        return nullptr;
    TArray<Detector>& list = detectors();
    for (int32 i = 0; i < list.count(); ++i) {
        // Detectors get the number of bytes really read; the rest of the buffer is zero.
        if (const FFileType* type = list.at(i)(bytes, count))
            return type;
    }
    return nullptr;
}

const FFileType& FFileType::textFileType()
{
    // Built on the first call and shared from then on. It is not added to the known types here, so
    // findByExtension answers it only once it has been registered.
    static const FFileType type(u"Text File", u"TEXT", u"txt", u"txt", u"text/plain", nullptr);
    return type;
}

} // namespace Quillmark
