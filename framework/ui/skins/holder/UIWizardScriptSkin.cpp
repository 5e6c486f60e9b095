/*
 * Gives scripts access to the bitmaps of the current wizard's skin. The description is looked up
 * on each call, so a change of wizard takes effect at once.
 */
#include "ui/skins/holder/UIWizardScriptSkin.h"

#include "base/core/string/String.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/model/UIRootElement.h"

namespace Quillmark {

namespace {

UIDescription* currentScriptDescription()
{
    UIWizard* holder = UIWizard::current();
    return holder ? holder->getDescription() : nullptr;
}

} // namespace

UBitmap* UIWizardScriptSkin::findBitmap(const char8* name)
{
    UIDescription* skin = currentScriptDescription();
    return skin ? skin->getBitmap(name) : nullptr;
}

// The bitmap is wrapped in a new element among the skin's resources; without a current skin
// nothing is added.
bool UIWizardScriptSkin::addBitmap(const char8* name, UBitmap* bitmap)
{
    UIDescription* skin = currentScriptDescription();
    if (!skin)
        return false;
    auto* element = new UIBitmapElement(name, String());
    element->setImage(bitmap);
    skin->getRoot()->getResources()->addChild(element);
    return true;
}

void UIWizardScriptSkin::install()
{
    static UIWizardScriptSkin skin;
    // A script skin already set stays. The static object outlives this call, so the stored pointer
    // remains valid.
    if (!IScriptSkin::current())
        IScriptSkin::setCurrent(&skin);
}

} // namespace Quillmark
