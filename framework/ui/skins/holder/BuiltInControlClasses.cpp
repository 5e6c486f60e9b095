/*
 * Builds the views of control elements, one creation function per class name, and enters these
 * functions in the control-class registry. Each function here checks the element's kind first, as
 * the cast to UIControlElement rests on it, then reads the kept attribute texts, finds its values
 * and returns a new view. The values are looked up through the current skin holder, so without one
 * they come out null; some classes then build a view without a value and others return null. Style
 * words become flag bits through the word tables, each ended by an entry with a null word.
 */
#include "ui/skins/holder/BuiltInControlClasses.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/colors/UColorSet.h"
#include "ui/controls/colors/UColorSetPopup.h"
#include "ui/controls/combo/UComboBox.h"
#include "ui/controls/edit/ULabeledTextEdit.h"
#include "ui/controls/edit/UPasswordDisplay.h"
#include "ui/controls/pads/UClippingPad.h"
#include "ui/controls/stretch/UOffsetView.h"
#include "ui/controls/stretch/UStretchView.h"
#include "ui/controls/switches/UExpansionBox.h"
#include "ui/graphics/text/UFont.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/controls/generic/UIControlElement.h"
#include "ui/skins/holder/ColorCellClass.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/registry/SkinClassRegistry.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/views/controller/IController.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/switching/UVisibiltySwitchControl.h"

#include <cstring>

namespace Quillmark {

namespace {

// The one style word of a labeled text edit made by class name.
const SkinWord kLabeledTextEditStyle[] = { { "hover", ULabeledTextEdit::kHover }, { nullptr, 0 } };

// The one style word of a clipping pad: it follows only the top and bottom edges.
constexpr uint32 kClippingPadVertical = 0x1;
// The flag is private to these functions: createClippingPad() turns it into attach flags and never
// hands it to the pad.
const SkinWord kClippingPadStyle[] = { { "vertical", kClippingPadVertical }, { nullptr, 0 } };

// The style words of a colour-set popup.
const SkinWord kColorSetPopupStyle[] = {
    { "hide-default", UColorSetPopup::kHideDefault },
    { "hide-disabled", UColorSetPopup::kHideDisabled },
    { "no-popup", UColorSetPopup::kNoPopup },
    { "marker", UColorSetPopup::kMarker },
    { "wheel-modifier", UColorSetPopup::kWheelModifier },
    { "click-modifier", UColorSetPopup::kClickModifier },
    { nullptr, 0 },
};

// The value that the control element's attribute (normally "value") names for controller,
// or null.
UValue* resolveControlValue(UIControlElement& control, IController* controller, OPtr<CmObject>& holder,
    const char8* attribute = "value")
{
    // The returned pointer is only borrowed from holder, which carries the reference. A caller
    // must keep its holder variable in scope until the view has been constructed with the value.
    UIWizard* wizard = UIWizard::current();
    holder = wizard ? wizard->resolveValue(control.getKeptText(attribute), controller) : nullptr;
    // An object of another type counts as no value, since the cast is valid for a UValue alone;
    // holder still keeps that object until the caller's variable ends.
    return holder && holder->isTypeOf("UValue", true) ? static_cast<UValue*>(holder.get()) : nullptr;
}

// The style words of a visibility switch: the value it takes when it is shown or hidden.
const SkinWord kVisibilitySwitchStyle[] = {
    { "show-on", UVisibiltySwitchControl::kShowOn },
    { "show-off", UVisibiltySwitchControl::kShowOff },
    { "hide-on", UVisibiltySwitchControl::kHideOn },
    { "hide-off", UVisibiltySwitchControl::kHideOff },
    { nullptr, 0 },
};

const SkinWord kOffsetViewStyle[] = { { "invert-xvalue", UOffsetView::kInvertX }, { "invert-yvalue", UOffsetView::kInvertY },
    { nullptr, 0 } };
const SkinWord kStretchViewStyle[] = { { "invert-xvalue", UStretchView::kInvertX },
    { "invert-yvalue", UStretchView::kInvertY }, { "stretch-left", UStretchView::kStretchLeft },
    { "stretch-top", UStretchView::kStretchTop }, { "stretch-right", UStretchView::kStretchRight },
    { "stretch-bottom", UStretchView::kStretchBottom }, { "stretch-all", UStretchView::kStretchAll }, { nullptr, 0 } };
constexpr float kPercent = 100.0f;

// The attribute's integer as a fraction of 100; 0 when missing or not a number.
float percentFraction(UIControlElement& control, const char8* attribute)
{
    // An attribute of 25 gives 0.25. The conversion to float comes before the division, and there
    // is no clamping, so 150 gives 1.5.
    int32 percent = 0;
    control.getKeptInt(attribute, percent);
    return float(percent) / kPercent;
}

} // namespace

void BuiltInControlClasses::registerAll()
{
    // The initialiser of a function-local static runs once, which is what makes later calls do
    // nothing. The && chain registers in the order written and stops at the first registration
    // that returns false, so a class added to the chain depends on those before it succeeding.
    static const bool registered = SkinClassRegistry::registerControlClass("ExpansionBox", createExpansionBox)
        && SkinClassRegistry::registerControlClass("ULabeledTextEdit", createLabeledTextEdit)
        && SkinClassRegistry::registerControlClass("clipping-pad", createClippingPad)
        && SkinClassRegistry::registerControlClass("password", createPasswordDisplay)
        && SkinClassRegistry::registerControlClass("ustretchview", createStretchView)
        && SkinClassRegistry::registerControlClass("uoffsetview", createOffsetView)
        && SkinClassRegistry::registerControlClass("combobox", createComboBox)
        && SkinClassRegistry::registerControlClass("visible-switch", createVisibilitySwitch)
        && SkinClassRegistry::registerControlClass(ColorCellClass::kClassName, ColorCellClass::create)
        && SkinClassRegistry::registerControlClass("UColorSetPopup", createColorSetPopup);
    (void)registered;
}

OPtr<UView> BuiltInControlClasses::createExpansionBox(UIViewElement& element, IController* controller)
{
    // The kind test must stay ahead of the static_cast below, which checks nothing at run time.
    if (!element.isKindOf(UIControlElement::kKind))
        return nullptr;
    auto& control = static_cast<UIControlElement&>(element);
    // The box style is parsed before the colours because its transparent flag decides whether
    // "backCol" is looked at.
    int32 boxStyle = UExpansionBox::parseBoxStyle(control.getKeptText("boxStyle"));
    OPtr<CmObject> found;
    UValue* value = resolveControlValue(control, controller, found);
    OPtr<UExpansionBox> box = adoptRef(new UExpansionBox(URect(element.getSize()), value, boxStyle, USwitchBase::kImmediate));
    UColor color;
    // A text that does not parse as a colour skips the setter, so the box keeps the colour it was
    // constructed with.
    if (!(boxStyle & UExpansionBox::kTransparent) && SkinSyntax::parseColor(control.getKeptText("backCol"), color))
        box->setFillColor(color);
    if (SkinSyntax::parseColor(control.getKeptText("penCol"), color))
        box->setPenColor(color);
    return box;
}

OPtr<UView> BuiltInControlClasses::createLabeledTextEdit(UIViewElement& element, IController* controller)
{
    if (!element.isKindOf(UIControlElement::kKind))
        return nullptr;
    auto& control = static_cast<UIControlElement&>(element);
    UIWizard* wizard = UIWizard::current();
    UIDescription* description = wizard ? wizard->getDescription() : nullptr;
    // The icon comes from the current holder's description, so having no holder ends in the same
    // null result as an unknown bitmap name.
    UBitmap* icon = description ? description->getBitmap(control.getKeptText("labelBitmap")) : nullptr;
    if (!icon)
        return nullptr;
    uint32 style = SkinSyntax::parseStyle(control.getKeptText("style"), kLabeledTextEditStyle);
    // The attribute text is UTF-8 and the edit takes wide text, hence the conversion. The local
    // string owns the buffer that wideText() points into, so it has to live until the constructor
    // has returned.
    String hint(control.getKeptText("labelString"));
    hint.toWideString(kCodePageUtf8);
    OPtr<CmObject> found;
    UValue* value = resolveControlValue(control, controller, found);
    OPtr<ULabeledTextEdit> edit
        = adoptRef(new ULabeledTextEdit(URect(element.getSize()), style, value, nullptr, 0, icon, hint.wideText()));
    edit->setJustification(SkinSyntax::parseAlignment(control.getKeptText("just"), 0));
    return edit;
}

OPtr<UView> BuiltInControlClasses::createClippingPad(UIViewElement& element, IController* controller)
{
    if (!element.isKindOf(UIControlElement::kKind))
        return nullptr;
    auto& control = static_cast<UIControlElement&>(element);
    OPtr<CmObject> found;
    UValue* value = resolveControlValue(control, controller, found);
    // Unlike most classes here, the pad is not built without its value.
    if (!value)
        return nullptr;
    URect frame(element.getSize());
    // Both sizes start from the frame, and an attribute replaces just its own one. For a frame of
    // 200 by 120 with "initWidth" 150 and no "initHeight", the initial rectangle is 150 by 120,
    // measured from the frame's left top corner.
    int32 initialWidth = width(frame);
    int32 initialHeight = height(frame);
    control.getKeptInt("initWidth", initialWidth);
    control.getKeptInt("initHeight", initialHeight);
    URect initial(frame.left, frame.top, frame.left + initialWidth, frame.top + initialHeight);
    OPtr<UClippingPad> pad = adoptRef(new UClippingPad(frame, initial, value, 0));
    uint32 style = 0;
    control.getKeptStyle(kClippingPadStyle, style);
    bool vertical = (style & kClippingPadVertical) != 0;
    // Without "vertical" the whole attach mask is set. With it the left and right bits are left
    // out, so a change of the parent's width does not stretch the pad.
    pad->setAttach(vertical ? UView::kAttachTop | UView::kAttachBottom : UView::kAttachMask);
    return pad;
}

OPtr<UView> BuiltInControlClasses::createPasswordDisplay(UIViewElement& element, IController* controller)
{
    if (!element.isKindOf(UIControlElement::kKind))
        return nullptr;
    auto& control = static_cast<UIControlElement&>(element);
    int32 displayWidth = 0;
    control.getKeptInt("displaywidth", displayWidth);
    // The title needs wide text, so the element's name is converted in a local copy that stays
    // alive through the constructor call below.
    String name(element.getName());
    name.toWideString(kCodePageUtf8);
    OPtr<CmObject> found;
    UValue* value = resolveControlValue(control, controller, found);
    return adoptRef<UView>(new UPasswordDisplay(URect(element.getSize()), UTextEdit::kPassword, value, name.wideText(), displayWidth));
}

OPtr<UView> BuiltInControlClasses::createStretchView(UIViewElement& element, IController* controller)
{
    if (!element.isKindOf(UIControlElement::kKind))
        return nullptr;
    auto& control = static_cast<UIControlElement&>(element);
    uint32 style = 0;
    control.getKeptStyle(kStretchViewStyle, style);
    // Each lookup needs a variable of its own: sharing one would drop the reference to the x value
    // as soon as the y value was found.
    OPtr<CmObject> xFound;
    OPtr<CmObject> yFound;
    UValue* x = resolveControlValue(control, controller, xFound, "xvalue");
    UValue* y = resolveControlValue(control, controller, yFound, "yvalue");
    OPtr<UStretchView> view = adoptRef(new UStretchView(URect(element.getSize()), x, y, style,
        percentFraction(control, "xminpercent"), percentFraction(control, "yminpercent")));
    // Its dependents, the view among them, update once more in the next idle pass.
    for (UValue* value : { x, y }) {
        if (value)
            value->deferUpdate(UValue::kChanged);
    }
    // The deferred change comes later, in the idle pass; this call updates the view before it is
    // handed to the caller.
    view->update();
    return view;
}

OPtr<UView> BuiltInControlClasses::createOffsetView(UIViewElement& element, IController* controller)
{
    if (!element.isKindOf(UIControlElement::kKind))
        return nullptr;
    auto& control = static_cast<UIControlElement&>(element);
    uint32 style = 0;
    control.getKeptStyle(kOffsetViewStyle, style);
    OPtr<CmObject> xFound;
    OPtr<CmObject> yFound;
    // The two lookups stand in the argument list, where C++ leaves their order open. Each writes
    // its own variable, xFound or yFound, so neither can overwrite the other's reference.
    OPtr<UOffsetView> view = adoptRef(new UOffsetView(URect(element.getSize()),
        resolveControlValue(control, controller, xFound, "xvalue"), resolveControlValue(control, controller, yFound, "yvalue"),
        style));
    view->update();
    return view;
}

OPtr<UView> BuiltInControlClasses::createComboBox(UIViewElement& element, IController* controller)
{
    if (!element.isKindOf(UIControlElement::kKind))
        return nullptr;
    auto& control = static_cast<UIControlElement&>(element);
    OPtr<CmObject> textFound;
    OPtr<CmObject> menuFound;
    // The text value is named by the element's "name" and not by "value", so the attribute is
    // passed explicitly; the menu value is a second, independent lookup. Either may be null, and
    // the box is still built.
    UValue* text = resolveControlValue(control, controller, textFound, "name");
    UValue* menu = resolveControlValue(control, controller, menuFound, "menu");
    uint32 textStyle = 0;
    control.getTextStyle(textStyle);
    URect frame(element.getSize());
    UIWizard* wizard = UIWizard::current();
    if (UScheme* scheme = wizard ? wizard->getDefaultScheme() : nullptr) {
        // Each dimension is filled in separately, and only when it is 0. With a width of 0, a
        // height of 24 and a scheme field width of 160, the frame becomes 160 wide and stays 24
        // high. Without a holder or a scheme the zero dimension remains.
        if (element.width == 0)
            frame.right = frame.left + scheme->getMetric(UScheme::kDataFieldWidth);
        if (element.height == 0)
            frame.bottom = frame.top + scheme->getMetric(UScheme::kDataFieldHeight);
    }
    OPtr<UComboBox> box = adoptRef(new UComboBox(frame, textStyle, text, menu, nullptr));
    int32 justification = 0;
    control.getKeptAlignment(justification);
    box->setJustification(justification);
    UFont font;
    // An element that yields no font leaves the box with the one it was constructed with.
    if (element.getFont(font))
        box->setFont(font);
    // A plain substring test, as the word may stand joined to others.
    if (std::strstr(control.getKeptText("style"), "noTargetUpdateOnSelect"))
        box->setComboFlags(box->getComboFlags() & ~UComboBox::kTargetUpdateOnSelect);
    return box;
}

OPtr<UView> BuiltInControlClasses::createVisibilitySwitch(UIViewElement& element, IController* controller)
{
    if (!element.isKindOf(UIControlElement::kKind))
        return nullptr;
    auto& control = static_cast<UIControlElement&>(element);
    OPtr<CmObject> found;
    // As in the combo box, the value goes by the "name" attribute; a null result is passed on and
    // the control is still made.
    UValue* value = resolveControlValue(control, controller, found, "name");
    uint32 style = 0;
    control.getKeptStyle(kVisibilitySwitchStyle, style);
    return adoptRef<UView>(new UVisibiltySwitchControl(URect(element.getSize()), value, style));
}

OPtr<UView> BuiltInControlClasses::createColorSetPopup(UIViewElement& element, IController* controller)
{
    // The controller is required here because the colour set is asked from it directly, not
    // through the skin holder as the value is.
    if (!element.isKindOf(UIControlElement::kKind) || !controller)
        return nullptr;
    auto& control = static_cast<UIControlElement&>(element);
    CmObject* set = controller->getObject(control.getKeptText("colorset"));
    // The type test must precede the cast to UColorSet in the constructor call, as any kind of
    // object may carry the name.
    if (!set || !set->isTypeOf("UColorSet", true))
        return nullptr;
    OPtr<CmObject> found;
    UValue* value = resolveControlValue(control, controller, found);
    uint32 style = 0;
    control.getKeptStyle(kColorSetPopupStyle, style);
    return adoptRef<UView>(new UColorSetPopup(static_cast<UColorSet*>(set), URect(element.getSize()), style, value));
}

} // namespace Quillmark
