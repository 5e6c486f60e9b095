#include "base/objects/text/FLanguage.h"

#include "platform/DateText.h"

#include <cstring>

namespace Quillmark {
namespace {

struct Row {
    const char8* code;
    uint16 id;
};

constexpr Row kRows[FLanguage::kLanguageCount] = {
    { "us", 0x09 }, { "de", 0x07 }, { "fr", 0x0C }, { "jp", 0x11 }, { "es", 0x0A },
    { "it", 0x10 }, { "ar", 0x01 }, { "bg", 0x02 }, { "ca", 0x03 }, { "zh", 0x04 },
    { "cs", 0x05 }, { "da", 0x06 }, { "el", 0x08 }, { "fi", 0x0B }, { "he", 0x0D },
    { "hu", 0x0E }, { "is", 0x0F }, { "ko", 0x12 }, { "nl", 0x13 }, { "no", 0x14 },
    { "pl", 0x15 }, { "pt", 0x16 }, { "ro", 0x18 }, { "ru", 0x19 }, { "hr", 0x1A },
    { "sr", 0x1A }, { "sk", 0x1B }, { "sq", 0x1C }, { "sv", 0x1D }, { "th", 0x1E },
    { "tr", 0x1F }, { "ur", 0x20 }, { "id", 0x21 }, { "uk", 0x22 }, { "be", 0x23 },
    { "sl", 0x24 }, { "et", 0x25 }, { "lv", 0x26 }, { "lt", 0x27 }, { "fa", 0x29 },
    { "vi", 0x2A }, { "hy", 0x2B }, { "az", 0x2C }, { "eu", 0x2D }, { "mk", 0x2F },
    { "af", 0x36 }, { "fo", 0x38 }, { "hi", 0x39 }, { "ms", 0x3E }, { "bp", 0x16 },
};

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

bool FLanguage::isDoubleByteLanguage(int32 index)
{
    return index == 3 || index == 9 || index == 17;
}

} // namespace Quillmark
