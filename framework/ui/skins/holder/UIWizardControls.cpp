/*
 * Builds the control views of a skin: a make method takes a skin element and usually the UValue to
 * connect, picks a view class from the element's style, title and bitmaps, and returns the new
 * view as an owning OPtr. Bitmaps, fonts and collections come from the skin's description, further
 * values from the controller by name, and plain looks from the default scheme. The result can be
 * null, for instance when a button is wanted and there is no scheme. Most methods cast the element
 * to its concrete class without a check, so the caller must choose the method by the element's
 * kind. Switches and text controls take two stages, in which one method picks the class and
 * another applies the settings the classes share.
 */
#include "ui/skins/holder/UIWizard.h"

#include "base/objects/containers/CmArray.h"
#include "base/objects/text/TranslationTable.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/bitmaptext/UBitmapRotateTextDisplay.h"
#include "ui/controls/bitmaptext/UBitmapTextDisplay.h"
#include "ui/controls/bitmaptext/UBitmapTextSwitch.h"
#include "ui/controls/bitmaptext/UOptionToggle.h"
#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/controls/checkboxes/UCheckBoxBase.h"
#include "ui/controls/checkboxes/UCrossBox.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/controls/help/UHelpButton.h"
#include "ui/controls/knobs/UAnimatedKnob.h"
#include "ui/controls/knobs/UBitmapKnob.h"
#include "ui/controls/knobs/UKnob.h"
#include "ui/controls/optionmenu/UOptionMenu.h"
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
#include "ui/controls/text/UTextDisplay.h"
#include "ui/controls/valueboxes/URationalValueBox.h"
#include "ui/controls/valueboxes/UUpDownBox.h"
#include "ui/controls/valueboxes/UValueBox.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/UBitmapCollection.h"
#include "ui/graphics/bitmaps/UDelegatedBitmap.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/graphics/text/UBitmapFont.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/attributes/UPropertyCollection.h"
#include "ui/skins/elements/UIBitmapTextElement.h"
#include "ui/skins/elements/UIBitmapTextSwitchElement.h"
#include "ui/skins/elements/UIRangeSliderElement.h"
#include "ui/skins/elements/UIButtonElement.h"
#include "ui/skins/elements/UICheckBoxElement.h"
#include "ui/skins/elements/UIEditElement.h"
#include "ui/skins/elements/UIHelpButtonElement.h"
#include "ui/skins/elements/UIKnobElement.h"
#include "ui/skins/elements/UIOptMenuElement.h"
#include "ui/skins/elements/UIOptToggleElement.h"
#include "ui/skins/elements/UIRadioGroupElement.h"
#include "ui/skins/elements/UIScrollBarElement.h"
#include "ui/skins/elements/UISliderElement.h"
#include "ui/skins/elements/UISwitchElement.h"
#include "ui/skins/elements/UITextElement.h"
#include "ui/skins/elements/UIUpDownBoxElement.h"
#include "ui/skins/elements/UIValueBoxElement.h"
#include "ui/skins/registry/SkinClassCasts.h"
#include "ui/views/controller/IController.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UView.h"

#include <cstdlib>

namespace Quillmark {

namespace {

// The blink rate of a "rate" that is not a number.
constexpr int32 kSkinDefaultBlinkRate = 120;

// The class is looked up by name before the static_cast, so an object of another class is not
// taken for a value. Callers test the result for null, which stands for "no such value".
UValue* skinControlValue(CmObject* object)
{
    return static_cast<UValue*>(SkinClassCasts::castByClassName(object, "UValue"));
}

// text read as a whole decimal number into number; false for anything else.
bool readSkinBlinkRate(const char8* text, int32& number)
{
    // An empty text must be turned away here: strtol would stop at its end without reading a
    // digit, and the test of end below would then accept it as 0.
    if (!text || !*text)
        return false;
    char* end = nullptr;
    const long read = std::strtol(text, &end, 10);
    // The whole text has to be used up: "250" ends at the terminator and gives 250, while "250ms"
    // stops at the m and fails. On failure number keeps the caller's value.
    if (*end != '\0')
        return false;
    number = int32(read);
    return true;
}

// Adds every control among view's descendants, each before its own, to group.
void addNestedRadioMembers(URadioGroup& group, UView& view)
{
    for (int32 index = 0; index < view.getSubviewCount(); ++index) {
        UView* child = view.getSubviewAt(index);
        if (SkinClassCasts::castToControl(child))
            group.addControl(child);
        // The walk goes on below a child whether or not it is a control, so controls inside plain
        // containers and inside other controls are reached too.
        addNestedRadioMembers(group, *child);
    }
}

} // namespace

OPtr<UView> UIWizard::makeButtonView(UIViewElement& viewElement, UValue* value)
{
    auto& element = static_cast<UIButtonElement&>(viewElement);
    const URect rect(defaultSizedRect(element, UScheme::kButtonWidth, UScheme::kButtonHeight));
    UScheme* scheme = getDefaultScheme();
    // The button exists only as a scheme control, so without a scheme there is no view to return.
    if (!scheme)
        return nullptr;
    OPtr<UView> view = scheme->createControl(UScheme::kTextButton, rect, 0, value,
        wideViewText(element.title).wideText());
    // The scheme decides the class of the view, so it is cast to a control, and the result tested,
    // before the default flag is set.
    UControl* control = SkinClassCasts::castToControl(view.get());
    if (control && element.isDefault)
        control->setDefaultControl(true);
    return view;
}

OPtr<UView> UIWizard::makeHelpButtonView(UIViewElement& viewElement)
{
    auto& element = static_cast<UIHelpButtonElement&>(viewElement);
    const URect rect(defaultSizedRect(element, UScheme::kButtonWidth, UScheme::kButtonHeight));
    // The title is held in a local so that the pointer from wideText stays valid while the button
    // is constructed. An empty title is passed as null instead of an empty text.
    const String title(wideViewText(element.title));
    return adoptRef<UView>(new UHelpButton(rect, title.isEmpty() ? nullptr : title.wideText(),
        element.locator.narrowText()));
}

OPtr<UView> UIWizard::makeSwitchView(UIViewElement& viewElement, IController* controller, UValue* value)
{
    auto& element = static_cast<UISwitchElement&>(viewElement);
    // A titled switch has the size of a button when it gives none.
    const URect rect(element.title.isEmpty() ? URect(element.getSize())
                                             : defaultSizedRect(element, UScheme::kButtonWidth, UScheme::kButtonHeight));
    UScheme* scheme = getDefaultScheme();
    // With kScheme set the scheme is asked first, and a view it makes is returned as it is,
    // without finishSwitch. When it makes none, the switch is built from the skin's bitmaps or
    // title as if the flag were not set.
    if ((element.style & USwitchBase::kScheme) && scheme) {
        if (OPtr<UView> own = scheme->createControl(UScheme::kSwitch, rect, element.style, value, nullptr))
            return own;
    }
    // makeImageSwitch fills this when it wraps the drawn bitmap; for a titled switch it stays
    // null. It is declared here so that the reference is held until finishSwitch has been given
    // the bitmap.
    OPtr<UDelegatedBitmap> delegated;
    OPtr<UView> view = element.title.isEmpty() ? makeImageSwitch(element, controller, value, rect, delegated)
                                               : makeTitledSwitch(element, controller, value, rect);
    if (view)
        finishSwitch(*view, element, controller, delegated.get());
    return view;
}

// Tries three forms in turn: an icon gives a transparent button that carries the title only as its
// name, a title that names a UStringValue of the controller gives a text switch bound to that
// value, and any other title is shown as fixed text, either by the scheme's push button or by a
// text switch.
OPtr<UView> UIWizard::makeTitledSwitch(UISwitchElement& element, IController* controller, UValue* value, const URect& rect)
{
    UBitmap* bitmap = findSkinBitmap(element.bitmap, true);
    if (UBitmap* icon = findSkinBitmap(element.icon, true)) {
        OPtr<UView> button = adoptRef<UView>(new UTransparentButton(rect, value, icon, element.style, nullptr));
        button->setName(wideViewText(element.title).wideText());
        return button;
    }
    CmObject* captionObject = findControllerObject(controller, element.title, true);
    OPtr<UTextSwitch> textSwitch;
    if (auto* caption = static_cast<UStringValue*>(SkinClassCasts::castByClassName(captionObject, "UStringValue"))) {
        textSwitch = adoptRef(new UTextSwitch(rect, bitmap, element.style, value, caption));
    } else {
        // The title is plain text from here on, even when the controller has an object of that
        // name that is not a UStringValue.
        UScheme* scheme = getDefaultScheme();
        // A plain push or button switch, without any option, is the scheme's push button.
        const bool pushButton = element.style == USwitchBase::kPush || element.style == USwitchBase::kButton;
        // The scheme's button is used only if nothing in the skin asks for another look: no
        // controller object of that name, no bitmap, and exactly the scheme's button height. If
        // the metric is 20, a switch 21 high becomes a text switch. This return also passes over
        // the offset, alignment and font set below.
        if (!captionObject && !bitmap && scheme && pushButton
            && height(rect) == scheme->getMetric(UScheme::kButtonHeight))
            return scheme->createControl(UScheme::kTextButton, rect, 0, value,
                wideViewText(element.title).wideText());
        const String title(substitutedText(element.title, element.translateTitle));
        textSwitch = adoptRef(new UTextSwitch(rect, bitmap, title.wideText(), element.style, value));
    }
    textSwitch->setTextOffset(element.offset);
    textSwitch->setAlignment(element.just);
    UFont font;
    // The switch keeps its own font unless the element supplies one.
    if (element.getFont(font))
        textSwitch->getFont() = font;
    return OPtr<UView>(std::move(textSwitch));
}

// The order of the cases matters: a blink value together with a bitmap wins over the icons, a
// missing bitmap leaves a transparent button, either icon gives an icon switch, and the plain
// switch is what remains. delegated is an output that stays untouched when the element has no
// event texts.
OPtr<UView> UIWizard::makeImageSwitch(UISwitchElement& element, IController* controller, UValue* value, const URect& rect,
    OPtr<UDelegatedBitmap>& delegated)
{
    UBitmap* bitmap = findSkinBitmap(element.bitmap, true);
    UBitmap* icon = findSkinBitmap(element.icon, true);
    UBitmap* icon2 = findSkinBitmap(element.icon2, true);
    // With event texts the drawn bitmap (the icon, else the bitmap) is drawn through a
    // delegated bitmap, which the event animations draw into.
    if (element.hasEventTexts() && (icon || bitmap)) {
        // drawn is a reference to one of the two local pointers, so assigning to it swaps the
        // delegated bitmap in for every constructor below. With both an icon and a bitmap, icon is
        // replaced and bitmap stays the skin's own. This has to come before a view is made, since
        // the views are handed these pointers.
        UBitmap*& drawn = icon ? icon : bitmap;
        delegated = adoptRef(new UDelegatedBitmap(drawn));
        drawn = delegated.get();
    }
    UValue* blinkValue = skinControlValue(findControllerObject(controller, element.blink, false));
    if (blinkValue && bitmap) {
        // The rate text is first taken as the name of a controller value and only then as a
        // number. A value found leaves rate at 0; otherwise "250" gives 250, and an empty text or
        // "fast" gives kSkinDefaultBlinkRate, 120.
        UValue* rateValue = skinControlValue(findControllerObject(controller, element.rate, false));
        int32 rate = 0;
        if (!rateValue && !readSkinBlinkRate(element.rate.narrowText(), rate))
            rate = kSkinDefaultBlinkRate;
        return adoptRef<UView>(new UBlinkSwitch(rect, bitmap, value, blinkValue, rateValue, rate));
    }
    // icon may be null here as well; the button is then made without an image.
    if (!bitmap)
        return adoptRef<UView>(new UTransparentButton(rect, value, icon, element.style, nullptr));
    if (icon || icon2) {
        OPtr<UIconSwitch> iconSwitch = adoptRef(new UIconSwitch(rect, bitmap, icon, icon2, element.style, value));
        iconSwitch->setIconOffset(element.offset);
        return OPtr<UView>(std::move(iconSwitch));
    }
    return adoptRef<UView>(new USwitch(rect, value, bitmap, element.style));
}

void UIWizard::finishSwitch(UView& view, UISwitchElement& element, IController* controller, UDelegatedBitmap* delegated)
{
    if (element.hasEventTexts())
        registerEventHandlers(view, element, delegated);
    USwitchBase* switchBase = SkinClassCasts::castToSwitchBase(&view);
    // A negative opacity leaves the switch as it was made. Otherwise the low eight bits are used:
    // 128 stays 128, and 300 becomes 44.
    if (element.opacity >= 0 && switchBase)
        switchBase->setImageOpacity(uint8(element.opacity & 0xFF));
    applyPopupTemplate(view, element.templateName, controller, element.controllerId);
}

// The look is chosen in a fixed order: a bitmap found in the skin, then the cross style, then the
// scheme's check box. Without any of them the result is null.
OPtr<UView> UIWizard::makeCheckBoxView(UIViewElement& viewElement, IController* controller, UValue* value)
{
    auto& element = static_cast<UICheckBoxElement&>(viewElement);
    const URect rect(defaultSizedRect(element, UScheme::kCheckBoxHeight, UScheme::kCheckBoxHeight));
    String caption(wideViewText(element.title));
    // A controller value named by titleValue takes precedence over the title. The buffer starts
    // zeroed, so it is a terminated, empty text even if getText writes nothing, and the caption is
    // then empty.
    if (UValue* captionValue = skinControlValue(findControllerObject(controller, element.titleValue, true))) {
        char16 text[IValue::kTextSize] = {};
        captionValue->getText(text);
        caption.assign(text);
    }
    OPtr<UView> view;
    UBitmap* bitmap = findSkinBitmap(element.bitmap, false);
    if (bitmap) {
        view = adoptRef<UView>(new UBitmapCheckBox(rect, value, caption.wideText(), bitmap));
    } else if (element.style & UICheckBoxElement::kCross) {
        view = adoptRef<UView>(new UCrossBox(rect, value, caption.wideText()));
    } else if (UScheme* scheme = getDefaultScheme()) {
        view = scheme->createControl(UScheme::kCheckBox, rect, 0, value, caption.wideText());
    }
    // The scheme may return a view of another class, so the type is tested before the cast; such a
    // view, or null, is returned without the flags below.
    if (!view || !view->isTypeOf("UCheckBoxBase", true))
        return view;
    // The element's font ("usefont") is given to every check box when the view is finished.
    auto& box = static_cast<UCheckBoxBase&>(*view);
    if (element.style & UICheckBoxElement::kRadio)
        box.setCheckFlags(UCheckBoxBase::kRadio, true);
    if (element.style & UICheckBoxElement::kPush)
        box.setCheckFlags(UCheckBoxBase::kMomentary, true);
    return view;
}

OPtr<UView> UIWizard::makeRadioButtonView(UIViewElement& element, UValue* value)
{
    UScheme* scheme = getDefaultScheme();
    if (!scheme)
        return nullptr;
    const URect rect(defaultSizedRect(element, UScheme::kRadioButtonHeight, UScheme::kRadioButtonHeight));
    return scheme->createControl(UScheme::kRadioButton, rect, 0, value, wideViewText(element.title).wideText());
}

OPtr<UView> UIWizard::makeRadioGroupView(UIViewElement& viewElement, IController* controller, UValue* value)
{
    auto& element = static_cast<UIRadioGroupElement&>(viewElement);
    const URect rect(element.getSize());
    // A group without child elements whose value is a string list becomes a single control that
    // takes the value itself. Every other group becomes a container whose members are built from
    // the child elements.
    if (element.countChildren() == 0 && SkinClassCasts::castByClassName(value, "UStringListValue")) {
        // Anything that is not horizontal is laid out as a column, including a style with neither
        // direction bit.
        const uint32 layout = (element.style & UIRowColElement::kHorizontal) ? URadioGroupControl::kRow
                                                                             : URadioGroupControl::kColumn;
        UBitmapCollection* collection = m_description && !element.bitmaps.isEmpty()
            ? m_description->getBitmapCollection(element.bitmaps.narrowText())
            : nullptr;
        // The control reads its images while it is made.
        CmArray images;
        for (int32 index = 0; collection && index < collection->getBitmapCount(); ++index)
            images.add(collection->getBitmapAt(index));
        // A missing collection is passed as null, while a collection without bitmaps is passed as
        // an empty array. images is a local, so its address must not be used once this method has
        // returned.
        return adoptRef<UView>(new URadioGroupControl(rect, layout, value, collection ? &images : nullptr));
    }
    OPtr<URadioGroup> group = adoptRef(new URadioGroup(rect, nullptr, value, element.style, element.itemHeight));
    group->setMargins(element.spacingOrigin.x, element.spacingOrigin.y, element.spacingSize.x, element.spacingSize.y);
    buildRadioGroupMembers(*group, element, controller);
    return OPtr<UView>(std::move(group));
}

// group must be a URadioGroup, because the second path casts it without a check. A style with a
// direction bit makes the members straight in the group; without one the children keep their own
// nesting and their controls are added to the group afterwards.
void UIWizard::buildRadioGroupMembers(UView& group, UIRadioGroupElement& element, IController* controller)
{
    if (element.style & (UIRowColElement::kHorizontal | UIRowColElement::kVertical)) {
        // Nested view elements are made directly in the group.
        TArray<UIElement*> descendants;
        collectChildren(element, controller, descendants);
        for (UIElement* descendant : descendants) {
            // Only view elements can become members; other kinds among the descendants are passed
            // over.
            if (descendant->isKindOf(UIViewElement::kKind))
                createElementView(&group, *descendant, controller);
        }
        return;
    }
    buildChildren(&group, element, controller);
    // This must follow buildChildren, because the walk finds only views that are already in the
    // group.
    addNestedRadioMembers(static_cast<URadioGroup&>(group), group);
}

OPtr<UView> UIWizard::makeScrollBarView(UIViewElement& viewElement, UValue* value)
{
    auto& element = static_cast<UIScrollBarElement&>(viewElement);
    const URect rect(defaultSizedRect(element, UScheme::kScrollBarWidth, UScheme::kScrollBarWidth));
    UBitmapCollection* collection = m_description && !element.bitmaps.isEmpty()
        ? m_description->getBitmapCollection(element.bitmaps.narrowText())
        : nullptr;
    OPtr<UView> view;
    // The skin's own bitmaps win over the scheme. With neither a collection nor a scheme, view
    // stays null, which is why the name is set only after a test.
    if (collection) {
        view = adoptRef<UView>(new UBitmapScrollBar(rect, collection, uint32(element.style), value, true, 2, 0));
    } else if (UScheme* scheme = getDefaultScheme()) {
        view = scheme->createControl(UScheme::kScrollBar, rect, element.style, value, nullptr);
    }
    if (view)
        view->setName(wideViewText(element.title).wideText());
    return view;
}

// Tries a film strip first, then a handle or background bitmap, and asks the scheme only if
// neither gave a view. The settings at the end are applied to whichever view came out.
OPtr<UView> UIWizard::makeSliderView(UIViewElement& viewElement, IController* controller, UValue* value)
{
    auto& element = static_cast<UISliderElement&>(viewElement);
    URect rect(element.getSize());
    OPtr<UView> view;
    if (UFilmStrip* strip = SkinClassCasts::castToFilmStrip(findSkinBitmap(element.bitmap, false))) {
        // A slider without a size of its own takes that of the strip. rect is changed for the rest
        // of the method, so the bitmap slider below is given the same size.
        if (rect.isEmpty())
            rect = URect(0, 0, strip->getWidth(), strip->getHeight());
        view = adoptRef<UView>(new URibbonSlider(rect, int32(element.style), value, strip,
            element.rotaryMultiplier, findSkinBitmap(element.handle, false)));
    }
    // The names are tested here, not the bitmaps, so a name that cannot be found still leads to a
    // bitmap slider. A slider made here takes the place of one made from the strip.
    if (!element.handle.isEmpty() || !element.background.isEmpty()) {
        UBitmap* handle = findSkinBitmap(element.handle, true);
        UBitmap* background = findSkinBitmap(element.background, true);
        // Without a background bitmap the flag is added to a copy of the style; the element, which
        // may be used to build further views, is not changed.
        const uint32 style = background ? element.style : element.style | USlider::kNoBackground;
        if (OPtr<UView> bitmapSlider = makeBitmapSliderView(element, controller, value, rect, style, handle, background))
            view = std::move(bitmapSlider);
    }
    UScheme* scheme = getDefaultScheme();
    if (!view && scheme)
        view = scheme->createControl(UScheme::kSlider, rect, int32(element.style), value, nullptr);
    if (!view)
        return nullptr;
    // Handle size and colours belong to USlider, so the class is tested before the cast. A
    // negative handle size and an empty colour text mean that the view keeps what it has.
    if (view->isTypeOf("USlider", true)) {
        auto& slider = static_cast<USlider&>(*view);
        if (element.handleSize >= 0)
            slider.setHandleSize(element.handleSize);
        if (!element.bgColor.isEmpty())
            slider.setBackColor(UColor(element.bgColor.narrowText(), UColor(kDarkGreen)));
        if (!element.fgColor.isEmpty())
            slider.setBarColor(UColor(element.fgColor.narrowText(), UColor(kGreen)));
        if (!element.handleColor.isEmpty())
            slider.setHandleColor(UColor(element.handleColor.narrowText(), UColor(kLightGreen)));
    }
    view->setName(wideViewText(element.title).wideText());
    return view;
}

// Falls back step by step: film strip, background bitmap, scheme, plain UKnob. The last step needs
// nothing from the skin, so there is always a view and its name can be set without a test.
OPtr<UView> UIWizard::makeKnobView(UIViewElement& viewElement, UValue* value)
{
    auto& element = static_cast<UIKnobElement&>(viewElement);
    URect rect(element.getSize());
    OPtr<UView> view;
    if (UFilmStrip* strip = SkinClassCasts::castToFilmStrip(findSkinBitmap(element.bitmap, true))) {
        // Only the film strip knob takes its size from the image; the other forms keep the
        // element's rectangle even if it is empty.
        if (rect.isEmpty())
            rect = URect(0, 0, strip->getWidth(), strip->getHeight());
        view = adoptRef<UView>(new UAnimatedKnob(rect, element.style, value, strip));
    } else if (UBitmap* background = findSkinBitmap(element.background, true)) {
        view = adoptRef<UView>(new UBitmapKnob(rect, element.style, value,
            findSkinBitmap(element.handle, true), background, element.offset));
    } else {
        UScheme* scheme = getDefaultScheme();
        view = scheme ? scheme->createControl(UScheme::kKnob, rect, int32(element.style), value, nullptr)
                      : OPtr<UView>();
        if (!view)
            view = adoptRef<UView>(new UKnob(rect, element.style, value));
    }
    view->setName(substitutedText(element.title, false).wideText());
    return view;
}

OPtr<UView> UIWizard::makeTextControlView(UIViewElement& viewElement, UValue* value)
{
    auto& element = static_cast<UITextElement&>(viewElement);
    int32 displayWidth = element.displayWidth;
    // A width of -1 is passed on only for the plain text kind. An edit element with -1 gets 0,
    // while a width of 5 stays 5 for every kind.
    if (displayWidth == -1 && element.getKind() != UITextElement::kKind)
        displayWidth = 0;
    const String title(substitutedText(element.title, element.translateTitle));
    OPtr<UView> view = makeTextDisplayOfKind(element, value, title, displayWidth);
    // Title colour, justification, offset and units exist on UTextDisplay only, so a view of
    // another class is returned without them.
    if (!view || !view->isTypeOf("UTextDisplay", true))
        return view;
    auto& display = static_cast<UTextDisplay&>(*view);
    UColor titleColor;
    // The colour is set only if the text could be resolved; otherwise the display keeps its own
    // title colour.
    if (!element.titleColor.isEmpty() && resolveColor(element.titleColor.narrowText(), titleColor))
        display.setTitleColor(titleColor);
    display.setJustification(element.just);
    display.setTextOffset(element.offset);
    if (!element.units.isEmpty()) {
        // Variables are replaced first, so the translation is looked up for the final text;
        // without a translation that text is used as it is. units has to outlive the setUnits call
        // because the fallback points into it.
        String units(substitutedText(element.units, true));
        const char16* translated = TranslationTable::translateText(units.wideText());
        display.setUnits(translated ? translated : units.wideText());
    }
    return view;
}

OPtr<UView> UIWizard::makeTextDisplayOfKind(UITextElement& element, UValue* value, const String& title, int32 displayWidth)
{
    const URect rect(defaultSizedRect(element, UScheme::kDataFieldWidth, UScheme::kDataFieldHeight));
    // The kind decides both the view class and the concrete element class, which makes the casts
    // inside the cases valid. Kinds without a case get a plain text display.
    switch (element.getKind()) {
    case UIEditElement::kKind:
        return adoptRef<UView>(new UTextEdit(rect, element.style, value, title.wideText(), displayWidth));
    case UIValueBoxElement::kKind:
        return adoptRef<UView>(new UValueBox(rect, element.style, value, title.wideText(), displayWidth));
    case UIOptMenuElement::kKind: {
        OPtr<UOptionMenu> menu = adoptRef(new UOptionMenu(rect, element.style, value, title.wideText(), displayWidth));
        menu->setPopupRect(URect(static_cast<UIOptMenuElement&>(element).popupSize));
        return OPtr<UView>(std::move(menu));
    }
    case UIOptToggleElement::kKind:
        return makeOptionToggleView(element, value, rect, title, displayWidth);
    case UIBitmapTextElement::kKind: {
        const FString fontName(substituteVariables(static_cast<UIBitmapTextElement&>(element).bitmapFont.narrowText(), false));
        UBitmapFont* font = m_description && !fontName.isEmpty() ? m_description->getBitmapFont(fontName.narrowText()) : nullptr;
        // Without a description, a font name or a font of that name, the element leaves the switch
        // and is shown as an ordinary text display, so its text still appears.
        if (OPtr<UView> bitmapText = font ? makeBitmapTextView(element, value, rect, font, title, displayWidth) : OPtr<UView>())
            return bitmapText;
        break;
    }
    default:
        break;
    }
    return adoptRef<UView>(new UTextDisplay(rect, element.style, value, title.wideText(), displayWidth));
}

OPtr<UView> UIWizard::makeRationalBoxView(UIViewElement& viewElement, UValue* value)
{
    auto& element = static_cast<UITextElement&>(viewElement);
    const URect rect(defaultSizedRect(element, UScheme::kButtonWidth, UScheme::kButtonHeight));
    OPtr<URationalValueBox> box = adoptRef(new URationalValueBox(rect, element.style,
        wideViewText(element.title).wideText(), value));
    box->setJustification(element.just);
    return OPtr<UView>(std::move(box));
}

OPtr<UView> UIWizard::makeUpDownBoxView(UIViewElement& viewElement, UValue* value)
{
    auto& element = static_cast<UIUpDownBoxElement&>(viewElement);
    // The button height is the default for both sides, so a box without a size comes out square.
    const URect rect(defaultSizedRect(element, UScheme::kButtonHeight, UScheme::kButtonHeight));
    return adoptRef<UView>(new UUpDownBox(rect, element.style, value, wideViewText(element.title).wideText()));
}

OPtr<UView> UIWizard::makeRangeSliderView(UIViewElement& viewElement, IController* controller, UValue* value)
{
    auto& element = static_cast<UIRangeSliderElement&>(viewElement);
    CmObject* second = findControllerObject(controller, element.name2, true);
    // The slider's second value is optional: a name that finds nothing, or an object that is not a
    // UValue, is passed as null.
    UValue* high = second && second->isTypeOf("UValue", true) ? static_cast<UValue*>(second) : nullptr;
    return adoptRef<UView>(new URangeSliderView(URect(element.getSize()), int32(element.style), value,
        findSkinBitmap(element.handle, true), findSkinBitmap(element.background, true), high,
        findSkinBitmap(element.handle2, true), element.offset));
}

OPtr<UView> UIWizard::makeBitmapSliderView(UISliderElement& element, IController* controller, UValue* value,
    const URect& rect, uint32 style, UBitmap* handle, UBitmap* background)
{
    // One bit of the style picks the class. Further handles and selectors are read only for the
    // multi-handle slider, and the strip colour only for the single one.
    if (!(style & USlider::kMultiHandle)) {
        OPtr<UBitmapSlider> slider = adoptRef(new UBitmapSlider(rect, int32(style), value, handle, background, element.offset));
        slider->setStripColor(UColor(element.stripColor.narrowText(), UColor(StandardColor(15))));
        return OPtr<UView>(std::move(slider));
    }
    OPtr<UMultiHandleBitmapSlider> slider = adoptRef(new UMultiHandleBitmapSlider(rect, int32(style), value, handle, background, element.offset));
    // The element may carry the same property several times, and index selects one occurrence.
    // Bitmaps that are not found are skipped, so the slider can end up with fewer handles than the
    // skin lists.
    for (int32 index = 0; index < element.countProperties("handle"); ++index) {
        const FString name(element.getPropertyValue("handle", index));
        if (UBitmap* more = findSkinBitmap(name, true))
            slider->addHandle(more);
    }
    for (int32 index = 0; index < element.countProperties("selector"); ++index) {
        CmObject* selector = findControllerObject(controller, FString(element.getPropertyValue("selector", index)), true);
        // Only values can be selectors; names that find nothing or another kind of object are left
        // out, and the order of the others is kept.
        if (selector && selector->isTypeOf("UValue", true))
            slider->addSelector(static_cast<UValue*>(selector));
    }
    return OPtr<UView>(std::move(slider));
}

OPtr<UView> UIWizard::makeRingKnobView(UIViewElement&, IController*, UValue*)
{
    // joined with URingKnob
    return nullptr;
}

OPtr<UView> UIWizard::makeOptionToggleView(UITextElement& element, UValue* value, const URect& rect, const String& title,
    int32 displayWidth)
{
    return adoptRef<UView>(new UOptionToggle(rect, element.style, value, title.wideText(), displayWidth));
}

OPtr<UView> UIWizard::makeBitmapTextView(UITextElement& element, UValue* value, const URect& rect, UBitmapFont* font,
    const String& title, int32 displayWidth)
{
    // Any bit of the turn mask is enough to choose the rotating display; both classes take the
    // same arguments.
    if (element.style & UBitmapRotateTextDisplay::kTurnMask)
        return adoptRef<UView>(new UBitmapRotateTextDisplay(rect, element.style, value, font, title.wideText(), displayWidth));
    return adoptRef<UView>(new UBitmapTextDisplay(rect, element.style, value, font, title.wideText(), displayWidth));
}

OPtr<UView> UIWizard::makeBitmapTextSwitchView(UIViewElement& viewElement, UValue* value)
{
    auto& element = static_cast<UIBitmapTextSwitchElement&>(viewElement);
    const String title(substitutedText(element.title, false));
    OPtr<UBitmapTextSwitch> view = adoptRef(new UBitmapTextSwitch(URect(element.getSize()),
        findSkinBitmap(element.bitmap, true), title.wideText(), int32(element.style), value));
    view->setTextOffset(element.offset);
    view->setExtraWidth(element.margin);
    view->setAlignment(element.just);
    UPropertyCollection* names = m_description ? m_description->getPropertyCollection(element.fontNames.narrowText()) : nullptr;
    // Without a property collection of that name the switch keeps the fonts it was made with.
    if (names) {
        view->readFonts([this, names](const char8* property) {
            // readFonts passes the name of a property, and the collection maps it to the name of a
            // font in the description. A property that is not there gives null instead of a lookup
            // with no name. m_description needs no test here, since names could only come from it.
            const char8* fontName = names->getPropertyValue(property, 0);
            return fontName ? m_description->getBitmapFont(fontName) : nullptr;
        });
    }
    return OPtr<UView>(std::move(view));
}

void UIWizard::registerEventHandlers(UView&, UISwitchElement&, UDelegatedBitmap*)
{
    // joined with UIScriptExecutor and UAnimationExecutor
}

} // namespace Quillmark
