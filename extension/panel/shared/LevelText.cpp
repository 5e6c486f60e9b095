#include "extension/panel/shared/LevelText.h"

#include "platform/locale/CLocale.h"

#include "base/core/string/String.h"

using namespace Quillmark;

namespace {

constexpr const char16* kMinusInfinityText = u"-oo";

} // namespace

bool isMinusInfinityLevel(const std::u16string& text)
{
    return text.find(kMinusInfinityText) != std::u16string::npos;
}

bool readLevelText(const std::u16string& text, double& level)
{
    String converted(text.c_str());
    converted.toMultiByte(kCodePageUtf8);
    return platform::scanDoubleInCLocale(converted.narrowText(), level);
}
