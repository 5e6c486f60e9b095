// The rows of styles: schemes, colours, sizes, fonts.
#include "ui/skins/model/UIElementFamilies.h"

#include "ui/skins/elements/styles/UIBitmapFontElement.h"
#include "ui/skins/elements/styles/UIColorElement.h"
#include "ui/skins/elements/styles/UIFontElement.h"
#include "ui/skins/elements/styles/UISchemeElement.h"
#include "ui/skins/elements/styles/UISizeElement.h"

namespace Quillmark {

namespace {

// The kinds whose tags are known but make no element.
constexpr int32 kBrushKind = 24;
constexpr int32 kPenKind = 25;

constexpr UIElementKinds::Row kStyleRows[] = {
    UIElementKinds::rowOf<UIBitmapFontElement>("bitmapfont"),
    UIElementKinds::rowOf<UISchemeElement>("scheme"),
    UIElementKinds::rowOf<UIColorElement>("color"),
    UIElementKinds::rowOf<UISizeElement>("size"),
    { kBrushKind, "brush", nullptr, nullptr },
    { kPenKind, "pen", nullptr, nullptr },
    UIElementKinds::rowOf<UIFontElement>("font"),
};

} // namespace

constinit const UIElementKinds::Family UIElementFamilies::kStyles = UIElementKinds::familyOf(kStyleRows);

} // namespace Quillmark
