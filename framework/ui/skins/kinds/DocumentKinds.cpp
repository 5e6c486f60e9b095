// The rows of the document's parts: comments, header, includes, scripts, definitions.
#include "ui/skins/model/UIElementFamilies.h"

#include "ui/skins/elements/document/UICommentElement.h"
#include "ui/skins/elements/document/UICustomItemElement.h"
#include "ui/skins/elements/document/UICustomSettingsElement.h"
#include "ui/skins/elements/document/UIDefineElement.h"
#include "ui/skins/elements/document/UIDefinitionsElement.h"
#include "ui/skins/elements/document/UIHeaderElement.h"
#include "ui/skins/elements/document/UIIncludeElement.h"
#include "ui/skins/elements/document/UIInfoElement.h"
#include "ui/skins/elements/document/UIScriptElement.h"
#include "ui/skins/elements/document/UIScriptsElement.h"
#include "ui/skins/elements/document/UITranslationsElement.h"

namespace Quillmark {

namespace {

constexpr UIElementKinds::Row kDocumentRows[] = {
    UIElementKinds::rowOf<UICommentElement>("comment"),
    UIElementKinds::rowOf<UIHeaderElement>("header"),
    UIElementKinds::rowOf<UIInfoElement>("info"),
    UIElementKinds::rowOf<UIIncludeElement>("include"),
    UIElementKinds::rowOf<UITranslationsElement>("translations"),
    UIElementKinds::rowOf<UIScriptsElement>("scripts"),
    UIElementKinds::rowOf<UIScriptElement>("script"),
    UIElementKinds::rowOf<UIDefinitionsElement>("definitions"),
    UIElementKinds::rowOf<UIDefineElement>("define"),
    UIElementKinds::rowOf<UICustomSettingsElement>("customsettings"),
    UIElementKinds::rowOf<UICustomItemElement>("customitem"),
};

} // namespace

constinit const UIElementKinds::Family UIElementFamilies::kDocument = UIElementKinds::familyOf(kDocumentRows);

} // namespace Quillmark
