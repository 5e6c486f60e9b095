/*
 * Implements the check mark kind and registers creator functions for check boxes and radio buttons
 * with UScheme. Two static OneTimeProcedure objects carry the registration, one to install the
 * creators and one to clear them.
 */
#include "ui/controls/checkboxes/UCustomCheckBox.h"

#include "base/core/object/OneTimeProcedure.h"
#include "ui/controls/checkboxes/SquareBox.h"
#include "ui/controls/checkboxes/UCustomRadioButton.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

namespace {

// The scheme makes its standard check boxes and radio buttons with these.

OPtr<UView> makeCheckBox(const URect& rect, int32, UValue* value, const char16* title)
{
    // The result is typed as UView because both creators share one signature; the returned OPtr
    // passes the new reference to the caller.
    return adoptRef<UView>(new UCustomCheckBox(rect, value, title));
}

OPtr<UView> makeRadioButton(const URect& rect, int32, UValue* value, const char16* title)
{
    return adoptRef<UView>(new UCustomRadioButton(rect, value, title));
}

bool installCreators(OneTimeProcedure&)
{
    UScheme::setControlCreator(UScheme::kCheckBox, makeCheckBox);
    UScheme::setControlCreator(UScheme::kRadioButton, makeRadioButton);
    return true;
}

bool removeCreators(OneTimeProcedure&)
{
    // Null takes the place of each creator set by installCreators, so a kind added there needs its
    // line here too.
    UScheme::setControlCreator(UScheme::kCheckBox, nullptr);
    UScheme::setControlCreator(UScheme::kRadioButton, nullptr);
    return true;
}

OneTimeProcedure installProcedure { true, installCreators, "UCheckBoxes", 50 };
OneTimeProcedure removeProcedure { false, removeCreators, "UCheckBoxes", 50 };

} // namespace

UCustomCheckBox::UCustomCheckBox(const URect& rect, UValue* value, const char16* title)
    : UCheckBoxBase(rect, value, title)
{
    autoSize(0, 0);
}

void UCustomCheckBox::drawBox(UDrawPort& port)
{
    drawSquareBox(*this, port, squareBox(), SquareMark::kCheck);
}

} // namespace Quillmark
