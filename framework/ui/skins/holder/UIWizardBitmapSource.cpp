/*
 * Looks up bitmaps and collections in the description of whichever skin holder is current at the
 * time of each call. No holder or description is cached here, so replacing either takes effect on
 * the next lookup.
 */
#include "ui/skins/holder/UIWizardBitmapSource.h"

#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/holder/UIWizard.h"

namespace Quillmark {

UBitmap* UIWizardBitmapSource::getBitmap(const char8* name, bool load)
{
    UIWizard* holder = UIWizard::current();
    if (!holder)
        return nullptr;
    UIDescription* description = holder->getDescription();
    if (load)
        return description->getBitmap(name);
    // Without load, an element whose picture was not built yet gives null, just like an unknown
    // name.
    auto* element = static_cast<UIBitmapElement*>(description->findBitmapElement(name));
    return element ? element->image.get() : nullptr;
}

UBitmapCollection* UIWizardBitmapSource::getBitmapCollection(const char8* name)
{
    UIWizard* holder = UIWizard::current();
    return holder ? holder->getDescription()->getBitmapCollection(name) : nullptr;
}

void UIWizardBitmapSource::install()
{
    // The static outlives this call, so the registered pointer stays valid; a source registered
    // earlier is kept.
    static UIWizardBitmapSource source;
    if (!ISkinBitmapSource::current())
        ISkinBitmapSource::setCurrent(&source);
}

} // namespace Quillmark
