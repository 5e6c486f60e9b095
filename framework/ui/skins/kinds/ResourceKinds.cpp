// The rows of resources: bitmaps, film strips, cursors, animations, presets, properties.
#include "ui/skins/model/UIElementFamilies.h"

#include "ui/skins/elements/resources/UIAnimationElement.h"
#include "ui/skins/elements/resources/UIBitmapCollectionElement.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/elements/resources/UICursorElement.h"
#include "ui/skins/elements/resources/UIDBitmapElement.h"
#include "ui/skins/elements/resources/UIFilmStripElement.h"
#include "ui/skins/elements/resources/UIPresetElement.h"
#include "ui/skins/elements/resources/UIPropertyCollectionElement.h"
#include "ui/skins/elements/resources/UIPropertyElement.h"
#include "ui/skins/elements/resources/UIResElement.h"
#include "ui/skins/elements/resources/UIResourcesElement.h"
#include "ui/skins/elements/resources/UISectionElement.h"

namespace Quillmark {

namespace {

// The kinds whose tags are known but make no element.
constexpr int32 kFontResKind = 16;
constexpr int32 kShapeKind = 18;
constexpr int32 kAreaKind = 19;

constexpr UIElementKinds::Row kResourceRows[] = {
    UIElementKinds::rowOf<UIResourcesElement>("resources"),
    UIElementKinds::rowOf<UIResElement>("res"),
    UIElementKinds::rowOf<UIBitmapElement>("bitmap"),
    UIElementKinds::rowOf<UIFilmStripElement>("filmstrip"),
    UIElementKinds::rowOf<UIDBitmapElement>("dbitmap"),
    UIElementKinds::rowOf<UIBitmapCollectionElement>("bitmapcollection"),
    UIElementKinds::rowOf<UIPropertyCollectionElement>("propertycollection"),
    UIElementKinds::rowOf<UISectionElement>("section"),
    UIElementKinds::rowOf<UICursorElement>("cursor"),
    UIElementKinds::rowOf<UIAnimationElement>("animation"),
    { kFontResKind, "fontres", nullptr, nullptr },
    { kShapeKind, "shape", nullptr, nullptr },
    { kAreaKind, "area", nullptr, nullptr },
    UIElementKinds::rowOf<UIPresetElement>("preset"),
    UIElementKinds::rowOf<UIPropertyElement>("property"),
};

} // namespace

constinit const UIElementKinds::Family UIElementFamilies::kResources = UIElementKinds::familyOf(kResourceRows);

} // namespace Quillmark
