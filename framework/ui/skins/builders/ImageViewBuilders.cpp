/*
 * Turns skin elements that show pictures into views: images, script-drawn graphics, textures and
 * rendered templates. Scripts, bitmaps and templates are found through the build context, and
 * graphics, textures and renderings give null when their source is missing. An image is made in
 * stages: the view is created, its bitmaps are filled in, a controller value may be attached, and
 * an animated one then gets its value and mode. A rendering builds a complete template view only
 * to take a snapshot of it, so what remains on screen is a picture and not live controls.
 */
#include "ui/skins/builders/ImageViewBuilders.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/images/UAnimatedImage.h"
#include "ui/controls/images/UImage.h"
#include "ui/controls/textures/UTexture.h"
#include "ui/controls/textures/UTextureImageView.h"
#include "ui/controls/textures/UTextureView.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/UBitmapCollection.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/images/UIGraphicsElement.h"
#include "ui/skins/elements/images/UIImageElement.h"
#include "ui/skins/elements/resources/UIPropertyElement.h"
#include "ui/skins/elements/images/UIRenderElement.h"
#include "ui/skins/elements/structure/UITemplateElement.h"
#include "ui/skins/elements/images/UITextureElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/holder/ViewBuildContext.h"
#include "ui/skins/scripting/UGraphicsView.h"
#include "ui/skins/scripting/UIScript.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/views/animation/UFilmStripAnimation.h"
#include "ui/views/controller/IController.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

namespace {

// A rendering's "scale" that keeps its template's size, in percent.
constexpr int32 kFullScale = 100;
// The scaling of a rendering: averaged areas, as a picture shrinks best.
constexpr int32 kRenderScaleMode = 1;

// The value of the first property child of that name, or null.
const char8* imagePropertyValue(const UIElement& element, const char8* name)
{
    // The first match ends the search even if its data is empty; null means that there is no such
    // property.
    for (int32 index = 0; index < element.countChildren(); ++index) {
        const UIElement* child = element.getChild(index);
        if (child->getKind() == UIPropertyElement::kKind && child->getName().compare(ConstString(name)) == 0)
            return child->getData().narrowText();
    }
    return nullptr;
}

// The image shows the bitmaps of the element's collection, or adds those of its "bitmap"
// properties, and then follows the controller's object of the element's name.
void fillImageBitmaps(UImage& image, UIImageElement& element, ViewBuildContext& context)
{
    const String collectionName(context.substitute(element.collection.narrowText(), false));
    UIDescription* description = context.description();
    UBitmapCollection* collection = description && !collectionName.isEmpty()
        ? description->getBitmapCollection(collectionName.narrowText())
        : nullptr;
    bool filled = false;
    // An empty collection counts as none, so the image keeps the bitmap it was created with.
    // Otherwise that bitmap is removed first and only those of the collection remain.
    if (collection && collection->getBitmapCount() > 0) {
        image.removeAllBitmaps();
        for (int32 index = 0; index < collection->getBitmapCount(); ++index)
            image.addBitmap(collection->getBitmapAt(index));
        filled = true;
    }
    // These bitmaps are added behind what is already there: a collection of three and two "bitmap"
    // properties make five calls to addBitmap. Without a collection they follow the image's own
    // bitmap.
    for (int32 index = 0; index < element.countChildren(); ++index) {
        UIElement* child = element.getChild(index);
        if (child->getKind() != UIPropertyElement::kKind || child->getName().compare(ConstString("bitmap")) != 0)
            continue;
        image.addBitmap(context.findSkinBitmap(child->getData(), true));
        filled = true;
    }
    // An image left with only its own bitmap is not tied to a controller object, even if one has
    // the element's name.
    IController* controller = context.controller();
    if (!filled || !controller)
        return;
    const String name(context.substitute(element.getName().narrowText(), false));
    CmObject* object = controller->getObject(name.narrowText());
    if (object && object->isTypeOf("UValue", true))
        image.setValueObject(static_cast<UValue*>(object));
}

// The animated image follows value, restarts from its first frame with one and takes the
// mode of the element's "animation-mode" property.
void setUpAnimatedImage(UAnimatedImage& image, const UIElement& element, UValue* value)
{
    UFilmStripAnimation* animation = image.getAnimation();
    if (!animation)
        return;
    // The value is passed on even when null, but only a bound value starts the animation here.
    image.setControlValue(value);
    if (value)
        animation->start();
    // Without the property the parser is given null. A result of 0 leaves the animation's mode and
    // flags as they are.
    const int32 mode = SkinSyntax::parseAnimationMode(imagePropertyValue(element, "animation-mode"));
    if (mode == 0)
        return;
    animation->setMode(mode);
    animation->setPlayMode(mode);
    // The mode carries flag bits as well; these three are masked out and passed on separately. A
    // mode with none of them passes 0.
    animation->setFlags(uint16(mode & (UAnimation::kStopWhenSuspended | UAnimation::kDrawOption | UAnimation::kHidden)),
        true);
}

// The template view's picture cut to the element's clip and scaled by its percentage; null
// when the view draws into no bitmap.
OPtr<UBitmap> renderedPicture(UView& view, const UIRenderElement& element)
{
    OPtr<UBitmap> picture = view.createSnapshot(true);
    if (!picture)
        return nullptr;
    // Origin and size become edges: origin (10, 5) with size (20, 8) gives the rectangle (10, 5,
    // 30, 13). A clip without size is empty and keeps the whole picture.
    const Rect clip(element.clipOrigin.x, element.clipOrigin.y, element.clipOrigin.x + element.clipSize.x,
        element.clipOrigin.y + element.clipSize.y);
    if (!clip.isEmpty()) {
        Rect cut;
        // The clip is limited to the picture: from 80 to 120 across a picture 100 wide, only 80 to
        // 100 is cut. A clip wholly outside gives null, and so no view.
        if (!Rect::getIntersection(clip, Rect(0, 0, picture->getWidth(), picture->getHeight()), cut) || cut.isEmpty())
            return nullptr;
        picture = adoptRef(picture->copyRegion(cut));
        if (!picture)
            return nullptr;
    }
    // Multiplying before dividing keeps the integer result useful: 75 at 50 percent is 75 * 50 /
    // 100 = 37, while 50 / 100 on its own would be 0. If scaling yields no bitmap, the null goes
    // back to buildRender, which checks for it.
    if (element.scale != kFullScale)
        picture = adoptRef(picture->createScaled(picture->getWidth() * element.scale / kFullScale,
            picture->getHeight() * element.scale / kFullScale, kRenderScaleMode));
    return picture;
}

} // namespace

OPtr<UView> ImageViewBuilders::buildImage(UIViewElement& element, ViewBuildContext& context)
{
    auto& image = static_cast<UIImageElement&>(element);
    UValue* value = context.value();
    OPtr<UImage> view = UImage::create(image.getSize(), context.findSkinBitmap(image.bitmap, true), int32(image.style),
        image.margins);
    if (!view)
        return nullptr;
    view->setName(UIWizard::wideViewText(image.title).wideText());
    // The bitmaps go in before the animation is set up, so that it starts with them in place.
    fillImageBitmaps(*view, image, context);
    // UImage::create decides the class of the image, so the object itself is asked before the
    // cast.
    if (view->isA("UAnimatedImage"))
        setUpAnimatedImage(static_cast<UAnimatedImage&>(*view), image, value);
    return view;
}

OPtr<UView> ImageViewBuilders::buildGraphics(UIViewElement& viewElement, ViewBuildContext& context)
{
    auto& element = static_cast<UIGraphicsElement&>(viewElement);
    UIDescription* description = context.description();
    // The script name is used as written, without the substitution that collection names get. A
    // missing description and an unknown script end the same way.
    UIScript* script = description ? description->getScript(element.script.narrowText()) : nullptr;
    if (!script)
        return nullptr;
    return adoptRef<UView>(
        new UGraphicsView(URect(element.getSize()), UIWizard::wideViewText(element.title).wideText(), script));
}

OPtr<UView> ImageViewBuilders::buildTexture(UIViewElement& viewElement, ViewBuildContext& context)
{
    auto& element = static_cast<UITextureElement&>(viewElement);
    UBitmap* bitmap = context.findSkinBitmap(element.bitmap, true);
    // Tested before the texture is created, so no texture is made over a null bitmap.
    if (!bitmap)
        return nullptr;
    return adoptRef<UView>(new UTextureView(URect(element.getSize()),
        UTexture::create(bitmap, int32(element.style), element.align, element.alpha)));
}

OPtr<UView> ImageViewBuilders::buildRender(UIViewElement& viewElement, ViewBuildContext& context)
{
    auto& element = static_cast<UIRenderElement&>(viewElement);
    UIDescription* description = context.description();
    UIElement* found = description && !element.templateName.isEmpty()
        ? description->findTemplate(element.templateName.narrowText())
        : nullptr;
    if (!found)
        return nullptr;
    // The template is built with the same controller, so the snapshot can show that controller's
    // state as it is at this moment; later changes do not reach the picture.
    OPtr<UView> view = context.holder().createViewFromTemplate(*static_cast<UITemplateElement*>(found), context.controller());
    if (!view)
        return nullptr;
    // The snapshot, cut and scaling all happen here, so null can mean that the view drew no bitmap
    // or that the clip missed it.
    OPtr<UBitmap> picture = renderedPicture(*view, element);
    if (!picture)
        return nullptr;
    Rect rect(element.getSize());
    // Only the size is replaced and the position stays: an empty rectangle at (5, 5) with a
    // picture of 40 by 30 becomes (5, 5, 45, 35). The picture's size is taken after cutting and
    // scaling.
    if (rect.isEmpty())
        rect = Rect(rect.left, rect.top, rect.left + picture->getWidth(), rect.top + picture->getHeight());
    return adoptRef<UView>(new UTextureImageView(URect(rect), picture.get(), element.alpha));
}

} // namespace Quillmark
