#include "ui/skins/preferences/CrossHairMaskWidthValue.h"

#include "base/core/string/ConstString.h"
#include "base/core/string/String.h"
#include "base/runtime/valueobjects/ValueText.h"
#include "ui/controls/crosshair/UCrossHairSettings.h"

#include <algorithm>
#include <limits>

namespace Quillmark {

CrossHairMaskWidthValue::CrossHairMaskWidthValue()
    : UIntValue(UCrossHairSettings::kMinMaskWidth, UCrossHairSettings::kMaxMaskWidth)
{
}

void CrossHairMaskWidthValue::toText(String& text)
{
    text.printf("%d", 2 * getValue() - 1);
}

void CrossHairMaskWidthValue::setText(const char16* text)
{
    int64 typed = 0;
    if (!text || !scanInt64Text16(text, typed, false))
        typed = 0;
    // Within the int32 range first, so that typed - 1 cannot overflow; the division
    // rounds toward zero (a typed 0 gives 1).
    const int64 number = std::clamp<int64>(typed, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max());
    applyValue(saturatedInt32(double((number - 1) / 2 + 1)));
}

} // namespace Quillmark
