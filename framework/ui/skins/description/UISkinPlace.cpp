/*
 * Holds the nesting rules of the skin format as pure functions over a place and an element kind.
 * accepts answers whether a kind may stand at a place, and placeOfContent gives the place against
 * which that element's own children are then checked. A reader alternates the two on its way down
 * and goes back to the outer place at an end tag. No state is kept here, so the place has to be
 * remembered by the caller.
 */
#include "ui/skins/description/UISkinPlace.h"

#include "ui/skins/elements/resources/UIAnimationElement.h"
#include "ui/skins/elements/resources/UIBitmapCollectionElement.h"
#include "ui/skins/elements/styles/UIBitmapFontElement.h"
#include "ui/skins/elements/styles/UIColorElement.h"
#include "ui/skins/elements/resources/UICursorElement.h"
#include "ui/skins/elements/document/UICustomItemElement.h"
#include "ui/skins/elements/document/UICustomSettingsElement.h"
#include "ui/skins/elements/resources/UIDBitmapElement.h"
#include "ui/skins/elements/document/UIDefineElement.h"
#include "ui/skins/elements/document/UIDefinitionsElement.h"
#include "ui/skins/elements/resources/UIFilmStripElement.h"
#include "ui/skins/elements/styles/UIFontElement.h"
#include "ui/skins/elements/document/UIHeaderElement.h"
#include "ui/skins/elements/document/UIInfoElement.h"
#include "ui/skins/elements/lists/UIItemElement.h"
#include "ui/skins/elements/resources/UIPresetElement.h"
#include "ui/skins/elements/resources/UIPropertyCollectionElement.h"
#include "ui/skins/elements/resources/UIPropertyElement.h"
#include "ui/skins/elements/resources/UIResourcesElement.h"
#include "ui/skins/elements/styles/UISchemeElement.h"
#include "ui/skins/elements/document/UIScriptElement.h"
#include "ui/skins/elements/document/UIScriptsElement.h"
#include "ui/skins/elements/resources/UISectionElement.h"
#include "ui/skins/elements/styles/UISizeElement.h"
#include "ui/skins/elements/lists/UITagListElement.h"
#include "ui/skins/elements/structure/UITemplateElement.h"
#include "ui/skins/elements/structure/UITemplatesElement.h"
#include "ui/skins/elements/document/UITranslationsElement.h"
#include "ui/skins/elements/structure/UIVariantElement.h"
#include "ui/skins/elements/layout/UIWindowComposerElement.h"
#include "ui/skins/model/UIElementKind.h"
#include "ui/skins/model/UIRootElement.h"

#include <algorithm>
#include <initializer_list>

namespace Quillmark {

namespace {

bool among(int32 kind, std::initializer_list<int32> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Kinds are compared as numbers below, so their order in the enumeration matters. A kind appended
// behind TemplateLast without moving the marker stops the build here, instead of being silently
// refused inside templates.
static_assert(int32(UIElementKind::TemplateLast) == int32(UIElementKind::Count) - 1,
    "a template holds every kind from its first on: the marker TemplateLast names the last kind of the list");

bool heldByTemplate(int32 kind)
{
    // Both ends belong to the range.
    return kind >= int32(UIElementKind::TemplateFirst) && kind <= int32(UIElementKind::TemplateLast);
}

} // namespace

bool UISkinPlace::accepts(Place place, int32 kind)
{
    switch (place) {
    case kNowhere:
        return false;
    case kDocument:
        return kind == UIRootElement::kKind;
    // Only the root tag can open a document; any other kind is refused before it.
    case kRoot:
        // The root kind is in its own list, so a root tag nested in a root tag is accepted, and
        // its content stands at kRoot again.
        return among(kind,
            { UIRootElement::kKind, UIHeaderElement::kKind, UIResourcesElement::kKind, UISchemeElement::kKind,
                UIScriptsElement::kKind, UIDefinitionsElement::kKind, UITemplatesElement::kKind, UITemplateElement::kKind,
                UICustomSettingsElement::kKind, UIWindowComposerElement::kKind, UITagListElement::kKind,
                UIVariantElement::kKind });
    case kHeader:
        return among(kind,
            { UIInfoElement::kKind, UIIncludeElement::kKind, UITranslationsElement::kKind, UIBitmapElement::kKind });
    // The list names the kinds that are kept; isDropped adds those that are read and thrown away.
    // A caller that files what it reads has to ask isDropped as well, since the answer here is
    // true for both groups.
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
        return heldByTemplate(kind);
    }
    // Each enumerator returns above, so only a number outside the enumeration gets here.
    return false;
}

// accepts calls this for the resources, so a kind added to this list becomes acceptable there
// without a change to the other list.
bool UISkinPlace::isDropped(Place place, int32 kind)
{
    return place == kResources
        && among(kind, { UIPropertyElement::kKind, UIItemElement::kKind, UICustomItemElement::kKind });
}

// Works on an element that was already accepted at place. Traced for a row in a template: the root
// tag at kDocument gives kRoot, the templates section at kRoot gives kRoot again, the template
// gives kTemplate, and the row and all below it stay at kTemplate.
UISkinPlace::Place UISkinPlace::placeOfContent(Place place, int32 kind)
{
    // Tested before the kind, because a kind with a place of its own below must not lead out of a
    // template.
    if (place == kTemplate)
        return kTemplate;
    switch (kind) {
    case UIRootElement::kKind:
    case UITemplatesElement::kKind:
        return kRoot;
    // A variant hands on the place it stands at: in the scheme its children are checked as scheme
    // entries, in the resources as resources.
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
    // Both kinds hold plain items, so they share one place and its single accepted kind.
    case UITagListElement::kKind:
    case UIWindowComposerElement::kKind:
        return kTagList;
    case UISchemeElement::kKind:
        return kScheme;
    case UIScriptsElement::kKind:
        return kScripts;
    case UIDefinitionsElement::kKind:
        return kDefinitions;
    // Kinds without content of their own, such as a color or a property outside a template.
    // accepts refuses everything at kNowhere, so a tag nested in one of them is refused.
    default:
        return kNowhere;
    }
}

} // namespace Quillmark
