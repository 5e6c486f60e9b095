/*
 * Answers two questions about a level's display text, whether it stands for minus infinity and
 * which number it starts with, without keeping any state.
 */
#include "extension/panel/shared/LevelText.h"

#include "platform/locale/CLocale.h"
#include "ui/graphics/text/Utf8Text.h"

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
    return platform::scanDoubleInCLocale(utf8Of(text.c_str()).c_str(), level);
}
