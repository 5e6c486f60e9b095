#include "base/archives/files/FEncryptionKey.h"

#include "base/core/object/FUID.h"
#include "base/core/string/CharClasses.h"

#include <cstring>

namespace Quillmark {

QM_REGISTER_CLASS(FEncryptionKey, &CmObject::metaClassRecord);

namespace {

constexpr int32 kDefaultDigits = 32;
constexpr int32 kDigitsPerId = 32;

int32 hexDigit(char16 c)
{
    return isCharAscii16(c) ? hexDigitValue(static_cast<char8>(c)) : -1;
}

// The leading hexadecimal digits of the two characters at text, stopping at the end.
uint8 pairValue(const char16* text, const char16* end)
{
    uint32 value = 0;
    for (int32 i = 0; i < 2 && text + i < end; ++i) {
        int32 digit = hexDigit(text[i]);
        if (digit < 0)
            break;
        value = value * 16 + uint32(digit);
    }
    return uint8(value);
}

} // namespace

FEncryptionKey::FEncryptionKey(const void* bytes, int32 length)
{
    m_bytes.setGrowthStep(1);
    setBytes(bytes, length);
}

FEncryptionKey::FEncryptionKey(const FEncryptionKey& other)
    : CmObject(other)
{
    m_bytes.setGrowthStep(1);
    setBytes(other.getBytes(), int32(other.getLength()));
}

void FEncryptionKey::setBytes(const void* bytes, int32 length)
{
    if (bytes && length < 0)
        length = int32(std::strlen(static_cast<const char8*>(bytes)));
    if (!bytes || length <= 0 || !m_bytes.setSize(uint32(length))) {
        m_bytes.setSize(0);
        return;
    }
    std::memcpy(m_bytes.getData(), bytes, size_t(length));
    m_bytes.setFillSize(uint32(length));
}

void FEncryptionKey::setHexText(const char16* text, int32 count)
{
    int32 length = text ? int32(std::char_traits<char16>::length(text)) : 0;
    if (count < 0 || count > length)
        count = length;
    CmBuffer bytes(uint32((count + 1) / 2));
    for (int32 i = 0; i < count; i += 2)
        bytes.put(pairValue(text + i, text + length));
    setBytes(bytes.getData(), int32(bytes.getFillSize()));
}

bool FEncryptionKey::generate(int32 count)
{
    if (count <= 0)
        count = kDefaultDigits;
    String digits;
    for (int32 made = 0; made < count; made += kDigitsPerId) {
        FUID id;
        if (!id.generate())
            return false;
        char8 text[kDigitsPerId + 1];
        id.toString(text);
        digits.append(text);
    }
    setHexText(digits.wideText(), count);
    return true;
}

String& FEncryptionKey::toHexString(String& out) const
{
    static constexpr char8 kDigits[] = "0123456789abcdef";
    out.assign("");
    for (uint32 i = 0; i < getLength(); ++i) {
        out.append(kDigits[getBytes()[i] >> 4]);
        out.append(kDigits[getBytes()[i] & 0xF]);
    }
    return out;
}

bool FEncryptionKey::isEqual(const CmObject* other) const
{
    if (!other || !other->isTypeOf("FEncryptionKey", true))
        return CmObject::isEqual(other);
    return m_bytes == static_cast<const FEncryptionKey*>(other)->m_bytes;
}

CmObject* FEncryptionKey::clone() const
{
    return new FEncryptionKey(*this);
}

} // namespace Quillmark
