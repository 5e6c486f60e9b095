/*
 * Turns skin elements of the control kinds into live views. A typical builder casts the element to
 * its concrete kind, takes the bound value from the ViewBuildContext, works out a rectangle, and
 * picks a control class by the bitmaps, texts and style bits that the element gives, often with
 * the scheme's control as the fallback. The casts from UIViewElement are unchecked, so a builder
 * must be called with an element of its own kind. Results are owning pointers and can be null, for
 * instance where a control comes from the scheme and there is none. The builders keep nothing
 * between calls; the event handlers of switches go into the shared UIEventCollection.
 */
#include "ui/skins/builders/ControlViewBuilders.h"

#include "base/objects/containers/CmArray.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "base/runtime/valueobjects/ValueText.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/handles/USizeHandle.h"
#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/controls/checkboxes/UCheckBoxBase.h"
#include "ui/controls/checkboxes/UCrossBox.h"
#include "ui/controls/help/UHelpButton.h"
#include "ui/controls/keycommands/UKeyCommandMemo.h"
#include "ui/controls/knobs/UAnimatedKnob.h"
#include "ui/controls/knobs/UBitmapKnob.h"
#include "ui/controls/knobs/UKnob.h"
#include "ui/controls/knobs/URingKnob.h"
#include "ui/controls/pads/UDragPad.h"
#include "ui/controls/pads/UHoverPad.h"
#include "ui/controls/popups/UPopupOverlayGadget.h"
#include "ui/controls/radio/URadioGroup.h"
#include "ui/controls/radio/URadioGroupControl.h"
#include "ui/controls/scrollbars/UBitmapScrollBar.h"
#include "ui/controls/sliders/UBitmapSlider.h"
#include "ui/controls/sliders/UMultiHandleBitmapSlider.h"
#include "ui/controls/sliders/URangeSliderView.h"
#include "ui/controls/sliders/URibbonSlider.h"
#include "ui/controls/sliders/USlider.h"
#include "ui/controls/switches/UBlinkSwitch.h"
#include "ui/controls/switches/UIconSwitch.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/controls/switches/USwitchBase.h"
#include "ui/controls/switches/UTextSwitch.h"
#include "ui/controls/switches/UTransparentButton.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/UAnimatedBitmap.h"
#include "ui/graphics/bitmaps/UBitmapCollection.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/builders/UIEventCollection.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/controls/buttons/UIButtonElement.h"
#include "ui/skins/elements/controls/buttons/UICheckBoxElement.h"
#include "ui/skins/elements/controls/generic/UIControlElement.h"
#include "ui/skins/elements/controls/pads/UIDragPadElement.h"
#include "ui/skins/elements/controls/buttons/UIHelpButtonElement.h"
#include "ui/skins/elements/controls/pads/UIHoverPadElement.h"
#include "ui/skins/elements/controls/values/UIKnobElement.h"
#include "ui/skins/elements/controls/buttons/UIPopupOverlayGadgetElement.h"
#include "ui/skins/elements/controls/buttons/UIRadioGroupElement.h"
#include "ui/skins/elements/controls/values/UIRangeSliderElement.h"
#include "ui/skins/elements/controls/values/UIRingKnobElement.h"
#include "ui/skins/elements/layout/UIRowColElement.h"
#include "ui/skins/elements/controls/values/UIScrollBarElement.h"
#include "ui/skins/elements/controls/values/UISliderElement.h"
#include "ui/skins/elements/controls/buttons/UISwitchElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/holder/ViewBuildContext.h"
#include "ui/skins/registry/SkinClassCasts.h"
#include "ui/skins/registry/SkinClassRegistry.h"
#include "ui/skins/registry/UControlClass.h"
#include "ui/skins/scripting/UIEventHandler.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/views/controller/IController.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UView.h"

#include <cstdlib>

namespace Quillmark {

namespace {

// The blink rate of a "rate" that is not a number.
constexpr int32 kSkinDefaultBlinkRate = 120;

// The class is checked by name before the static cast, so an object of another class does not pass
// for a value. Callers test the result for null to choose their fallback.
UValue* skinControlValue(CmObject* object)
{
    return static_cast<UValue*>(SkinClassCasts::castByClassName(object, "UValue"));
}

// text read as a whole decimal number into number; false for anything else.
bool readSkinBlinkRate(const char8* text, int32& number)
{
    // Needed because strtol reads an empty text as 0 and leaves end on the terminator, which would
    // pass the test below as a valid number.
    if (!text || !*text)
        return false;
    char* end = nullptr;
    const long read = std::strtol(text, &end, 10);
    // The whole text must be used up: "250" gives 250, while "250ms" stops at the "m" and is
    // refused. A text without digits leaves end at its start and is refused too. Leading blanks
    // and a sign are accepted by strtol.
    if (*end != '\0')
        return false;
    number = int32(read);
    return true;
}

// Adds every control among view's descendants, each before its own, to group.
void addNestedRadioMembers(URadioGroup& group, UView& view)
{
    // The walk goes below a child whether or not it is a control itself, so controls nested in
    // controls join too. With a control A that holds a control B, followed by a control C, the
    // order of joining is A, B, C.
    for (int32 index = 0; index < view.getSubviewCount(); ++index) {
        UView* child = view.getSubviewAt(index);
        if (SkinClassCasts::castToControl(child))
            group.addControl(child);
        addNestedRadioMembers(group, *child);
    }
}

// The views of the group's descendant elements, made in the group directly ("horizontal"
// or "vertical") or built as a tree whose controls then join the group.
void buildRadioGroupMembers(URadioGroup& group, UIRadioGroupElement& element, ViewBuildContext& context)
{
    UIWizard& holder = context.holder();
    // Either bit is enough. The two ways differ in the resulting tree: here each view element gets
    // its own view with the group as parent, below the containers between them are kept.
    if (element.style & (UIRowColElement::kHorizontal | UIRowColElement::kVertical)) {
        // Nested view elements are made directly in the group.
        TArray<UIElement*> descendants;
        holder.collectChildren(element, context.controller(), descendants);
        for (UIElement* descendant : descendants) {
            // Elements that are not view elements make no view of their own here and are passed
            // over.
            if (descendant->isKindOf(UIViewElement::kKind))
                holder.createElementView(&group, *descendant, context.controller());
        }
        return;
    }
    // The tree has to exist before the walk, since addNestedRadioMembers finds controls by going
    // through the subviews that are already there.
    holder.buildChildren(&group, element, context.controller());
    addNestedRadioMembers(group, group);
}

// With title: a transparent button with an icon, else a text switch, or the scheme's
// push button for a plain push switch as high as a button.
OPtr<UView> makeTitledSwitch(UISwitchElement& element, ViewBuildContext& context, const URect& rect)
{
    // The choices are made in this order: an icon, a caption value of the controller, the scheme's
    // push button, a text switch with fixed text. The offset, alignment and font at the end apply
    // to the two text switches alone, as the other two return early.
    UValue* value = context.value();
    UBitmap* bitmap = context.findSkinBitmap(element.bitmap, true);
    // An icon takes precedence over everything else; the element's bitmap is then left unused, and
    // the title becomes the name of the view.
    if (UBitmap* icon = context.findSkinBitmap(element.icon, true)) {
        OPtr<UView> button = adoptRef<UView>(new UTransparentButton(rect, value, icon, element.style, nullptr));
        button->setName(UIWizard::wideViewText(element.title).wideText());
        return button;
    }
    // The title is first tried as the name of a controller object. If that is a string value, the
    // switch receives the value object itself instead of a text.
    CmObject* captionObject = context.findControllerObject(element.title, true);
    OPtr<UTextSwitch> textSwitch;
    if (auto* caption = static_cast<UStringValue*>(SkinClassCasts::castByClassName(captionObject, "UStringValue"))) {
        textSwitch = adoptRef(new UTextSwitch(rect, bitmap, element.style, value, caption));
    } else {
        UScheme* scheme = context.scheme();
        // A plain push or button switch, without any option, is the scheme's push button.
        const bool pushButton = element.style == USwitchBase::kPush || element.style == USwitchBase::kButton;
        // The style is compared for equality, so one further style bit already rules the scheme's
        // button out. So does a bitmap, a rectangle of another height, or a controller object
        // found under the title, even one that is not a string value; the title then goes to a
        // text switch as plain text.
        if (!captionObject && !bitmap && scheme && pushButton
            && height(rect) == scheme->getMetric(UScheme::kButtonHeight))
            return scheme->createControl(UScheme::kTextButton, rect, 0, value,
                UIWizard::wideViewText(element.title).wideText());
        // Held in a local because the constructor takes a pointer into the string, which must stay
        // valid for the whole call.
        const String title(context.substitutedText(element.title, element.translateTitle));
        textSwitch = adoptRef(new UTextSwitch(rect, bitmap, title.wideText(), element.style, value));
    }
    textSwitch->setTextOffset(element.offset);
    textSwitch->setAlignment(element.just);
    // The switch's own font stays unless the element supplies one.
    UFont font;
    if (element.getFont(font))
        textSwitch->getFont() = font;
    return OPtr<UView>(std::move(textSwitch));
}

// Without title: a blink switch, transparent button, icon switch or switch by the
// bitmaps and the blink value; delegated becomes the wrapper of the drawn bitmap when
// the switch has event texts.
OPtr<UView> makeImageSwitch(UISwitchElement& element, ViewBuildContext& context, const URect& rect,
    OPtr<UAnimatedBitmap>& delegated)
{
    UValue* value = context.value();
    UBitmap* bitmap = context.findSkinBitmap(element.bitmap, true);
    UBitmap* icon = context.findSkinBitmap(element.icon, true);
    UBitmap* icon2 = context.findSkinBitmap(element.icon2, true);
    // With event texts the drawn bitmap (the icon, else the bitmap) is drawn through a
    // delegated bitmap, which the event animations draw into.
    if (element.hasEventTexts() && (icon || bitmap)) {
        // A reference to the pointer, so that the assignment below swaps the wrapper in for the
        // chosen image and the code further down needs no special case. With both an icon and a
        // bitmap, the icon is wrapped and the bitmap stays as it is; with a bitmap alone, the
        // bitmap is wrapped. The second icon is never wrapped.
        UBitmap*& drawn = icon ? icon : bitmap;
        delegated = adoptRef(new UAnimatedBitmap(drawn));
        drawn = delegated.get();
    }
    UValue* blinkValue = skinControlValue(context.findControllerObject(element.blink, false));
    // Blinking needs both a value to follow and a bitmap to draw. This case comes before the
    // others, so the icons and the style do not reach a blink switch.
    if (blinkValue && bitmap) {
        UValue* rateValue = skinControlValue(context.findControllerObject(element.rate, false));
        int32 rate = 0;
        // A rate value of the controller comes first, then a number in the text, then the default.
        // "250" gives 250 and "fast" gives 120. When there is a rate value, the text is not read
        // and rate stays 0.
        if (!rateValue && !readSkinBlinkRate(element.rate.narrowText(), rate))
            rate = kSkinDefaultBlinkRate;
        return adoptRef<UView>(new UBlinkSwitch(rect, bitmap, value, blinkValue, rateValue, rate));
    }
    // Without a bitmap the result is a transparent button, even when there is no icon either; a
    // second icon plays no part in it.
    if (!bitmap)
        return adoptRef<UView>(new UTransparentButton(rect, value, icon, element.style, nullptr));
    // One of the two icons is enough, so the icon switch can be given null for the other. The
    // offset is used here for the placement of the icon.
    if (icon || icon2) {
        OPtr<UIconSwitch> iconSwitch = adoptRef(new UIconSwitch(rect, bitmap, icon, icon2, element.style, value));
        iconSwitch->setIconOffset(element.offset);
        return OPtr<UView>(std::move(iconSwitch));
    }
    return adoptRef<UView>(new USwitch(rect, value, bitmap, element.style));
}

// Creates a handler for each event text of the element and files it under the view. Called by
// finishSwitch, with animated null when no bitmap was wrapped for the switch.
void registerSwitchEventHandlers(UView& view, UISwitchElement& element, UIDescription* description,
    UAnimatedBitmap* animated)
{
    // Handlers are created from the description, so without one there is nothing to register.
    if (!description)
        return;
    // The position in eventTexts is also the event index passed to setHandler. Both must keep the
    // same order, otherwise a text would answer to another event.
    for (int32 index = 0; index < UISwitchElement::kEventCount; ++index) {
        const FString& text = element.eventTexts[index];
        if (text.isEmpty())
            continue;
        // Animations only play on the switch's own drawn bitmap.
        const bool named = text.startsWith(ConstString("script:")) || text.startsWith(ConstString("inline:"));
        // A text with the "script:" or "inline:" prefix needs no bitmap and gets through; one
        // without a prefix is taken as an animation and is dropped when there is no wrapped bitmap
        // to draw into.
        if (!named && !animated)
            continue;
        // A text for which no handler can be made is skipped and the remaining events are still
        // registered. take() gives up the local reference, so the handler passes on to the
        // collection.
        if (OPtr<UIEventHandler> handler = UIEventCollection::createHandler(*description, text.narrowText(), view, animated))
            UIEventCollection::instance().setHandler(&view, index, handler.take());
    }
}

// Event handlers, opacity and popup template of a switch.
void finishSwitch(UView& view, UISwitchElement& element, ViewBuildContext& context, UAnimatedBitmap* delegated)
{
    if (element.hasEventTexts())
        registerSwitchEventHandlers(view, element, context.description(), delegated);
    // The view can be something other than a switch, for example the scheme's push button, hence
    // the checked cast before the opacity is set.
    USwitchBase* switchBase = SkinClassCasts::castToSwitchBase(&view);
    // A negative opacity means that the element gives none, and the switch keeps its own. 0 is a
    // real setting and is passed on.
    if (element.opacity >= 0 && switchBase)
        switchBase->setImageOpacity(uint8(element.opacity & 0xFF));
    context.applyPopupTemplate(view, element.templateName, element.controllerId);
}

// A bitmap slider, or with the "multi-handle" style one whose further handles and
// selector values are the element's "handle" and "selector" properties.
OPtr<UView> makeBitmapSlider(UISliderElement& element, ViewBuildContext& context, const URect& rect, uint32 style,
    UBitmap* handle, UBitmap* background)
{
    UValue* value = context.value();
    // The strip colour is applied to the plain bitmap slider and not to the one with several
    // handles.
    if (!(style & USlider::kMultiHandle)) {
        OPtr<UBitmapSlider> slider = adoptRef(new UBitmapSlider(rect, int32(style), value, handle, background, element.offset));
        slider->setStripColor(UColor(element.stripColor.narrowText(), UColor(StandardColor(15))));
        return OPtr<UView>(std::move(slider));
    }
    OPtr<UMultiHandleBitmapSlider> slider = adoptRef(new UMultiHandleBitmapSlider(rect, int32(style), value, handle, background, element.offset));
    // A name without a bitmap is left out and the later ones move up: of three "handle" properties
    // whose second is not found, two handles are added. They come after the handle already given
    // to the constructor.
    for (int32 index = 0; index < element.countProperties("handle"); ++index) {
        const FString name(element.getPropertyValue("handle", index));
        if (UBitmap* more = context.findSkinBitmap(name, true))
            slider->addHandle(more);
    }
    // Selectors are left out in the same way when the controller has no value of that name, so the
    // position of a selector need not match the index of its property.
    for (int32 index = 0; index < element.countProperties("selector"); ++index) {
        if (UValue* selector = context.controllerValue(FString(element.getPropertyValue("selector", index))))
            slider->addSelector(selector);
    }
    return OPtr<UView>(std::move(slider));
}

} // namespace

// Asks three sources in turn: the controller's own view, the creator registered for the element's
// class, and last the application. The first two end the search when they apply.
OPtr<UView> ControlViewBuilders::buildControl(UIViewElement& element, ViewBuildContext& context)
{
    // Must live until the function returns, so that the controller, the registered creator and the
    // application are all called within it. In a narrower block it would end before some of them
    // ran.
    UIWizard::NameSubstitutionScope substituted(context.holder(), element);
    IController* controller = context.controller();
    if (controller) {
        if (OPtr<UView> own = adoptRef(controller->createView(&element)))
            return own;
    }
    String controlClass;
    static_cast<UIControlElement&>(element).getKeptClass(controlClass);
    // A registered class settles the matter: when its creator returns null, that null is the
    // result and the application is not asked.
    if (UControlClass* record = SkinClassRegistry::findControlClass(controlClass.narrowText())) {
        OPtr<UView> view = record->getCreator()(element, controller);
        // An attach of 0 counts as not given and leaves the view with what its creator set.
        if (view && element.attach)
            view->setAttach(uint16(element.attach));
        return view;
    }
    // Reached when no class of that name is registered. Without an application object the control
    // is not built and the result is null.
    UApplication* application = UApplication::instance();
    return application ? application->createControl(&element, controller) : nullptr;
}

// The look comes entirely from the scheme, so without a scheme there is no button. The two metrics
// passed with the element stand in for a size that it does not give.
OPtr<UView> ControlViewBuilders::buildButton(UIViewElement& viewElement, ViewBuildContext& context)
{
    auto& element = static_cast<UIButtonElement&>(viewElement);
    UValue* value = context.value();
    const URect rect(context.defaultSizedRect(element, UScheme::kButtonWidth, UScheme::kButtonHeight));
    UScheme* scheme = context.scheme();
    if (!scheme)
        return nullptr;
    OPtr<UView> view = scheme->createControl(UScheme::kTextButton, rect, 0, value,
        UIWizard::wideViewText(element.title).wideText());
    UControl* control = SkinClassCasts::castToControl(view.get());
    // The default mark belongs to UControl, and the scheme's result is handled as a plain view, so
    // the cast has to succeed before it can be set.
    if (control && element.isDefault)
        control->setDefaultControl(true);
    return view;
}

// Made directly, not through the scheme and without a bound value. An empty title is passed as a
// null pointer, not as an empty text, so the button can tell that it has no title.
OPtr<UView> ControlViewBuilders::buildHelpButton(UIViewElement& viewElement, ViewBuildContext& context)
{
    auto& element = static_cast<UIHelpButtonElement&>(viewElement);
    const URect rect(context.defaultSizedRect(element, UScheme::kButtonWidth, UScheme::kButtonHeight));
    const String title(UIWizard::wideViewText(element.title));
    return adoptRef<UView>(new UHelpButton(rect, title.isEmpty() ? nullptr : title.wideText(),
        element.locator.narrowText()));
}

// Tries the scheme's switch when the style asks for it, then builds an image or titled switch and
// passes it to finishSwitch for handlers, opacity and popup template.
OPtr<UView> ControlViewBuilders::buildSwitch(UIViewElement& viewElement, ViewBuildContext& context)
{
    auto& element = static_cast<UISwitchElement&>(viewElement);
    UValue* value = context.value();
    // A titled switch has the size of a button when it gives none.
    const URect rect(element.title.isEmpty()
            ? URect(element.getSize())
            : context.defaultSizedRect(element, UScheme::kButtonWidth, UScheme::kButtonHeight));
    UScheme* scheme = context.scheme();
    // The style bit is a request, not a demand: if the scheme makes no switch, building goes on
    // with the element's own images and title. A switch made here is returned at once and does not
    // go through finishSwitch.
    if ((element.style & USwitchBase::kScheme) && scheme) {
        if (OPtr<UView> own = scheme->createControl(UScheme::kSwitch, rect, element.style, value, nullptr))
            return own;
    }
    // Filled by makeImageSwitch when it wraps a bitmap, and kept here so that the wrapper is still
    // alive when finishSwitch hands it to the event handlers. For a titled switch it stays null,
    // so of its event texts just the "script:" and "inline:" ones take effect.
    OPtr<UAnimatedBitmap> delegated;
    OPtr<UView> view = element.title.isEmpty() ? makeImageSwitch(element, context, rect, delegated)
                                               : makeTitledSwitch(element, context, rect);
    if (view)
        finishSwitch(*view, element, context, delegated.get());
    return view;
}

// A bitmap decides first, then the cross style, then the scheme. Without any of the three the
// result is null.
OPtr<UView> ControlViewBuilders::buildCheckBox(UIViewElement& viewElement, ViewBuildContext& context)
{
    auto& element = static_cast<UICheckBoxElement&>(viewElement);
    UValue* value = context.value();
    // The height metric is passed for both directions, which makes the default box square.
    const URect rect(context.defaultSizedRect(element, UScheme::kCheckBoxHeight, UScheme::kCheckBoxHeight));
    String caption(UIWizard::wideViewText(element.title));
    // A value of the controller replaces the fixed title. Its text is read once, now; the box is
    // given the text and not the value.
    if (UValue* captionValue = skinControlValue(context.findControllerObject(element.titleValue, true))) {
        caption.assign(valueText(captionValue).c_str());
    }
    OPtr<UView> view;
    UBitmap* bitmap = context.findSkinBitmap(element.bitmap, false);
    if (bitmap) {
        view = adoptRef<UView>(new UBitmapCheckBox(rect, value, caption.wideText(), bitmap));
    } else if (element.style & UICheckBoxElement::kCross) {
        view = adoptRef<UView>(new UCrossBox(rect, value, caption.wideText()));
    } else if (UScheme* scheme = context.scheme()) {
        view = scheme->createControl(UScheme::kCheckBox, rect, 0, value, caption.wideText());
    }
    // Guards the static cast below: the scheme may answer with another kind of view, which is
    // returned as it is, without the radio and push flags.
    if (!view || !view->isTypeOf("UCheckBoxBase", true))
        return view;
    // The element's font ("usefont") is given to every check box when the view is finished.
    auto& box = static_cast<UCheckBoxBase&>(*view);
    // The two bits are tested separately, so a box can be given both flags.
    if (element.style & UICheckBoxElement::kRadio)
        box.setCheckFlags(UCheckBoxBase::kRadio, true);
    if (element.style & UICheckBoxElement::kPush)
        box.setCheckFlags(UCheckBoxBase::kMomentary, true);
    return view;
}

// Comes from the scheme alone, so it is null without one. The same height metric serves for width
// and height, giving a square default as for the check box.
OPtr<UView> ControlViewBuilders::buildRadioButton(UIViewElement& element, ViewBuildContext& context)
{
    UValue* value = context.value();
    UScheme* scheme = context.scheme();
    if (!scheme)
        return nullptr;
    const URect rect(context.defaultSizedRect(element, UScheme::kRadioButtonHeight, UScheme::kRadioButtonHeight));
    return scheme->createControl(UScheme::kRadioButton, rect, 0, value, UIWizard::wideViewText(element.title).wideText());
}

// There are two forms. An element without children over a string list value becomes one control
// that draws its choices from the list; in every other case a group is made and filled with the
// views of the element's children.
OPtr<UView> ControlViewBuilders::buildRadioGroup(UIViewElement& viewElement, ViewBuildContext& context)
{
    auto& element = static_cast<UIRadioGroupElement&>(viewElement);
    UValue* value = context.value();
    const URect rect(element.getSize());
    // Both conditions are needed: children take precedence over the list, and an element without
    // children over another kind of value gives an empty group.
    if (element.countChildren() == 0 && SkinClassCasts::castByClassName(value, "UStringListValue")) {
        // A row needs the horizontal bit; with the vertical bit alone, or neither, the choices
        // form a column.
        const uint32 layout = (element.style & UIRowColElement::kHorizontal) ? URadioGroupControl::kRow
                                                                             : URadioGroupControl::kColumn;
        UIDescription* description = context.description();
        UBitmapCollection* collection = description && !element.bitmaps.isEmpty()
            ? description->getBitmapCollection(element.bitmaps.narrowText())
            : nullptr;
        // The control reads its images while it is made.
        CmArray images;
        // The collection is tested in the loop condition, so without one the array stays empty and
        // the control is given null instead of it.
        for (int32 index = 0; collection && index < collection->getBitmapCount(); ++index)
            images.add(collection->getBitmapAt(index));
        return adoptRef<UView>(new URadioGroupControl(rect, layout, value, collection ? &images : nullptr));
    }
    OPtr<URadioGroup> group = adoptRef(new URadioGroup(rect, nullptr, value, element.style, element.itemHeight));
    // Set before the members are built, so the margins are already in force when the first view
    // enters the group.
    group->setMargins(element.spacingOrigin.x, element.spacingOrigin.y, element.spacingSize.x, element.spacingSize.y);
    buildRadioGroupMembers(*group, element, context);
    return OPtr<UView>(std::move(group));
}

// A bitmap collection gives a bitmap scroll bar, otherwise the scheme makes one. With neither the
// result is null, which is why the name is set under a test.
OPtr<UView> ControlViewBuilders::buildScrollBar(UIViewElement& viewElement, ViewBuildContext& context)
{
    auto& element = static_cast<UIScrollBarElement&>(viewElement);
    UValue* value = context.value();
    const URect rect(context.defaultSizedRect(element, UScheme::kScrollBarWidth, UScheme::kScrollBarWidth));
    UIDescription* description = context.description();
    UBitmapCollection* collection = description && !element.bitmaps.isEmpty()
        ? description->getBitmapCollection(element.bitmaps.narrowText())
        : nullptr;
    OPtr<UView> view;
    if (collection) {
        view = adoptRef<UView>(new UBitmapScrollBar(rect, collection, uint32(element.style), value, true, 2, 0));
    } else if (UScheme* scheme = context.scheme()) {
        view = scheme->createControl(UScheme::kScrollBar, rect, element.style, value, nullptr);
    }
    if (view)
        view->setName(UIWizard::wideViewText(element.title).wideText());
    return view;
}

// Works in stages: a film strip gives a ribbon slider, a handle or background name gives a bitmap
// slider, and the scheme is asked when neither applied. Sizes, colours and the name are applied to
// whatever came out.
OPtr<UView> ControlViewBuilders::buildSlider(UIViewElement& viewElement, ViewBuildContext& context)
{
    auto& element = static_cast<UISliderElement&>(viewElement);
    UValue* value = context.value();
    URect rect(element.getSize());
    OPtr<UView> view;
    if (UFilmStrip* strip = SkinClassCasts::castToFilmStrip(context.findSkinBitmap(element.bitmap, false))) {
        // An empty size is replaced by that of the strip: a strip of 40 by 200 gives the rectangle
        // 0, 0, 40, 200. The new rectangle also holds for the stages below.
        if (rect.isEmpty())
            rect = URect(0, 0, strip->getWidth(), strip->getHeight());
        view = adoptRef<UView>(new URibbonSlider(rect, int32(element.style), value, strip,
            element.rotaryMultiplier, context.findSkinBitmap(element.handle, false)));
    }
    // Tests the names and not the bitmaps, so a name whose bitmap is not found still leads here.
    // The slider made here takes the place of one made from a film strip.
    if (!element.handle.isEmpty() || !element.background.isEmpty()) {
        UBitmap* handle = context.findSkinBitmap(element.handle, true);
        UBitmap* background = context.findSkinBitmap(element.background, true);
        // Tells the slider that it has no background image, both when none is named and when the
        // named one is not found.
        const uint32 style = background ? element.style : element.style | USlider::kNoBackground;
        if (OPtr<UView> bitmapSlider = makeBitmapSlider(element, context, rect, style, handle, background))
            view = std::move(bitmapSlider);
    }
    UScheme* scheme = context.scheme();
    if (!view && scheme)
        view = scheme->createControl(UScheme::kSlider, rect, int32(element.style), value, nullptr);
    if (!view)
        return nullptr;
    // The scheme may return a view that is not a USlider; it keeps its own look and is still named
    // below.
    if (view->isTypeOf("USlider", true)) {
        auto& slider = static_cast<USlider&>(*view);
        // A negative handle size means not given, while 0 is applied. The colours follow the same
        // idea with empty texts, which leave the slider's own colour in place.
        if (element.handleSize >= 0)
            slider.setHandleSize(element.handleSize);
        if (!element.bgColor.isEmpty())
            slider.setBackColor(UColor(element.bgColor.narrowText(), UColor(kDarkGreen)));
        if (!element.fgColor.isEmpty())
            slider.setBarColor(UColor(element.fgColor.narrowText(), UColor(kGreen)));
        if (!element.handleColor.isEmpty())
            slider.setHandleColor(UColor(element.handleColor.narrowText(), UColor(kLightGreen)));
    }
    view->setName(UIWizard::wideViewText(element.title).wideText());
    return view;
}

// Works on two values: the element's own and the one that the controller has under name2. Each has
// its handle image; the background is shared. There is no fallback to the scheme.
OPtr<UView> ControlViewBuilders::buildRangeSlider(UIViewElement& viewElement, ViewBuildContext& context)
{
    auto& element = static_cast<UIRangeSliderElement&>(viewElement);
    UValue* value = context.value();
    UValue* high = context.controllerValue(element.name2);
    return adoptRef<UView>(new URangeSliderView(URect(element.getSize()), int32(element.style), value,
        context.findSkinBitmap(element.handle, true), context.findSkinBitmap(element.background, true), high,
        context.findSkinBitmap(element.handle2, true), element.offset));
}

// Tries a film strip, then a background bitmap, then the scheme, and ends with a plain UKnob. The
// last step needs neither images nor scheme, so there is a view in every case and the name can be
// set without a test.
OPtr<UView> ControlViewBuilders::buildKnob(UIViewElement& viewElement, ViewBuildContext& context)
{
    auto& element = static_cast<UIKnobElement&>(viewElement);
    UValue* value = context.value();
    URect rect(element.getSize());
    OPtr<UView> view;
    // A bitmap that is not a film strip does not count here, and the choice moves on to the
    // background.
    if (UFilmStrip* strip = SkinClassCasts::castToFilmStrip(context.findSkinBitmap(element.bitmap, true))) {
        if (rect.isEmpty())
            rect = URect(0, 0, strip->getWidth(), strip->getHeight());
        view = adoptRef<UView>(new UAnimatedKnob(rect, element.style, value, strip));
    } else if (UBitmap* background = context.findSkinBitmap(element.background, true)) {
        view = adoptRef<UView>(new UBitmapKnob(rect, element.style, value,
            context.findSkinBitmap(element.handle, true), background, element.offset));
    } else {
        UScheme* scheme = context.scheme();
        view = scheme ? scheme->createControl(UScheme::kKnob, rect, int32(element.style), value, nullptr)
                      : OPtr<UView>();
        if (!view)
            view = adoptRef<UView>(new UKnob(rect, element.style, value));
    }
    view->setName(context.substitutedText(element.title, false).wideText());
    return view;
}

// Joins up to four values in one knob: the element's own and those the controller has under the
// left, right and alternative names.
OPtr<UView> ControlViewBuilders::buildRingKnob(UIViewElement& viewElement, ViewBuildContext& context)
{
    auto& element = static_cast<UIRingKnobElement&>(viewElement);
    UValue* value = context.value();
    UFilmStrip* strip = SkinClassCasts::castToFilmStrip(context.findSkinBitmap(element.bitmap, true));
    OPtr<URingKnob> knob = adoptRef(new URingKnob(URect(element.getSize()), value,
        context.controllerValue(element.nameLeft), context.controllerValue(element.nameRight),
        context.controllerValue(element.nameAlt), element.style, context.findSkinBitmap(element.overlay, true),
        context.findSkinBitmap(element.handle, true), context.findSkinBitmap(element.background, true), strip));
    // One variable serves all three colours. That works because each setter runs only after its
    // own text has been resolved, so a colour left from the step before is not applied, and the
    // knob keeps its own where a text gives none.
    UColor color;
    if (context.resolveColor(element.backColor.narrowText(), color))
        knob->setBackColor(color);
    if (context.resolveColor(element.reverseColor.narrowText(), color))
        knob->setReverseColor(color);
    if (context.resolveColor(element.ringColor.narrowText(), color))
        knob->setRingColor(color);
    knob->setInnerSize(element.innerSize);
    knob->setName(context.substitutedText(element.title, false).wideText());
    return OPtr<UView>(std::move(knob));
}

OPtr<UView> ControlViewBuilders::buildHoverPad(UIViewElement& viewElement, ViewBuildContext& context)
{
    auto& element = static_cast<UIHoverPadElement&>(viewElement);
    return adoptRef<UView>(new UHoverPad(URect(element.getSize()), context.value(), element.style, element.showDelay,
        element.hideDelay, element.setting));
}

// The source and target texts are passed on as they stand, without being looked up here.
OPtr<UView> ControlViewBuilders::buildDragPad(UIViewElement& viewElement, ViewBuildContext& context)
{
    auto& element = static_cast<UIDragPadElement&>(viewElement);
    return adoptRef<UView>(new UDragPad(URect(element.getSize()), context.value(), element.source.narrowText(),
        element.target.narrowText(), element.style, UColor(element.color.narrowText(), UColor(StandardColor(15))),
        element.margins));
}

// Takes nothing but the size from the element; the context is unused, so no value or controller is
// involved.
OPtr<UView> ControlViewBuilders::buildSizeHandle(UIViewElement& element, ViewBuildContext&)
{
    return adoptRef<UView>(new USizeHandle(element.getSize(), 1, 1, false));
}

// Passes the name of the template and the controller to the gadget instead of building the
// template, so no popup view exists after this call.
OPtr<UView> ControlViewBuilders::buildPopupOverlayGadget(UIViewElement& viewElement, ViewBuildContext& context)
{
    auto& element = static_cast<UIPopupOverlayGadgetElement&>(viewElement);
    UColor maskColor;
    SkinSyntax::parseColor(element.maskColor.narrowText(), maskColor);
    return adoptRef<UView>(new UPopupOverlayGadget(URect(element.getSize()), element.style,
        context.findSkinBitmap(element.bitmap, true), context.findSkinBitmap(element.icon, true), context.controller(),
        element.templateName.narrowText(), maskColor));
}

// Needs no context: the memo gets its rectangle and a null second argument, and no value is bound
// to it.
OPtr<UView> ControlViewBuilders::buildKeyCommandMemo(UIViewElement& element, ViewBuildContext&)
{
    return adoptRef<UView>(new UKeyCommandMemo(URect(element.getSize()), nullptr));
}

} // namespace Quillmark
