#include "base/objects/object/CmUID.h"

#include "base/core/string/CharClasses.h"
#include "base/core/string/String.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/streams/FStream.h"
#include "base/objects/streams/StringStreamForm.h"

#include <cstring>

namespace Quillmark {

QM_REGISTER_CLASS(CmUID, &CmObject::metaClassRecord);

namespace {

constexpr char8 kHexDigitChars[] = "0123456789ABCDEF";
constexpr int32 kBits = 128;

// A character that is no digit counts as 0.
uint8 hexDigit(char8 c)
{
    int32 value = hexDigitValue(c);
    return value < 0 ? 0 : static_cast<uint8>(value);
}

} // namespace

CmUID::CmUID(const char8* bytes)
    : FUID(bytes)
{
}

CmUID::CmUID(uint32 l1, uint32 l2, uint32 l3, uint32 l4)
    : FUID(l1, l2, l3, l4)
{
}

CmUID::CmUID(const CmUID& other)
    : CmObject(other)
    , FUID(other)
{
}

CmUID::CmUID(const FUID& id)
    : FUID(id)
{
}

bool CmUID::isEqual(const CmObject* other) const
{
    if (!other || !other->isTypeOf("CmUID", true))
        return false;
    return static_cast<const FUID&>(*this) == static_cast<const CmUID&>(*other);
}

bool CmUID::readFromStream(CmStreamContext& context)
{
    String text;
    if (!readStringFromStreamer(text, context))
        return false;
    return parseHex(text.narrowText());
}

bool CmUID::writeToStream(CmStreamContext& context)
{
    if (!context.stream())
        return false;
    char8 text[kHexDigits + 1];
    printHex(text);
    return writeText8ToStreamer(*context.stream(), text, kHexDigits);
}

bool CmUID::storeAttributes(FAttributes& attributes)
{
    String text;
    toString(text);
    return attributes.setWideString("GUID", text.wideText());
}

bool CmUID::restoreAttributes(FAttributes& attributes)
{
    const char16* stored = attributes.getWideString("GUID");
    if (!stored)
        return false;
    String text(stored);
    return text.toMultiByte(kCodePageAnsi) && fromString(text.narrowText());
}

CmObject* CmUID::clone() const
{
    return new CmUID(*this);
}

void CmUID::toString(String& out) const
{
    char8 text[kHexDigits + 1];
    FUID::toString(text);
    out.assign(text);
}

void CmUID::printHex(char8* text) const
{
    TUID bytes;
    toTUID(bytes);
    for (int32 i = 0; i < 16; ++i) {
        auto byte = static_cast<uint8>(bytes[i]);
        text[2 * i] = kHexDigitChars[byte >> 4];
        text[2 * i + 1] = kHexDigitChars[byte & 0x0F];
    }
    text[kHexDigits] = 0;
}

bool CmUID::parseHex(const char8* text)
{
    TUID bytes;
    toTUID(bytes);
    int32 length = static_cast<int32>(text ? strnlen(text, kHexDigits) : 0);
    for (int32 i = 0; i < length; i += 2) {
        uint8 high = hexDigit(text[i]);
        uint8 low = i + 1 < length ? hexDigit(text[i + 1]) : 0;
        bytes[i / 2] = static_cast<char8>(high << 4 | low);
    }
    fromTUID(bytes);
    return true;
}

void CmUID::printBase32(char8* text) const
{
    TUID bytes;
    toTUID(bytes);
    std::memset(text, 0, kBase32Digits + 1);
    for (int32 bit = 0; bit < kBits; ++bit) {
        if (static_cast<uint8>(bytes[bit / 8]) >> (bit % 8) & 1)
            text[bit / 5] = static_cast<char8>(text[bit / 5] | 1 << (bit % 5));
    }
    for (int32 i = 0; i < kBase32Digits; ++i)
        text[i] = static_cast<char8>(text[i] < 10 ? '0' + text[i] : 'A' + text[i] - 10);
}

bool CmUID::parseBase32(const char8* text)
{
    TUID bytes {};
    int32 length = static_cast<int32>(text ? strnlen(text, kBase32Digits) : 0);
    for (int32 bit = 0; bit < kBits && bit / 5 < length; ++bit) {
        char8 c = text[bit / 5];
        int32 digit = c <= 64 ? c - 48 : c - 55;
        if (digit >> (bit % 5) & 1)
            bytes[bit / 8] = static_cast<char8>(bytes[bit / 8] | 1 << (bit % 8));
    }
    fromTUID(bytes);
    return true;
}

} // namespace Quillmark
