#include "ui/skins/description/UISkinPlace.h"

#include "ui/skins/elements/UIAnimationElement.h"
#include "ui/skins/elements/UIBitmapCollectionElement.h"
#include "ui/skins/elements/UIBitmapFontElement.h"
#include "ui/skins/elements/UIColorElement.h"
#include "ui/skins/elements/UICursorElement.h"
#include "ui/skins/elements/UICustomItemElement.h"
#include "ui/skins/elements/UICustomSettingsElement.h"
#include "ui/skins/elements/UIDBitmapElement.h"
#include "ui/skins/elements/UIDefineElement.h"
#include "ui/skins/elements/UIDefinitionsElement.h"
#include "ui/skins/elements/UIFilmStripElement.h"
#include "ui/skins/elements/UIFontElement.h"
#include "ui/skins/elements/UIHeaderElement.h"
#include "ui/skins/elements/UIInfoElement.h"
#include "ui/skins/elements/UIItemElement.h"
#include "ui/skins/elements/UIPresetElement.h"
#include "ui/skins/elements/UIPropertyCollectionElement.h"
#include "ui/skins/elements/UIPropertyElement.h"
#include "ui/skins/elements/UIResourcesElement.h"
#include "ui/skins/elements/UIRowElement.h"
#include "ui/skins/elements/UISchemeElement.h"
#include "ui/skins/elements/UIScriptElement.h"
#include "ui/skins/elements/UIScriptsElement.h"
#include "ui/skins/elements/UISectionElement.h"
#include "ui/skins/elements/UISizeElement.h"
#include "ui/skins/elements/UITagListElement.h"
#include "ui/skins/elements/UITemplateElement.h"
#include "ui/skins/elements/UITemplatesElement.h"
#include "ui/skins/elements/UITranslationsElement.h"
#include "ui/skins/elements/UIVariantElement.h"
#include "ui/skins/elements/UIWindowComposerElement.h"
#include "ui/skins/model/UIElementKinds.h"
#include "ui/skins/model/UIRootElement.h"

#include <algorithm>
#include <initializer_list>

namespace Quillmark {

namespace {

bool among(int32 kind, std::initializer_list<int32> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

} // namespace

bool UISkinPlace::accepts(Place place, int32 kind)
{
    switch (place) {
    case kNowhere:
        return false;
    case kDocument:
        return kind == UIRootElement::kKind;
    case kRoot:
        return among(kind,
            { UIRootElement::kKind, UIHeaderElement::kKind, UIResourcesElement::kKind, UISchemeElement::kKind,
                UIScriptsElement::kKind, UIDefinitionsElement::kKind, UITemplatesElement::kKind, UITemplateElement::kKind,
                UICustomSettingsElement::kKind, UIWindowComposerElement::kKind, UITagListElement::kKind,
                UIVariantElement::kKind });
    case kHeader:
        return among(kind,
            { UIInfoElement::kKind, UIIncludeElement::kKind, UITranslationsElement::kKind, UIBitmapElement::kKind });
    case kResources:
        return among(kind,
                   { UIBitmapElement::kKind, UIFilmStripElement::kKind, UIDBitmapElement::kKind, UISectionElement::kKind,
                       UIBitmapCollectionElement::kKind, UIPropertyCollectionElement::kKind, UICursorElement::kKind,
                       UIAnimationElement::kKind, UIBitmapFontElement::kKind, UIPresetElement::kKind,
                       UICustomSettingsElement::kKind, UIWindowComposerElement::kKind, UITagListElement::kKind,
                       UIVariantElement::kKind })
            || isDropped(place, kind);
    case kBitmapCollection:
        return among(kind,
            { UIBitmapElement::kKind, UIFilmStripElement::kKind, UIDBitmapElement::kKind, UISectionElement::kKind });
    case kPropertyCollection:
        return kind == UIPropertyElement::kKind;
    case kCustomSettings:
        return kind == UICustomItemElement::kKind;
    case kTagList:
        return kind == UIItemElement::kKind;
    case kScheme:
        return among(kind,
            { UIColorElement::kKind, UISizeElement::kKind, UIFontElement::kKind, UICursorElement::kKind,
                UIVariantElement::kKind });
    case kScripts:
        return kind == UIScriptElement::kKind;
    case kDefinitions:
        return among(kind, { UIDefineElement::kKind, UIVariantElement::kKind });
    case kTemplate:
        return kind >= UIRowElement::kKind && kind < UIElementKinds::kCount;
    }
    return false;
}

bool UISkinPlace::isDropped(Place place, int32 kind)
{
    return place == kResources
        && among(kind, { UIPropertyElement::kKind, UIItemElement::kKind, UICustomItemElement::kKind });
}

UISkinPlace::Place UISkinPlace::placeOfContent(Place place, int32 kind)
{
    if (place == kTemplate)
        return kTemplate;
    switch (kind) {
    case UIRootElement::kKind:
    case UITemplatesElement::kKind:
        return kRoot;
    case UIVariantElement::kKind:
        return place;
    case UITemplateElement::kKind:
        return kTemplate;
    case UIHeaderElement::kKind:
        return kHeader;
    case UIResourcesElement::kKind:
        return kResources;
    case UIBitmapCollectionElement::kKind:
        return kBitmapCollection;
    case UIPropertyCollectionElement::kKind:
        return kPropertyCollection;
    case UICustomSettingsElement::kKind:
        return kCustomSettings;
    case UITagListElement::kKind:
    case UIWindowComposerElement::kKind:
        return kTagList;
    case UISchemeElement::kKind:
        return kScheme;
    case UIScriptsElement::kKind:
        return kScripts;
    case UIDefinitionsElement::kKind:
        return kDefinitions;
    default:
        return kNowhere;
    }
}

} // namespace Quillmark
