#include "ui/skins/registry/BuiltInControlClasses.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/switches/UExpansionBox.h"
#include "ui/skins/elements/UIControlElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/registry/SkinClassRegistry.h"
#include "ui/skins/syntax/SkinSyntax.h"

namespace Quillmark {

void BuiltInControlClasses::registerAll()
{
    static const bool registered = SkinClassRegistry::registerControlClass("ExpansionBox", createExpansionBox);
    (void)registered;
}

OPtr<UView> BuiltInControlClasses::createExpansionBox(UIViewElement& element, IController* controller)
{
    if (!element.isKindOf(UIControlElement::kKind))
        return nullptr;
    auto& control = static_cast<UIControlElement&>(element);
    int32 boxStyle = UExpansionBox::parseBoxStyle(control.getKeptText("boxStyle"));
    UIWizard* holder = UIWizard::current();
    OPtr<CmObject> found = holder ? holder->resolveValue(control.getKeptText("value"), controller) : nullptr;
    UValue* value = found && found->isTypeOf("UValue", true) ? static_cast<UValue*>(found.get()) : nullptr;
    OPtr<UExpansionBox> box = adoptRef(new UExpansionBox(URect(element.getSize()), value, boxStyle, USwitchBase::kImmediate));
    UColor color;
    if (!(boxStyle & UExpansionBox::kTransparent) && SkinSyntax::parseColor(control.getKeptText("backCol"), color))
        box->setFillColor(color);
    if (SkinSyntax::parseColor(control.getKeptText("penCol"), color))
        box->setPenColor(color);
    return box;
}

} // namespace Quillmark
