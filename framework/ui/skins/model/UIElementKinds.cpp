#include "ui/skins/model/UIElementKinds.h"

#include "ui/skins/elements/UIAlignElement.h"
#include "ui/skins/elements/UIAlternativeElement.h"
#include "ui/skins/elements/UIAnimationElement.h"
#include "ui/skins/elements/UIBitmapCollectionElement.h"
#include "ui/skins/elements/UIBitmapDisplayElement.h"
#include "ui/skins/elements/UIBitmapElement.h"
#include "ui/skins/elements/UIBitmapFontElement.h"
#include "ui/skins/elements/UIBitmapRadioButtonElement.h"
#include "ui/skins/elements/UIBitmapScaleElement.h"
#include "ui/skins/elements/UIBitmapTextElement.h"
#include "ui/skins/elements/UIBitmapTextSwitchElement.h"
#include "ui/skins/elements/UIButtonElement.h"
#include "ui/skins/elements/UICheckBoxElement.h"
#include "ui/skins/elements/UIColElement.h"
#include "ui/skins/elements/UIColorElement.h"
#include "ui/skins/elements/UIColumnElement.h"
#include "ui/skins/elements/UIColumnsElement.h"
#include "ui/skins/elements/UICommentElement.h"
#include "ui/skins/elements/UIControlElement.h"
#include "ui/skins/elements/UIControllerElement.h"
#include "ui/skins/elements/UICursorElement.h"
#include "ui/skins/elements/UICustomItemElement.h"
#include "ui/skins/elements/UICustomSettingsElement.h"
#include "ui/skins/elements/UICustomViewElement.h"
#include "ui/skins/elements/UIDBitmapElement.h"
#include "ui/skins/elements/UIDecorElement.h"
#include "ui/skins/elements/UIDefineElement.h"
#include "ui/skins/elements/UIDefinitionsElement.h"
#include "ui/skins/elements/UIDependentContentViewElement.h"
#include "ui/skins/elements/UIDragPadElement.h"
#include "ui/skins/elements/UIEditElement.h"
#include "ui/skins/elements/UIExchangeableElement.h"
#include "ui/skins/elements/UIExpandableElement.h"
#include "ui/skins/elements/UIExtensibleElement.h"
#include "ui/skins/elements/UIFilmStripElement.h"
#include "ui/skins/elements/UIFontElement.h"
#include "ui/skins/elements/UIForElement.h"
#include "ui/skins/elements/UIFrameElement.h"
#include "ui/skins/elements/UIGraphicsElement.h"
#include "ui/skins/elements/UIHeaderElement.h"
#include "ui/skins/elements/UIHelpButtonElement.h"
#include "ui/skins/elements/UIHoverPadElement.h"
#include "ui/skins/elements/UIImageElement.h"
#include "ui/skins/elements/UIIncludeElement.h"
#include "ui/skins/elements/UIInfoElement.h"
#include "ui/skins/elements/UIItemElement.h"
#include "ui/skins/elements/UIKeyCommandMemoElement.h"
#include "ui/skins/elements/UIKnobElement.h"
#include "ui/skins/elements/UILabelElement.h"
#include "ui/skins/elements/UILinkElement.h"
#include "ui/skins/elements/UIListBoxElement.h"
#include "ui/skins/elements/UIMatrixElement.h"
#include "ui/skins/elements/UIMultiPaneElement.h"
#include "ui/skins/elements/UIMutableElement.h"
#include "ui/skins/elements/UIOptMenuElement.h"
#include "ui/skins/elements/UIOptToggleElement.h"
#include "ui/skins/elements/UIPathSelectorElement.h"
#include "ui/skins/elements/UIPopupOverlayGadgetElement.h"
#include "ui/skins/elements/UIPresetElement.h"
#include "ui/skins/elements/UIProgressBarElement.h"
#include "ui/skins/elements/UIPropertyCollectionElement.h"
#include "ui/skins/elements/UIPropertyElement.h"
#include "ui/skins/elements/UIRackElement.h"
#include "ui/skins/elements/UIRadioButtonElement.h"
#include "ui/skins/elements/UIRadioGroupElement.h"
#include "ui/skins/elements/UIRangeSliderElement.h"
#include "ui/skins/elements/UIRationalBoxElement.h"
#include "ui/skins/elements/UIRenderElement.h"
#include "ui/skins/elements/UIResElement.h"
#include "ui/skins/elements/UIResourcesElement.h"
#include "ui/skins/elements/UIRingKnobElement.h"
#include "ui/skins/elements/UIRowColElement.h"
#include "ui/skins/elements/UIRowElement.h"
#include "ui/skins/elements/UISchemeElement.h"
#include "ui/skins/elements/UIScriptElement.h"
#include "ui/skins/elements/UIScriptsElement.h"
#include "ui/skins/elements/UIScrollBarElement.h"
#include "ui/skins/elements/UIScrollDisplayElement.h"
#include "ui/skins/elements/UIScrollViewElement.h"
#include "ui/skins/elements/UISectionElement.h"
#include "ui/skins/elements/UISeparatedElement.h"
#include "ui/skins/elements/UISetElement.h"
#include "ui/skins/elements/UISizeElement.h"
#include "ui/skins/elements/UISizeHandleElement.h"
#include "ui/skins/elements/UISliderElement.h"
#include "ui/skins/elements/UISwitchElement.h"
#include "ui/skins/elements/UITagListElement.h"
#include "ui/skins/elements/UITemplateElement.h"
#include "ui/skins/elements/UITemplatesElement.h"
#include "ui/skins/elements/UITextEditorElement.h"
#include "ui/skins/elements/UITextElement.h"
#include "ui/skins/elements/UITextViewElement.h"
#include "ui/skins/elements/UITextureElement.h"
#include "ui/skins/elements/UITranslationsElement.h"
#include "ui/skins/elements/UIUpDownBoxElement.h"
#include "ui/skins/elements/UIValueBoxElement.h"
#include "ui/skins/elements/UIValueDefineElement.h"
#include "ui/skins/elements/UIVariantElement.h"
#include "ui/skins/elements/UIViewListElement.h"
#include "ui/skins/elements/UIWindowComposerElement.h"
#include "ui/skins/elements/UIWindowComposerViewElement.h"
#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIRootElement.h"
#include "ui/skins/model/UIViewElement.h"

#include <cstring>
#include <new>

namespace Quillmark {

namespace {

template<typename Element>
UIElement* make()
{
    return new (std::nothrow) Element;
}

struct Entry {
    const char8* tag;
    UIElementKinds::Factory factory;
};

const Entry kTable[UIElementKinds::kCount] = {
    { "unknown", make<UIElement> },
    { "comment", make<UICommentElement> },
    { "skin", make<UIRootElement> },
    { "header", make<UIHeaderElement> },
    { "info", make<UIInfoElement> },
    { "include", make<UIIncludeElement> },
    { "resources", make<UIResourcesElement> },
    { "res", make<UIResElement> },
    { "bitmap", make<UIBitmapElement> },
    { "filmstrip", make<UIFilmStripElement> },
    { "dbitmap", make<UIDBitmapElement> },
    { "bitmapcollection", make<UIBitmapCollectionElement> },
    { "propertycollection", make<UIPropertyCollectionElement> },
    { "section", make<UISectionElement> },
    { "cursor", make<UICursorElement> },
    { "animation", make<UIAnimationElement> },
    { "fontres", nullptr },
    { "bitmapfont", make<UIBitmapFontElement> },
    { "shape", nullptr },
    { "area", nullptr },
    { "preset", make<UIPresetElement> },
    { "scheme", make<UISchemeElement> },
    { "color", make<UIColorElement> },
    { "size", make<UISizeElement> },
    { "brush", nullptr },
    { "pen", nullptr },
    { "translations", make<UITranslationsElement> },
    { "scripts", make<UIScriptsElement> },
    { "script", make<UIScriptElement> },
    { "definitions", make<UIDefinitionsElement> },
    { "define", make<UIDefineElement> },
    { "customsettings", make<UICustomSettingsElement> },
    { "customitem", make<UICustomItemElement> },
    { "templates", make<UITemplatesElement> },
    { "frame", make<UIFrameElement> },
    { "row", make<UIRowElement> },
    { "col", make<UIColElement> },
    { "font", make<UIFontElement> },
    { "variant", make<UIVariantElement> },
    { "controller", make<UIControllerElement> },
    { "separated", make<UISeparatedElement> },
    { "property", make<UIPropertyElement> },
    { "for", make<UIForElement> },
    { "set", make<UISetElement> },
    { "mutable", make<UIMutableElement> },
    { "view", make<UIViewElement> },
    { "template", make<UITemplateElement> },
    { "control", make<UIControlElement> },
    { "align", make<UIAlignElement> },
    { "alternative", make<UIAlternativeElement> },
    { "button", make<UIButtonElement> },
    { "helpbutton", make<UIHelpButtonElement> },
    { "switch", make<UISwitchElement> },
    { "checkbox", make<UICheckBoxElement> },
    { "radiobutton", make<UIRadioButtonElement> },
    { "radiogroup", make<UIRadioGroupElement> },
    { "scrollbar", make<UIScrollBarElement> },
    { "slider", make<UISliderElement> },
    { "rangeslider", make<UIRangeSliderElement> },
    { "knob", make<UIKnobElement> },
    { "ringknob", make<UIRingKnobElement> },
    { "text", make<UITextElement> },
    { "edit", make<UIEditElement> },
    { "valuebox", make<UIValueBoxElement> },
    { "rationalbox", make<UIRationalBoxElement> },
    { "updownbox", make<UIUpDownBoxElement> },
    { "optmenu", make<UIOptMenuElement> },
    { "opttoggle", make<UIOptToggleElement> },
    { "bitmaptext", make<UIBitmapTextElement> },
    { "image", make<UIImageElement> },
    { "label", make<UILabelElement> },
    { "textview", make<UITextViewElement> },
    { "expandable", make<UIExpandableElement> },
    { "rowcol", make<UIRowColElement> },
    { "rack", make<UIRackElement> },
    { "bitmapscale", make<UIBitmapScaleElement> },
    { "bitmapdisplay", make<UIBitmapDisplayElement> },
    { "decor", make<UIDecorElement> },
    { "multipane", make<UIMultiPaneElement> },
    { "listbox", make<UIListBoxElement> },
    { "progressbar", make<UIProgressBarElement> },
    { "bitmapradiobutton", make<UIBitmapRadioButtonElement> },
    { "graphics", make<UIGraphicsElement> },
    { "a", make<UILinkElement> },
    { "customview", make<UICustomViewElement> },
    { "scrolldisplay", make<UIScrollDisplayElement> },
    { "texteditor", make<UITextEditorElement> },
    { "pathselector", make<UIPathSelectorElement> },
    { "scrollview", make<UIScrollViewElement> },
    { "matrix", make<UIMatrixElement> },
    { "columns", make<UIColumnsElement> },
    { "column", make<UIColumnElement> },
    { "extensible", make<UIExtensibleElement> },
    { "sizehandle", make<UISizeHandleElement> },
    { "hoverpad", make<UIHoverPadElement> },
    { "dependentcontentview", make<UIDependentContentViewElement> },
    { "popupoverlaygadget", make<UIPopupOverlayGadgetElement> },
    { "keycommandmemo", make<UIKeyCommandMemoElement> },
    { "texture", make<UITextureElement> },
    { "render", make<UIRenderElement> },
    { "dragpad", make<UIDragPadElement> },
    { "bitmaptextswitch", make<UIBitmapTextSwitchElement> },
    { "windowcomposer", make<UIWindowComposerElement> },
    { "windowcomposerview", make<UIWindowComposerViewElement> },
    { "exchangeable", make<UIExchangeableElement> },
    { "taglist", make<UITagListElement> },
    { "item", make<UIItemElement> },
    { "valuedefine", make<UIValueDefineElement> },
    { "viewlist", make<UIViewListElement> },
};

} // namespace

int32 UIElementKinds::kindOfTag(const char8* tag)
{
    if (!tag)
        return -1;
    for (int32 kind = 0; kind < kCount; ++kind) {
        if (std::strcmp(kTable[kind].tag, tag) == 0)
            return kind;
    }
    return -1;
}

const char8* UIElementKinds::tagOf(int32 kind) { return kind >= 0 && kind < kCount ? kTable[kind].tag : nullptr; }

UIElementKinds::Factory UIElementKinds::factoryOf(int32 kind)
{
    return kind >= 0 && kind < kCount ? kTable[kind].factory : nullptr;
}

} // namespace Quillmark
