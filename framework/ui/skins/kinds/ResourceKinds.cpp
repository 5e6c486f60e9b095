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
#include "ui/skins/model/UIElementKind.h"

namespace Quillmark {

namespace {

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
    UIElementKinds::rowWithoutElement(UIElementKind::FontRes, "fontres"),
    UIElementKinds::rowWithoutElement(UIElementKind::Shape, "shape"),
    UIElementKinds::rowWithoutElement(UIElementKind::Area, "area"),
    UIElementKinds::rowOf<UIPresetElement>("preset"),
    UIElementKinds::rowOf<UIPropertyElement>("property"),
};

} // namespace

constinit const UIElementKinds::Family UIElementFamilies::kResources = UIElementKinds::familyOf(kResourceRows);

} // namespace Quillmark
