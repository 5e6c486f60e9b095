#include "ui/skins/model/UIElementKinds.h"

#include "base/core/runtime/Assert.h"
#include "ui/skins/builders/ContainerViewBuilders.h"
#include "ui/skins/builders/ControlViewBuilders.h"
#include "ui/skins/builders/DisplayViewBuilders.h"
#include "ui/skins/builders/ImageViewBuilders.h"
#include "ui/skins/builders/TextViewBuilders.h"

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

#include <array>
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
    UIElementKinds::Builder builder;
};

const Entry kTable[UIElementKinds::kCount] = {
    { "unknown", make<UIElement>, nullptr },
    { "comment", make<UICommentElement>, nullptr },
    { "skin", make<UIRootElement>, nullptr },
    { "header", make<UIHeaderElement>, nullptr },
    { "info", make<UIInfoElement>, nullptr },
    { "include", make<UIIncludeElement>, nullptr },
    { "resources", make<UIResourcesElement>, nullptr },
    { "res", make<UIResElement>, nullptr },
    { "bitmap", make<UIBitmapElement>, nullptr },
    { "filmstrip", make<UIFilmStripElement>, nullptr },
    { "dbitmap", make<UIDBitmapElement>, nullptr },
    { "bitmapcollection", make<UIBitmapCollectionElement>, nullptr },
    { "propertycollection", make<UIPropertyCollectionElement>, nullptr },
    { "section", make<UISectionElement>, nullptr },
    { "cursor", make<UICursorElement>, nullptr },
    { "animation", make<UIAnimationElement>, nullptr },
    { "fontres", nullptr, nullptr },
    { "bitmapfont", make<UIBitmapFontElement>, nullptr },
    { "shape", nullptr, nullptr },
    { "area", nullptr, nullptr },
    { "preset", make<UIPresetElement>, nullptr },
    { "scheme", make<UISchemeElement>, nullptr },
    { "color", make<UIColorElement>, nullptr },
    { "size", make<UISizeElement>, nullptr },
    { "brush", nullptr, nullptr },
    { "pen", nullptr, nullptr },
    { "translations", make<UITranslationsElement>, nullptr },
    { "scripts", make<UIScriptsElement>, nullptr },
    { "script", make<UIScriptElement>, nullptr },
    { "definitions", make<UIDefinitionsElement>, nullptr },
    { "define", make<UIDefineElement>, nullptr },
    { "customsettings", make<UICustomSettingsElement>, nullptr },
    { "customitem", make<UICustomItemElement>, nullptr },
    { "templates", make<UITemplatesElement>, nullptr },
    { "frame", make<UIFrameElement>, ContainerViewBuilders::buildLayoutContainer },
    { "row", make<UIRowElement>, ContainerViewBuilders::buildLayoutContainer },
    { "col", make<UIColElement>, ContainerViewBuilders::buildLayoutContainer },
    { "font", make<UIFontElement>, nullptr },
    { "variant", make<UIVariantElement>, nullptr },
    { "controller", make<UIControllerElement>, nullptr },
    { "separated", make<UISeparatedElement>, ContainerViewBuilders::buildSeparated },
    { "property", make<UIPropertyElement>, nullptr },
    { "for", make<UIForElement>, ContainerViewBuilders::buildForLoop },
    { "set", make<UISetElement>, nullptr },
    { "mutable", make<UIMutableElement>, ContainerViewBuilders::buildMutable },
    { "view", make<UIViewElement>, ContainerViewBuilders::buildTemplateOrClassView },
    { "template", make<UITemplateElement>, nullptr },
    { "control", make<UIControlElement>, ControlViewBuilders::buildControl },
    { "align", make<UIAlignElement>, ContainerViewBuilders::buildAlign },
    { "alternative", make<UIAlternativeElement>, ContainerViewBuilders::buildAlternative },
    { "button", make<UIButtonElement>, ControlViewBuilders::buildButton },
    { "helpbutton", make<UIHelpButtonElement>, ControlViewBuilders::buildHelpButton },
    { "switch", make<UISwitchElement>, ControlViewBuilders::buildSwitch },
    { "checkbox", make<UICheckBoxElement>, ControlViewBuilders::buildCheckBox },
    { "radiobutton", make<UIRadioButtonElement>, ControlViewBuilders::buildRadioButton },
    { "radiogroup", make<UIRadioGroupElement>, ControlViewBuilders::buildRadioGroup },
    { "scrollbar", make<UIScrollBarElement>, ControlViewBuilders::buildScrollBar },
    { "slider", make<UISliderElement>, ControlViewBuilders::buildSlider },
    { "rangeslider", make<UIRangeSliderElement>, ControlViewBuilders::buildRangeSlider },
    { "knob", make<UIKnobElement>, ControlViewBuilders::buildKnob },
    { "ringknob", make<UIRingKnobElement>, ControlViewBuilders::buildRingKnob },
    { "text", make<UITextElement>, TextViewBuilders::buildTextControl },
    { "edit", make<UIEditElement>, TextViewBuilders::buildTextControl },
    { "valuebox", make<UIValueBoxElement>, TextViewBuilders::buildTextControl },
    { "rationalbox", make<UIRationalBoxElement>, TextViewBuilders::buildRationalBox },
    { "updownbox", make<UIUpDownBoxElement>, TextViewBuilders::buildUpDownBox },
    { "optmenu", make<UIOptMenuElement>, TextViewBuilders::buildTextControl },
    { "opttoggle", make<UIOptToggleElement>, TextViewBuilders::buildTextControl },
    { "bitmaptext", make<UIBitmapTextElement>, TextViewBuilders::buildTextControl },
    { "image", make<UIImageElement>, ImageViewBuilders::buildImage },
    { "label", make<UILabelElement>, TextViewBuilders::buildLabel },
    { "textview", make<UITextViewElement>, TextViewBuilders::buildTextView },
    { "expandable", make<UIExpandableElement>, ContainerViewBuilders::buildExpandable },
    { "rowcol", make<UIRowColElement>, ContainerViewBuilders::buildRowColumn },
    { "rack", make<UIRackElement>, ContainerViewBuilders::buildRack },
    { "bitmapscale", make<UIBitmapScaleElement>, DisplayViewBuilders::buildBitmapScale },
    { "bitmapdisplay", make<UIBitmapDisplayElement>, DisplayViewBuilders::buildBitmapDisplay },
    { "decor", make<UIDecorElement>, ContainerViewBuilders::buildDecor },
    { "multipane", make<UIMultiPaneElement>, ContainerViewBuilders::buildMultiPane },
    { "listbox", make<UIListBoxElement>, DisplayViewBuilders::buildListBox },
    { "progressbar", make<UIProgressBarElement>, DisplayViewBuilders::buildProgressBar },
    { "bitmapradiobutton", make<UIBitmapRadioButtonElement>, ControlViewBuilders::buildRadioButton },
    { "graphics", make<UIGraphicsElement>, ImageViewBuilders::buildGraphics },
    { "a", make<UILinkElement>, TextViewBuilders::buildLink },
    { "customview", make<UICustomViewElement>, ContainerViewBuilders::buildCustomView },
    { "scrolldisplay", make<UIScrollDisplayElement>, DisplayViewBuilders::buildScrollDisplay },
    { "texteditor", make<UITextEditorElement>, TextViewBuilders::buildTextEditor },
    { "pathselector", make<UIPathSelectorElement>, TextViewBuilders::buildPathSelector },
    { "scrollview", make<UIScrollViewElement>, ContainerViewBuilders::buildScrollView },
    { "matrix", make<UIMatrixElement>, DisplayViewBuilders::buildMatrix },
    { "columns", make<UIColumnsElement>, nullptr },
    { "column", make<UIColumnElement>, nullptr },
    { "extensible", make<UIExtensibleElement>, ContainerViewBuilders::buildExtensible },
    { "sizehandle", make<UISizeHandleElement>, ControlViewBuilders::buildSizeHandle },
    { "hoverpad", make<UIHoverPadElement>, ControlViewBuilders::buildHoverPad },
    { "dependentcontentview", make<UIDependentContentViewElement>, ContainerViewBuilders::buildDependentContentView },
    { "popupoverlaygadget", make<UIPopupOverlayGadgetElement>, ControlViewBuilders::buildPopupOverlayGadget },
    { "keycommandmemo", make<UIKeyCommandMemoElement>, ControlViewBuilders::buildKeyCommandMemo },
    { "texture", make<UITextureElement>, ImageViewBuilders::buildTexture },
    { "render", make<UIRenderElement>, ImageViewBuilders::buildRender },
    { "dragpad", make<UIDragPadElement>, ControlViewBuilders::buildDragPad },
    { "bitmaptextswitch", make<UIBitmapTextSwitchElement>, TextViewBuilders::buildBitmapTextSwitch },
    { "windowcomposer", make<UIWindowComposerElement>, nullptr },
    { "windowcomposerview", make<UIWindowComposerViewElement>, ContainerViewBuilders::buildWindowComposerView },
    { "exchangeable", make<UIExchangeableElement>, ContainerViewBuilders::buildExchangeable },
    { "taglist", make<UITagListElement>, nullptr },
    { "item", make<UIItemElement>, nullptr },
    { "valuedefine", make<UIValueDefineElement>, nullptr },
    { "viewlist", make<UIViewListElement>, ContainerViewBuilders::buildViewList },
};

} // namespace

namespace {

// The kind of each tag, found by hashing into an open table: the reader asks for the kind of
// every tag it reads, so that a lookup reads the tag once, for its hash, its length and its
// first eight bytes as one number, and mostly compares one row by those (a longer tag's further
// bytes one by one), without a call. Of equal tags the first row's kind is kept.
class KindsByTag {
public:
    KindsByTag()
    {
        m_slots.fill(kEmpty);
        for (int32 kind = 0; kind < UIElementKinds::kCount; ++kind) {
            const Key key = keyOf(kTable[kind].tag);
            QM_ASSERT(key.length <= kLongestTag, "a tag's length fits its row");
            size_t slot = findSlot(kTable[kind].tag, key);
            if (m_slots[slot] == kEmpty) {
                m_slots[slot] = int16(kind);
                m_lengths[slot] = uint8(key.length);
                m_heads[slot] = key.head;
            }
        }
    }

    int32 find(const char8* tag) const
    {
        const Key key = keyOf(tag);
        return key.length > kLongestTag ? -1 : m_slots[findSlot(tag, key)];
    }

private:
    // A power of two, over four times the rows, so that probes stay short.
    static constexpr size_t kSlotCount = 512;
    static constexpr int16 kEmpty = -1;
    static constexpr size_t kLongestTag = 255;
    static constexpr size_t kHeadBytes = sizeof(uint64);
    static_assert(UIElementKinds::kCount * 4 < int32(kSlotCount), "room for every tag");

    struct Key {
        uint32 hash = 5381;
        size_t length = 0;
        // The first kHeadBytes bytes, the first one lowest, 0 behind the end.
        uint64 head = 0;
    };

    // Bernstein's hash over the tag's bytes (shifts and adds: a short chain per byte), with the
    // length and the head.
    static Key keyOf(const char8* tag)
    {
        // Kept in locals, so that the head is not stored and loaded again at every byte.
        Key key;
        uint32 hash = key.hash;
        size_t length = 0;
        uint64 head = 0;
        for (const char8* at = tag; *at; ++at, ++length) {
            hash = (hash << 5) + hash + uint8(*at);
            if (length < kHeadBytes)
                head |= uint64(uint8(*at)) << (8 * length);
        }
        key.hash = hash;
        key.length = length;
        key.head = head;
        return key;
    }

    static bool sameBytes(const char8* a, const char8* b, size_t length)
    {
        for (size_t index = 0; index < length; ++index) {
            if (a[index] != b[index])
                return false;
        }
        return true;
    }

    bool matches(size_t slot, const char8* tag, const Key& key) const
    {
        return m_lengths[slot] == key.length && m_heads[slot] == key.head
            && (key.length <= kHeadBytes
                || sameBytes(kTable[m_slots[slot]].tag + kHeadBytes, tag + kHeadBytes, key.length - kHeadBytes));
    }

    // The slot of the tag's row, or the empty slot where it would go.
    size_t findSlot(const char8* tag, const Key& key) const
    {
        size_t slot = key.hash & (kSlotCount - 1);
        while (m_slots[slot] != kEmpty && !matches(slot, tag, key))
            slot = (slot + 1) & (kSlotCount - 1);
        return slot;
    }

    std::array<int16, kSlotCount> m_slots;
    std::array<uint8, kSlotCount> m_lengths {};
    std::array<uint64, kSlotCount> m_heads {};
};

} // namespace

int32 UIElementKinds::kindOfTag(const char8* tag)
{
    if (!tag)
        return -1;
    static const KindsByTag kindsByTag;
    return kindsByTag.find(tag);
}

const char8* UIElementKinds::tagOf(int32 kind) { return kind >= 0 && kind < kCount ? kTable[kind].tag : nullptr; }

UIElementKinds::Factory UIElementKinds::factoryOf(int32 kind)
{
    return kind >= 0 && kind < kCount ? kTable[kind].factory : nullptr;
}

UIElementKinds::Builder UIElementKinds::builderOf(int32 kind)
{
    return kind >= 0 && kind < kCount ? kTable[kind].builder : Builder(nullptr);
}

} // namespace Quillmark
