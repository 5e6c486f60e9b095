#include "base/objects/text/FLanguage.h"

#include "platform/locale/DateText.h"
#include "platform/locale/LocaleInfo.h"

#include <cstring>
#include <string_view>

namespace Quillmark {
namespace {

struct Row {
    const char8* code;
    const char16* name;
    uint16 id;
};

constexpr Row kRows[FLanguage::kLanguageCount] = {
    { "us", u"English", 0x09 },
    { "de", u"German", 0x07 },
    { "fr", u"French", 0x0C },
    { "jp", u"Japanese", 0x11 },
    { "es", u"Spanish", 0x0A },
    { "it", u"Italian", 0x10 },
    { "ar", u"Arabic", 0x01 },
    { "bg", u"Bulgarian", 0x02 },
    { "ca", u"Catalan", 0x03 },
    { "zh", u"Chinese", 0x04 },
    { "cs", u"Czech", 0x05 },
    { "da", u"Danish", 0x06 },
    { "el", u"Greek", 0x08 },
    { "fi", u"Finnish", 0x0B },
    { "he", u"Hebrew", 0x0D },
    { "hu", u"Hungarian", 0x0E },
    { "is", u"Icelandic", 0x0F },
    { "ko", u"Korean", 0x12 },
    { "nl", u"Dutch", 0x13 },
    { "no", u"Norwegian", 0x14 },
    { "pl", u"Polish", 0x15 },
    { "pt", u"Portuguese", 0x16 },
    { "ro", u"Romanian", 0x18 },
    { "ru", u"Russian", 0x19 },
    { "hr", u"Croatian", 0x1A },
    { "sr", u"Serbian", 0x1A },
    { "sk", u"Slovak", 0x1B },
    { "sq", u"Albanian", 0x1C },
    { "sv", u"Swedish", 0x1D },
    { "th", u"Thai", 0x1E },
    { "tr", u"Turkish", 0x1F },
    { "ur", u"Urdu", 0x20 },
    { "id", u"Indonesian", 0x21 },
    { "uk", u"Ukrainian", 0x22 },
    { "be", u"Belarusian", 0x23 },
    { "sl", u"Slovenian", 0x24 },
    { "et", u"Estonian", 0x25 },
    { "lv", u"Latvian", 0x26 },
    { "lt", u"Lithuanian", 0x27 },
    { "fa", u"Farsi", 0x29 },
    { "vi", u"Vietnamese", 0x2A },
    { "hy", u"Armenian", 0x2B },
    { "az", u"Azeri", 0x2C },
    { "eu", u"Basque", 0x2D },
    { "mk", u"Macedonian", 0x2F },
    { "af", u"Afrikaans", 0x36 },
    { "fo", u"Faeroese", 0x38 },
    { "hi", u"Hindi", 0x39 },
    { "ms", u"Malay", 0x3E },
    { "bp", u"Brazilian Portuguese", 0x16 },
};

constexpr int32 kJapanese = 3;
constexpr int32 kChinese = 9;
constexpr int32 kKorean = 17;

constexpr uint32 kPrimaryLanguageMask = 0x3FF;

} // namespace

FLanguage::Record& FLanguage::instance()
{
    static Record record;
    return record;
}

void FLanguage::setUILanguageIndex(int32 index)
{
    instance().uiLanguageIndex = index;
    instance().uiLanguageIndexSet = true;
}

int32 FLanguage::uiLanguageIndex()
{
    if (instance().uiLanguageIndexSet)
        return instance().uiLanguageIndex;
    return indexOfLanguageId(platform::userUILanguageId() & kPrimaryLanguageMask);
}

int32 FLanguage::systemLanguageIndex()
{
    Record& record = instance();
    if (!record.systemLanguageIndexCached) {
        record.systemLanguageIndex
            = indexOfLanguageId(platform::systemLanguageId() & kPrimaryLanguageMask);
        record.systemLanguageIndexCached = true;
    }
    return record.systemLanguageIndex;
}

const char8* FLanguage::languageCode(int32 index)
{
    return kRows[index].code;
}

int32 FLanguage::indexOfCode(const char8* code)
{
    if (!code)
        return 0;
    for (int32 index = 0; index < kLanguageCount; ++index) {
        if (std::strcmp(kRows[index].code, code) == 0)
            return index;
    }
    return 0;
}

uint16 FLanguage::languageId(int32 index)
{
    return kRows[index].id;
}

int32 FLanguage::indexOfLanguageId(uint32 id)
{
    uint16 wanted = static_cast<uint16>(id & 0xFFFF);
    for (int32 index = 0; index < kLanguageCount; ++index) {
        if (kRows[index].id == wanted)
            return index;
    }
    return 0;
}

const char16* FLanguage::languageName(int32 index)
{
    return kRows[index].name;
}

int32 FLanguage::indexOfName(const char16* name)
{
    if (!name)
        return 0;
    for (int32 index = 0; index < kLanguageCount; ++index) {
        if (std::u16string_view(kRows[index].name) == std::u16string_view(name))
            return index;
    }
    return 0;
}

bool FLanguage::isDoubleByteLanguage(int32 index)
{
    return index == kJapanese || index == kChinese || index == kKorean;
}

bool FLanguage::isLeadByte(int32 index, uint8 byte)
{
    switch (index) {
    case kJapanese:
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case kChinese:
        return byte >= 0x81 && byte <= 0xFC;
    case kKorean:
        return byte >= 0x81 && byte <= 0xBF;
    default:
        return false;
    }
}

int32 FLanguage::measurementSystem()
{
    switch (platform::measurementSystem()) {
    case platform::Measurement::Metric:
        return 1;
    case platform::Measurement::UnitedStates:
        return 0;
    default:
        return -1;
    }
}

} // namespace Quillmark
