/*
 * Makes colour cells for skin elements and, through a start-up procedure, registers the built-in
 * control classes and fetches the colour that cells use for the dialog background. A cell's colour
 * value comes from one of two places, chosen by a word in the style text: the controller's values
 * or a new value made from the default scheme. Without a value no cell is made.
 */
#include "ui/skins/holder/ColorCellClass.h"

#include "base/core/object/OneTimeProcedure.h"
#include "ui/controls/colors/UColorCell.h"
#include "ui/graphics/values/UColorValue.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/controls/generic/UIControlElement.h"
#include "ui/skins/holder/BuiltInControlClasses.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/views/controller/IController.h"
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/scheme/UScheme.h"

#include <cstring>

namespace Quillmark {

namespace {

const SkinWord kColorCellStyle[] = {
    { "border", UColorCell::kBorder },
    { "outline", UColorCell::kOutline },
    { "selection", UColorCell::kSelection },
    { "dblclick", UColorCell::kDoubleClick },
    { "clickthrough", UColorCell::kClickThrough },
    { "hide-inactive", UColorCell::kHideInactive },
    { nullptr, 0 },
};

bool installColorCell(OneTimeProcedure&)
{
    return ColorCellClass::install();
}

OneTimeProcedure colorCellInstall { true, installColorCell, "UColorCell", 50 };

// A new value holding the default scheme's named colour name, or null.
OPtr<UColorValue> schemeColorValue(const char8* name)
{
    IViewApplication* application = viewApplication();
    UScheme* scheme = UScheme::resolve(application ? application->getDefaultScheme() : nullptr);
    UColor color;
    if (!scheme || !scheme->findNamedColor(name, color))
        return nullptr;
    return adoptRef(new UColorValue(color));
}

} // namespace

bool ColorCellClass::install()
{
    UIWizard* wizard = UIWizard::current();
    // Having no holder is not a failure, so the procedure still reports success.
    if (!wizard)
        return true;
    BuiltInControlClasses::registerAll();
    // The lookup writes straight into the colour that UColorCell::dialogBackColor() hands out, so
    // the result is shared by the cells and not set on each one.
    if (UIDescription* description = wizard->getDescription())
        description->findColor(kDialogBackColor, UColorCell::dialogBackColor());
    return true;
}

OPtr<UView> ColorCellClass::create(UIViewElement& element, IController* controller)
{
    if (!element.isKindOf(UIControlElement::kKind))
        return nullptr;
    auto& control = static_cast<UIControlElement&>(element);
    const char8* styleText = control.getKeptText("style");
    const char8* name = element.getName().narrowText();
    // A value made here lives on in the cell alone.
    OPtr<UColorValue> made;
    UColorValue* value = nullptr;
    // A missing style text counts as one without the lookup word. The word is found as a
    // substring, wherever it stands among the other style words.
    if (!styleText || !std::strstr(styleText, kSchemeLookupWord)) {
        UValue* found = controller ? controller->findValue(name) : nullptr;
        // A value of another type is treated like a missing one, as the cell needs a UColorValue.
        if (found && found->isTypeOf("UColorValue", true))
            value = static_cast<UColorValue*>(found);
    } else {
        // The variable made owns the new value while value merely points to it, so made must stay
        // in scope until the cell has been constructed.
        made = schemeColorValue(name);
        value = made.get();
    }
    if (!value)
        return nullptr;
    uint32 style = SkinSyntax::parseStyle(styleText, kColorCellStyle);
    int32 radius = 0;
    control.getKeptInt("radius", radius);
    return adoptRef<UView>(new UColorCell(URect(element.getSize()), value, style, radius));
}

} // namespace Quillmark
