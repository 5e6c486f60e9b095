// The rows of styles: schemes, colours, sizes, fonts.
#include "ui/skins/model/UIElementFamilies.h"

#include "ui/skins/elements/styles/UIBitmapFontElement.h"
#include "ui/skins/elements/styles/UIColorElement.h"
#include "ui/skins/elements/styles/UIFontElement.h"
#include "ui/skins/elements/styles/UISchemeElement.h"
#include "ui/skins/elements/styles/UISizeElement.h"
#include "ui/skins/model/UIElementKind.h"

namespace Quillmark {

namespace {

constexpr UIElementKinds::Row kStyleRows[] = {
    UIElementKinds::rowOf<UIBitmapFontElement>("bitmapfont"),
    UIElementKinds::rowOf<UISchemeElement>("scheme"),
    UIElementKinds::rowOf<UIColorElement>("color"),
    UIElementKinds::rowOf<UISizeElement>("size"),
    UIElementKinds::rowWithoutElement(UIElementKind::Brush, "brush"),
    UIElementKinds::rowWithoutElement(UIElementKind::Pen, "pen"),
    UIElementKinds::rowOf<UIFontElement>("font"),
};

} // namespace

constinit const UIElementKinds::Family UIElementFamilies::kStyles = UIElementKinds::familyOf(kStyleRows);

} // namespace Quillmark
