/*
 * Turns skin elements of the text kinds into views, from plain text displays and edit fields to
 * labels, links and path selectors. One builder, buildTextControl, serves several kinds: it
 * settles the title and display width, has the control made by kind, and then puts the shared text
 * attributes on the result if it is a UTextDisplay. The other builders each make one sort of
 * control. Titles go through the context's substitution or the wizard's widening first, and for
 * labels and links the text of a value object can replace what the skin wrote.
 */
#include "ui/skins/builders/TextViewBuilders.h"

#include "base/objects/text/TranslatableText.h"
#include "base/objects/text/TranslationTable.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/labels/UTextView.h"
#include "ui/controls/bitmaptext/UBitmapRotateTextDisplay.h"
#include "ui/controls/bitmaptext/UBitmapTextDisplay.h"
#include "ui/controls/bitmaptext/UBitmapTextSwitch.h"
#include "ui/controls/bitmaptext/UOptionToggle.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/controls/help/ULinkView.h"
#include "ui/controls/optionmenu/UOptionMenu.h"
#include "ui/controls/paths/UPathSelectorView.h"
#include "ui/controls/text/UTextDisplay.h"
#include "ui/controls/texteditor/UTextEditorView.h"
#include "ui/controls/valueboxes/URationalValueBox.h"
#include "ui/controls/valueboxes/UUpDownBox.h"
#include "ui/controls/valueboxes/UValueBox.h"
#include "ui/graphics/text/UBitmapFont.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/texts/UIBitmapTextElement.h"
#include "ui/skins/elements/texts/UIBitmapTextSwitchElement.h"
#include "ui/skins/elements/texts/UIEditElement.h"
#include "ui/skins/elements/texts/UILabelElement.h"
#include "ui/skins/elements/texts/UILinkElement.h"
#include "ui/skins/elements/texts/UIOptMenuElement.h"
#include "ui/skins/elements/texts/UIOptToggleElement.h"
#include "ui/skins/elements/texts/UIPathSelectorElement.h"
#include "ui/skins/elements/texts/UITextEditorElement.h"
#include "ui/skins/elements/texts/UITextElement.h"
#include "ui/skins/elements/texts/UITextViewElement.h"
#include "ui/skins/elements/texts/UIUpDownBoxElement.h"
#include "ui/skins/elements/texts/UIValueBoxElement.h"
#include "ui/skins/elements/resources/UPropertyCollection.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/holder/ViewBuildContext.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/views/controller/IController.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

namespace {

// A value object's text written over text; other objects leave it as it is.
void writeValueText(CmObject* object, String& text)
{
    // The text passed in serves as the default, so callers fill it before the call. A null object
    // is allowed and changes nothing.
    if (object && object->isTypeOf("UValue", true))
        static_cast<UValue*>(object)->toText(text);
}

// Any turn bit in the style selects the rotating class. Both classes take the same arguments, so
// the choice affects nothing else.
OPtr<UView> makeBitmapTextDisplay(UITextElement& element, UValue* value, const URect& rect, UBitmapFont* font,
    const String& title, int32 displayWidth)
{
    if (element.style & UBitmapRotateTextDisplay::kTurnMask)
        return adoptRef<UView>(new UBitmapRotateTextDisplay(rect, element.style, value, font, title.wideText(), displayWidth));
    return adoptRef<UView>(new UBitmapTextDisplay(rect, element.style, value, font, title.wideText(), displayWidth));
}

// The bitmap text display of the element's (substituted) bitmap font; null without one.
OPtr<UView> makeBitmapFontText(UITextElement& element, ViewBuildContext& context, const URect& rect,
    const String& title, int32 displayWidth)
{
    // The cast holds only for a bitmap text element; makeTextDisplayOfKind checks the kind before
    // it calls this.
    const FString fontName(context.substitute(static_cast<UIBitmapTextElement&>(element).bitmapFont.narrowText(), false));
    UIDescription* description = context.description();
    UBitmapFont* font = description && !fontName.isEmpty() ? description->getBitmapFont(fontName.narrowText()) : nullptr;
    // Null is the signal for the caller to fall back on a plain text display; it covers an empty
    // name, an unknown font and a missing description.
    return font ? makeBitmapTextDisplay(element, context.value(), rect, font, title, displayWidth) : OPtr<UView>();
}

// The text display of the text kinds by kind, with title and display width; a bitmap
// text without its font is a plain text display.
OPtr<UView> makeTextDisplayOfKind(UITextElement& element, ViewBuildContext& context, const String& title,
    int32 displayWidth)
{
    UValue* value = context.value();
    // The scheme's data field width and height are handed over as the default size, the same for
    // all kinds made here.
    const URect rect(context.defaultSizedRect(element, UScheme::kDataFieldWidth, UScheme::kDataFieldHeight));
    const int32 kind = element.getKind();
    // The kinds are tested one after another, and whatever matches none of them ends at the plain
    // text display on the last line. The result is therefore a view for every kind that gets here.
    if (kind == UIEditElement::kKind)
        return adoptRef<UView>(new UTextEdit(rect, element.style, value, title.wideText(), displayWidth));
    if (kind == UIValueBoxElement::kKind)
        return adoptRef<UView>(new UValueBox(rect, element.style, value, title.wideText(), displayWidth));
    if (kind == UIOptMenuElement::kKind) {
        // The menu stays in a pointer of its own type because the popup rectangle can be set only
        // on UOptionMenu. Moving it into the result passes the reference on without counting it
        // twice.
        OPtr<UOptionMenu> menu = adoptRef(new UOptionMenu(rect, element.style, value, title.wideText(), displayWidth));
        menu->setPopupRect(URect(static_cast<UIOptMenuElement&>(element).popupSize));
        return OPtr<UView>(std::move(menu));
    }
    if (kind == UIOptToggleElement::kKind)
        return adoptRef<UView>(new UOptionToggle(rect, element.style, value, title.wideText(), displayWidth));
    // The one kind that can match and still go on to the plain display.
    if (kind == UIBitmapTextElement::kKind) {
        if (OPtr<UView> bitmapText = makeBitmapFontText(element, context, rect, title, displayWidth))
            return bitmapText;
    }
    return adoptRef<UView>(new UTextDisplay(rect, element.style, value, title.wideText(), displayWidth));
}

} // namespace

OPtr<UView> TextViewBuilders::buildTextControl(UIViewElement& viewElement, ViewBuildContext& context)
{
    auto& element = static_cast<UITextElement&>(viewElement);
    int32 displayWidth = element.displayWidth;
    // Here -1 is kept for the plain text kind alone: an edit element with -1 is built with 0, one
    // with 40 keeps 40, and a text element with -1 passes -1 on.
    if (displayWidth == -1 && element.getKind() != UITextElement::kKind)
        displayWidth = 0;
    // The controls are given a pointer into this string, so it has to live until the control has
    // been constructed.
    const String title(context.substitutedText(element.title, element.translateTitle));
    OPtr<UView> view = makeTextDisplayOfKind(element, context, title, displayWidth);
    // Controls that do not derive from UTextDisplay are returned as built, without title colour,
    // justification, offset or units. The test also guards the cast below.
    if (!view || !view->isTypeOf("UTextDisplay", true))
        return view;
    auto& display = static_cast<UTextDisplay&>(*view);
    UColor titleColor;
    // An empty or unresolvable colour leaves the control's own title colour alone. Justification
    // and offset, by contrast, are applied whatever they hold.
    if (!element.titleColor.isEmpty() && context.resolveColor(element.titleColor.narrowText(), titleColor))
        display.setTitleColor(titleColor);
    display.setJustification(element.just);
    display.setTextOffset(element.offset);
    if (!element.units.isEmpty()) {
        String units(context.substitutedText(element.units, true));
        // Substitution comes first, so the table is searched for the finished text and not for the
        // text with its variables. When the table has no entry, the substituted text itself is
        // shown.
        const char16* translated = TranslationTable::translateText(units.wideText());
        display.setUnits(translated ? translated : units.wideText());
    }
    return view;
}

OPtr<UView> TextViewBuilders::buildRationalBox(UIViewElement& viewElement, ViewBuildContext& context)
{
    auto& element = static_cast<UITextElement&>(viewElement);
    UValue* value = context.value();
    // The default size is that of a button here, not that of a data field as for the other text
    // controls.
    const URect rect(context.defaultSizedRect(element, UScheme::kButtonWidth, UScheme::kButtonHeight));
    OPtr<URationalValueBox> box = adoptRef(new URationalValueBox(rect, element.style,
        UIWizard::wideViewText(element.title).wideText(), value));
    box->setJustification(element.just);
    return OPtr<UView>(std::move(box));
}

OPtr<UView> TextViewBuilders::buildUpDownBox(UIViewElement& viewElement, ViewBuildContext& context)
{
    auto& element = static_cast<UIUpDownBoxElement&>(viewElement);
    UValue* value = context.value();
    // The button height serves as both default width and default height, which makes the box
    // square unless the element says otherwise.
    const URect rect(context.defaultSizedRect(element, UScheme::kButtonHeight, UScheme::kButtonHeight));
    return adoptRef<UView>(new UUpDownBox(rect, element.style, value, UIWizard::wideViewText(element.title).wideText()));
}

OPtr<UView> TextViewBuilders::buildBitmapTextSwitch(UIViewElement& viewElement, ViewBuildContext& context)
{
    auto& element = static_cast<UIBitmapTextSwitchElement&>(viewElement);
    UValue* value = context.value();
    const String title(context.substitutedText(element.title, false));
    // The typed pointer is kept until the end because the offset, extra width, alignment and fonts
    // are set after construction through UBitmapTextSwitch.
    OPtr<UBitmapTextSwitch> view = adoptRef(new UBitmapTextSwitch(URect(element.getSize()),
        context.findSkinBitmap(element.bitmap, true), title.wideText(), int32(element.style), value));
    view->setTextOffset(element.offset);
    view->setExtraWidth(element.margin);
    view->setAlignment(element.just);
    UIDescription* description = context.description();
    // The element does not name its fonts directly but a property collection that maps each
    // property to a font name. Without that collection the switch keeps the fonts it has.
    UPropertyCollection* names = description ? description->getPropertyCollection(element.fontNames.narrowText()) : nullptr;
    if (names) {
        // The callback turns a property name into a font, or null when the collection does not
        // list it. It captures plain pointers, so it may be used only while the description and
        // the collection exist.
        view->readFonts([description, names](const char8* property) {
            const char8* fontName = names->getPropertyValue(property, 0);
            return fontName ? description->getBitmapFont(fontName) : nullptr;
        });
    }
    return OPtr<UView>(std::move(view));
}

OPtr<UView> TextViewBuilders::buildLabel(UIViewElement& element, ViewBuildContext& context)
{
    auto& label = static_cast<UILabelElement&>(element);
    UValue* value = context.value();
    String title(context.substitutedText(label.title, label.translateTitle));
    // The value's text replaces the title, so the skin's title shows only when no value is bound.
    // This has to happen before the label is constructed, since the text is passed in there.
    writeValueText(value, title);
    return adoptRef(new ULabel(context.defaultSizedRect(label, UScheme::kDataFieldWidth, UScheme::kDataFieldHeight),
        UIWizard::wideViewText(title).wideText(), label.just, int32(label.style)));
}

OPtr<UView> TextViewBuilders::buildTextView(UIViewElement& element, ViewBuildContext& context)
{
    auto& text = static_cast<UITextViewElement&>(element);
    OPtr<UTextView> view = adoptRef(new UTextView(text.getSize(), UIWizard::wideViewText(text.title).wideText(),
        text.style, context.value(), text.maxWidth));
    UFont font;
    // The view keeps its own font unless the element supplies one.
    if (text.getFont(font))
        view->setFont(font);
    return view;
}

OPtr<UView> TextViewBuilders::buildLink(UIViewElement& element, ViewBuildContext& context)
{
    auto& link = static_cast<UILinkElement&>(element);
    // The skin's address is the default; a controller value with the element's name can replace it
    // below. An element without a name is not looked up.
    String address(link.href);
    IController* controller = context.controller();
    if (controller && !link.getName().isEmpty()) {
        const String name(context.substitute(link.getName().narrowText(), false));
        writeValueText(controller->getObject(name.narrowText()), address);
    }
    // Widened only after the controller had its chance, so the link target and a "%url" title both
    // use the final address.
    const String wideAddress(UIWizard::wideViewText(address));
    if (!link.title.isEmpty()) {
        // Only a title that is exactly "%url" is replaced by the address; "Visit %url" is shown as
        // written.
        const String title(link.title.compare(ConstString("%url")) == 0 ? wideAddress : UIWizard::wideViewText(link.title));
        // If no text link can be made, control falls through to the link built from the address
        // alone, the same as for an empty title.
        if (OPtr<ULinkView> view = ULinkView::createTextLink(link.getSize(), title.wideText(), wideAddress.wideText()))
            return view;
    }
    return adoptRef<UView>(new ULinkView(link.getSize(), wideAddress.wideText()));
}

OPtr<UView> TextViewBuilders::buildTextEditor(UIViewElement& element, ViewBuildContext& context)
{
    auto& editor = static_cast<UITextEditorElement&>(element);
    OPtr<UTextEditorView> view = adoptRef(new UTextEditorView(editor.getSize(), context.value(), editor.style));
    UColor background;
    // The colour is parsed directly from its text, not resolved through the context as the title
    // colour in buildTextControl is. If it is empty or does not parse, no background is set.
    if (!editor.bgColor.isEmpty() && SkinSyntax::parseColor(editor.bgColor.narrowText(), background))
        view->setBackgroundColor(background);
    UFont font;
    if (editor.getFont(font))
        view->setFont(font);
    return view;
}

namespace {

// The path selector's button.
TranslatableText pathSelectorBrowseText { u"Browse..." };

} // namespace

OPtr<UView> TextViewBuilders::buildPathSelector(UIViewElement& element, ViewBuildContext& context)
{
    auto& selector = static_cast<UIPathSelectorElement&>(element);
    UValue* value = context.value();
    // Only a string value can be edited by the selector. With another type of value, or none, the
    // view is still built, but with a null text value.
    auto* text = value && value->isTypeOf("UStringValue", true) ? static_cast<UStringValue*>(value) : nullptr;
    // The button text is fetched at each build and not kept in a copy here.
    return adoptRef<UView>(new UPathSelectorView(selector.getSize(), int32(selector.style), nullptr,
        UIWizard::wideViewText(selector.title).wideText(), pathSelectorBrowseText.get(), text));
}

} // namespace Quillmark
