/*
 * Lets scripts read the metrics and colours of the current scheme, and refuses writes. The scheme
 * is resolved anew at each read, so an existing script object follows a change of scheme. Colours
 * reach scripts as one integer with red in the lowest byte, then green, then blue.
 */
#include "ui/skins/scripting/USScheme.h"

#include "base/modules/scripting/FScriptArgs.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

namespace {

// The engine learns the first metric and the first colour by name; it maps the others.
const FScriptMemberInfo schemeProperties[] = {
    { 0, UScheme::metricKeyName(0), 0, "" },
    { USScheme::kFirstColorId, UScheme::colorKeyName(0), 0, "" },
};

const FScriptMemberInfo schemeMethods[] = {
    { USScheme::kGetColor, "getColor", 1, "" },
};

UScheme* currentScriptScheme()
{
    IViewApplication* application = viewApplication();
    return UScheme::resolve(application ? application->getCurrentScheme() : nullptr);
}

} // namespace

const FScriptClassInfo USScheme::classInfo = { "Scheme", USScheme::create, 2, schemeProperties, 1, schemeMethods };

int32 USScheme::colorNumber(const UColor& color)
{
    // Keeps the high byte of each 16-bit channel: red 0x1200, green 0x3400 and blue 0x5600 give
    // 0x563412.
    return ((color.getRed() >> 8) & 0xFF) | (color.getGreen() & 0xFF00) | ((color.getBlue() << 8) & 0xFF0000);
}

UColor USScheme::colorOf(int32 number)
{
    // The reverse of colorNumber, with low bytes of 0: 0xFFFFFF gives 0xFF00 in each colour
    // channel.
    return UColor(uint16((number & 0xFF) << 8), uint16(number & 0xFF00), uint16((number >> 8) & 0xFF00), 0xFFFF);
}

int32 USScheme::setProperty(int32, const VariantValue&)
{
    return kNotHandled;
}

int32 USScheme::getProperty(int32 id, VariantValue& out)
{
    UScheme* scheme = currentScriptScheme();
    if (!scheme || id < 0 || id >= kEndId)
        return kNotHandled;
    // Ids below kFirstColorId are metric indexes; kFirstColorId + 2 reads colour 2.
    if (id < kFirstColorId)
        answerInteger(out, scheme->getMetric(id));
    else
        answerInteger(out, colorNumber(scheme->getColor(id - kFirstColorId)));
    return kDone;
}

int32 USScheme::invoke(int32 methodId, const FScriptArgs& args, VariantValue& result)
{
    // Any other method id leaves name null and so ends in kNotHandled.
    const char8* name = methodId == kGetColor ? textOf(args.at(0)) : nullptr;
    UScheme* scheme = currentScriptScheme();
    if (!name || !scheme)
        return kNotHandled;
    int32 index = UScheme::colorKeyIndex(name);
    // An unknown name reads the default colour, as the scheme's default entries hold it.
    UColor color;
    if (index >= 0)
        color = scheme->getColor(index);
    else
        scheme->findNamedColor(name, color);
    answerInteger(result, colorNumber(color));
    return kDone;
}

IScriptObject* USScheme::create(const FScriptArgs&)
{
    return new USScheme;
}

} // namespace Quillmark
