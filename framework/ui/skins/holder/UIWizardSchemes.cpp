/*
 * Looks up schemes and colours by name for the skin code, falling back on the application's
 * default scheme.
 */
#include "ui/skins/holder/UIWizard.h"

#include "ui/application/application/UApplicationSchemes.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/registry/SkinClassRegistry.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/scheme/UScheme.h"

#include <cstring>

namespace Quillmark {

UScheme* UIWizard::getDefaultScheme() const
{
    IViewApplication* application = viewApplication();
    return UScheme::resolve(application ? application->getDefaultScheme() : nullptr);
}

// Registered schemes are checked first, so one registered as "main" or "dialog" hides the built-in
// meaning. Unknown names give null.
UScheme* UIWizard::getScheme(const char8* name) const
{
    if (!name || !*name)
        return nullptr;
    if (UScheme* registered = SkinClassRegistry::findRegisteredScheme(name))
        return registered;
    if (std::strcmp(name, "main") == 0)
        return getDefaultScheme();
    if (std::strcmp(name, "dialog") == 0)
        return UApplicationSchemes::getDialogScheme();
    return nullptr;
}

// Tries a colour literal, then a key of the default scheme, then a named scheme colour. Literals
// therefore work even without a scheme.
bool UIWizard::resolveColor(const char8* name, UColor& color)
{
    if (!name)
        return false;
    const char8* text = substituteVariables(name, false);
    if (UColor::parse(text, color))
        return true;
    UScheme* scheme = getDefaultScheme();
    if (!scheme)
        return false;
    int32 key = UScheme::colorKeyIndex(text);
    if (key >= 0) {
        color = scheme->getColor(key);
        return true;
    }
    return scheme->findNamedColor(text, color);
}

// A null scheme means the default one. An unknown name returns a default-constructed UColor and
// changes nothing; otherwise the scaled colour is stored in scheme and description alike, so
// repeated calls add up.
UColor UIWizard::adjustSchemeColor(const char8* name, float amount, UScheme* scheme)
{
    if (!scheme)
        scheme = getDefaultScheme();
    UColor color;
    if (!scheme || !name || !scheme->findNamedColor(name, color))
        return color;
    color.scaleLightness(amount);
    // The group word of the entry stays.
    scheme->setNamedColor(name, color, 0);
    getDescription()->setColor(name, color);
    return color;
}

} // namespace Quillmark
