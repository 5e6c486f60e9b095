#include "ui/application/commands/GKeyCommand.h"

#include "base/core/streams/FStreamer.h"
#include "base/core/string/CharClasses.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/streams/StringStreamForm.h"

namespace Quillmark {

QM_REGISTER_CLASS(GKeyCommand, &CmObject::metaClassRecord);

namespace {

// Bit 7 of the third key byte: the second byte holds the character's high byte.
constexpr uint8 kWideCharacter = 0x80;

bool writeText(FStreamer& stream, const String& text)
{
    if (text.isEmpty())
        return stream.writeInt32(0);
    if (text.isWideString())
        return writeText16ToStreamer(stream, text.wideText(), text.length());
    return writeText8ToStreamer(stream, text.narrowText(), text.length());
}

} // namespace

GKeyCommand::GKeyCommand(const char8* category, const char8* name, UKeyCode key)
    : m_category(category ? category : "")
    , m_name(name ? name : "")
{
    setKey(key);
}

void GKeyCommand::setKey(UKeyCode key)
{
    UKeyCode normalized = key;
    normalized.normalize();
    m_keyValue = normalized.toInt();
    if (isCharUpper16(key.character) && isCharAlpha16(key.character))
        key.character = charToLower16(key.character);
    m_key = key;
}

bool GKeyCommand::isCommand(const ConstString& category, const ConstString& name) const
{
    return m_category.compare(category) == 0 && m_name.compare(name) == 0;
}

bool GKeyCommand::isEqual(const CmObject* other) const
{
    if (!other || !other->isTypeOf("GKeyCommand", true))
        return false;
    const auto* keyCommand = static_cast<const GKeyCommand*>(other);
    return isCommand(keyCommand->m_category, keyCommand->m_name);
}

int32 GKeyCommand::compare(const CmObject* other) const
{
    if (!other || !other->isTypeOf("GKeyCommand", true))
        return 1;
    const auto* keyCommand = static_cast<const GKeyCommand*>(other);
    int32 result = m_category.compare(keyCommand->m_category);
    return result != 0 ? result : m_name.compare(keyCommand->m_name);
}

bool GKeyCommand::readFromStream(CmStreamContext& context)
{
    FStreamer* stream = context.stream();
    if (!stream || !m_category.readFromStream(*stream) || !m_name.readFromStream(*stream))
        return false;
    uint8 bytes[3];
    if (!stream->readFully(bytes, sizeof(bytes)))
        return false;
    if (m_category.isWideString())
        m_category.toMultiByte();
    if (m_name.isWideString())
        m_name.toMultiByte();
    if (bytes[2] & kWideCharacter)
        setKey(UKeyCode(char16(bytes[0] | (bytes[1] << 8)), UKeyCode::kNoKey, uint8(bytes[2] & ~kWideCharacter)));
    else
        setKey(UKeyCode(bytes[0], bytes[1], bytes[2]));
    return true;
}

bool GKeyCommand::writeToStream(CmStreamContext& context)
{
    FStreamer* stream = context.stream();
    if (!stream || !writeText(*stream, m_category) || !writeText(*stream, m_name))
        return false;
    uint8 bytes[3] = { uint8(m_key.character & 0xFF), m_key.virtualKey, m_key.modifiers };
    if (m_key.character >= 256) {
        bytes[1] = uint8(m_key.character >> 8);
        bytes[2] |= kWideCharacter;
    }
    return stream->writeUChar8(bytes[0]) && stream->writeUChar8(bytes[1]) && stream->writeUChar8(bytes[2]);
}

} // namespace Quillmark
