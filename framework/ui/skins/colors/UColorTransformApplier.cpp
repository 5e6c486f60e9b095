/*
 * Recolours the bitmaps and scheme colours of a loaded skin. apply checks the provider and hands
 * over to run, which puts the skin back to its loaded state, passes each enabled transform over
 * the resources and then the scheme section, and finally applies the scheme again. An element is
 * changed when its group word shares a bit with the transform's mask; makeEffective then decides
 * how much of the change it takes. The kept pixels of a bitmap element link the requests:
 * transformBitmap fills them at first touch and restoreLoadedState reads them at the next request.
 */
#include "ui/skins/colors/UColorTransformApplier.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "ui/graphics/UBitmap.h"
#include "ui/skins/colors/IColorTransform.h"
#include "ui/skins/colors/IColorTransformProvider.h"
#include "ui/skins/colors/UColorTransform.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/elements/styles/UIColorElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/model/UIRootElement.h"

namespace Quillmark {

namespace {

// The component bits of a group word; the bits above are the element's classes.
constexpr uint32 kComponentBits = 0xFFF;

// The whole of source drawn into target over transparent pixels, so that target holds
// exactly source's pixels.
bool copyWholeBitmap(UBitmap& target, UBitmap& source)
{
    // An invalid bitmap on either side leaves the target as it was, since clearPixels has not run
    // yet.
    if (!target.isValid() || !source.isValid())
        return false;
    Rect whole(0, 0, source.getWidth(), source.getHeight());
    target.clearPixels();
    // The destination is the target's own size, so pixels correspond one to one only when both
    // bitmaps have the same size.
    return target.copyFrom(source, whole, Rect(0, 0, target.getWidth(), target.getHeight()), 0);
}

} // namespace

UColorTransformApplier::UColorTransformApplier(UIWizard& wizard, IColorTransformProvider& provider)
    : m_wizard(wizard)
    , m_provider(provider)
{
}

bool UColorTransformApplier::apply(UIWizard& wizard, IColorTransformProvider* provider)
{
    if (!provider)
        return false;
    return UColorTransformApplier(wizard, *provider).run();
}

// Shares are counted in quarters and divided last, in integers, which drops the fraction toward
// zero: a saturation of 30 under bit 0x80 gives 30 * 3 / 4 = 22. When some component is named, a
// field without a bit of its own becomes 0, so bit 0x1 alone passes on the hue with saturation and
// luminance 0.
void UColorTransformApplier::makeEffective(IColorTransform& transform, uint32 group, UColorTransform& effective)
{
    const int32 fullHue = transform.getHue();
    const int32 fullSaturation = transform.getSaturation();
    const int32 fullLuminance = transform.getLuminance();
    // A word of 0x3000 has classes but no component bits and takes the whole change.
    if (!(group & kComponentBits)) {
        effective.setHue(fullHue);
        effective.setSaturation(fullSaturation);
        effective.setLuminance(fullLuminance);
        return;
    }
    int32 hue = 0;
    int32 saturation = 0;
    int32 luminance = 0;
    // In this order: a later component overrides an earlier one of the same field.
    const struct {
        uint32 bit;
        int32* field;
        int32 full;
        int32 quarters;
    } components[] = {
        { 0x1, &hue, fullHue, 4 },
        { 0x2, &saturation, fullSaturation, 4 },
        { 0x4, &luminance, fullLuminance, 4 },
        { 0x8, &saturation, fullSaturation, 1 },
        { 0x10, &luminance, fullLuminance, 1 },
        { 0x20, &saturation, fullSaturation, 2 },
        { 0x40, &luminance, fullLuminance, 2 },
        { 0x80, &saturation, fullSaturation, 3 },
        { 0x100, &luminance, fullLuminance, 3 },
    };
    // With bits 0x2 and 0x8 both set and a saturation of 40, the field is first 40 and then 10, so
    // 10 is what remains.
    for (const auto& component : components) {
        if (group & component.bit)
            *component.field = component.full * component.quarters / 4;
    }
    effective.setHue(hue);
    effective.setSaturation(saturation);
    effective.setLuminance(luminance);
}

bool UColorTransformApplier::applyToBitmap(IColorTransform& transform, UBitmap& bitmap)
{
    UBitmap* root = bitmap.getUnderlyingBitmap();
    return root && root->adjustHSL(transform.getHue(), transform.getSaturation(), transform.getLuminance());
}

bool UColorTransformApplier::applyToBitmap(IColorTransform& transform, UBitmap& target, UBitmap& source)
{
    UBitmap* root = source.getUnderlyingBitmap();
    if (!root || !copyWholeBitmap(target, *root))
        return false;
    return target.adjustHSL(transform.getHue(), transform.getSaturation(), transform.getLuminance());
}

bool UColorTransformApplier::run()
{
    int32 count = 0;
    // Without transforms the request ends before the restore, so the skin keeps the look it had.
    if (m_provider.getCount(count) != kResultOk || count <= 0)
        return false;
    UIDescription* description = m_wizard.getDescription();
    if (!description)
        return false;
    // Must come before the first transform: the transforms of one request build on each other's
    // pixels, and without the restore they would build on the last request's result as well.
    restoreLoadedState(*description);
    UIElement* resources = description->getRoot()->getResources();
    UIElement* scheme = description->getRoot()->getSchemeSection();
    for (int32 index = 0; index < count; ++index) {
        IColorTransform* given = nullptr;
        if (m_provider.getTransform(index, &given) != kResultOk || !given)
            continue;
        // The reference that came with the transform is taken over here, so it is released at the
        // end of each pass, also when a disabled transform is skipped.
        IPtr<IColorTransform> transform = adoptRef(given);
        if (!transform->isEnabled())
            continue;
        for (int32 child = 0; resources && child < resources->countChildren(); ++child) {
            UIElement* element = resources->getChild(child);
            if (element->getKind() == UIBitmapElement::kKind)
                transformBitmap(*description, static_cast<UIBitmapElement&>(*element), *transform);
        }
        for (int32 child = 0; scheme && child < scheme->countChildren(); ++child) {
            UIElement* element = scheme->getChild(child);
            if (element->getKind() == UIColorElement::kKind)
                transformColor(static_cast<UIColorElement&>(*element), *transform);
        }
    }
    // The scheme follows the colours once, also when they went back to the skin as loaded.
    description->applyScheme(nullptr);
    return true;
}

void UColorTransformApplier::restoreLoadedState(UIDescription& description)
{
    UIElement* resources = description.getRoot()->getResources();
    for (int32 child = 0; resources && child < resources->countChildren(); ++child) {
        UIElement* element = resources->getChild(child);
        if (element->getKind() != UIBitmapElement::kKind)
            continue;
        auto& bitmapElement = static_cast<UIBitmapElement&>(*element);
        // Kept pixels exist only where an earlier request has filtered the bitmap; the other
        // elements have nothing to put back.
        if (!bitmapElement.loadedPixels || !bitmapElement.image)
            continue;
        if (UBitmap* root = bitmapElement.image->getUnderlyingBitmap())
            copyWholeBitmap(*root, *bitmapElement.loadedPixels);
    }
    UIElement* scheme = description.getRoot()->getSchemeSection();
    for (int32 child = 0; scheme && child < scheme->countChildren(); ++child) {
        UIElement* element = scheme->getChild(child);
        if (element->getKind() == UIColorElement::kKind)
            static_cast<UIColorElement&>(*element).restoreLoadedValue();
    }
}

void UColorTransformApplier::transformBitmap(UIDescription& description, UIBitmapElement& element, IColorTransform& transform)
{
    // The whole word is tested, component bits included, so a mask can select elements by
    // component as well as by class.
    if (!(element.group & transform.getGroupMask()))
        return;
    UBitmap* bitmap = description.getResourceBitmap(element);
    UBitmap* root = bitmap ? bitmap->getUnderlyingBitmap() : nullptr;
    if (!root || !root->isValid())
        return;
    // Kept once, just before the first filter. On later requests the restore has already brought
    // the root back to these pixels, and taking them again in mid-request would keep the result of
    // an earlier transform.
    if (!element.loadedPixels)
        element.loadedPixels = adoptRef(new UBitmap(*root));
    UColorTransform effective;
    makeEffective(transform, element.group, effective);
    applyToBitmap(effective, *root);
}

void UColorTransformApplier::transformColor(UIColorElement& element, IColorTransform& transform)
{
    if (!(element.group & transform.getGroupMask()))
        return;
    UColorTransform effective;
    makeEffective(transform, element.group, effective);
    UColor color = element.value;
    color.adjustHSL(effective.getHue(), effective.getSaturation(), effective.getLuminance());
    element.setTransformedValue(color);
}

} // namespace Quillmark
