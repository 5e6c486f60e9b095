#include "ui/skins/model/UIElementKinds.h"

#include "base/core/runtime/Assert.h"
#include "ui/skins/builders/ContainerViewBuilders.h"
#include "ui/skins/builders/ControlViewBuilders.h"
#include "ui/skins/builders/DisplayViewBuilders.h"
#include "ui/skins/builders/ImageViewBuilders.h"
#include "ui/skins/builders/TextViewBuilders.h"

#include "ui/skins/elements/layout/UIAlignElement.h"
#include "ui/skins/elements/structure/UIAlternativeElement.h"
#include "ui/skins/elements/resources/UIAnimationElement.h"
#include "ui/skins/elements/resources/UIBitmapCollectionElement.h"
#include "ui/skins/elements/images/UIBitmapDisplayElement.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/elements/styles/UIBitmapFontElement.h"
#include "ui/skins/elements/controls/buttons/UIBitmapRadioButtonElement.h"
#include "ui/skins/elements/images/UIBitmapScaleElement.h"
#include "ui/skins/elements/texts/UIBitmapTextElement.h"
#include "ui/skins/elements/texts/UIBitmapTextSwitchElement.h"
#include "ui/skins/elements/controls/buttons/UIButtonElement.h"
#include "ui/skins/elements/controls/buttons/UICheckBoxElement.h"
#include "ui/skins/elements/layout/UIColElement.h"
#include "ui/skins/elements/styles/UIColorElement.h"
#include "ui/skins/elements/lists/UIColumnElement.h"
#include "ui/skins/elements/lists/UIColumnsElement.h"
#include "ui/skins/elements/document/UICommentElement.h"
#include "ui/skins/elements/controls/generic/UIControlElement.h"
#include "ui/skins/elements/structure/UIControllerElement.h"
#include "ui/skins/elements/resources/UICursorElement.h"
#include "ui/skins/elements/document/UICustomItemElement.h"
#include "ui/skins/elements/document/UICustomSettingsElement.h"
#include "ui/skins/elements/layout/UICustomViewElement.h"
#include "ui/skins/elements/resources/UIDBitmapElement.h"
#include "ui/skins/elements/layout/UIDecorElement.h"
#include "ui/skins/elements/document/UIDefineElement.h"
#include "ui/skins/elements/document/UIDefinitionsElement.h"
#include "ui/skins/elements/layout/UIDependentContentViewElement.h"
#include "ui/skins/elements/controls/pads/UIDragPadElement.h"
#include "ui/skins/elements/texts/UIEditElement.h"
#include "ui/skins/elements/structure/UIExchangeableElement.h"
#include "ui/skins/elements/layout/UIExpandableElement.h"
#include "ui/skins/elements/layout/UIExtensibleElement.h"
#include "ui/skins/elements/resources/UIFilmStripElement.h"
#include "ui/skins/elements/styles/UIFontElement.h"
#include "ui/skins/elements/structure/UIForElement.h"
#include "ui/skins/elements/layout/UIFrameElement.h"
#include "ui/skins/elements/images/UIGraphicsElement.h"
#include "ui/skins/elements/document/UIHeaderElement.h"
#include "ui/skins/elements/controls/buttons/UIHelpButtonElement.h"
#include "ui/skins/elements/controls/pads/UIHoverPadElement.h"
#include "ui/skins/elements/images/UIImageElement.h"
#include "ui/skins/elements/document/UIIncludeElement.h"
#include "ui/skins/elements/document/UIInfoElement.h"
#include "ui/skins/elements/lists/UIItemElement.h"
#include "ui/skins/elements/controls/generic/UIKeyCommandMemoElement.h"
#include "ui/skins/elements/controls/values/UIKnobElement.h"
#include "ui/skins/elements/texts/UILabelElement.h"
#include "ui/skins/elements/texts/UILinkElement.h"
#include "ui/skins/elements/lists/UIListBoxElement.h"
#include "ui/skins/elements/lists/UIMatrixElement.h"
#include "ui/skins/elements/layout/UIMultiPaneElement.h"
#include "ui/skins/elements/structure/UIMutableElement.h"
#include "ui/skins/elements/texts/UIOptMenuElement.h"
#include "ui/skins/elements/texts/UIOptToggleElement.h"
#include "ui/skins/elements/texts/UIPathSelectorElement.h"
#include "ui/skins/elements/controls/buttons/UIPopupOverlayGadgetElement.h"
#include "ui/skins/elements/resources/UIPresetElement.h"
#include "ui/skins/elements/images/UIProgressBarElement.h"
#include "ui/skins/elements/resources/UIPropertyCollectionElement.h"
#include "ui/skins/elements/resources/UIPropertyElement.h"
#include "ui/skins/elements/layout/UIRackElement.h"
#include "ui/skins/elements/controls/buttons/UIRadioButtonElement.h"
#include "ui/skins/elements/controls/buttons/UIRadioGroupElement.h"
#include "ui/skins/elements/controls/values/UIRangeSliderElement.h"
#include "ui/skins/elements/texts/UIRationalBoxElement.h"
#include "ui/skins/elements/images/UIRenderElement.h"
#include "ui/skins/elements/resources/UIResElement.h"
#include "ui/skins/elements/resources/UIResourcesElement.h"
#include "ui/skins/elements/controls/values/UIRingKnobElement.h"
#include "ui/skins/elements/layout/UIRowColElement.h"
#include "ui/skins/elements/layout/UIRowElement.h"
#include "ui/skins/elements/styles/UISchemeElement.h"
#include "ui/skins/elements/document/UIScriptElement.h"
#include "ui/skins/elements/document/UIScriptsElement.h"
#include "ui/skins/elements/controls/values/UIScrollBarElement.h"
#include "ui/skins/elements/images/UIScrollDisplayElement.h"
#include "ui/skins/elements/layout/UIScrollViewElement.h"
#include "ui/skins/elements/resources/UISectionElement.h"
#include "ui/skins/elements/layout/UISeparatedElement.h"
#include "ui/skins/elements/structure/UISetElement.h"
#include "ui/skins/elements/styles/UISizeElement.h"
#include "ui/skins/elements/controls/pads/UISizeHandleElement.h"
#include "ui/skins/elements/controls/values/UISliderElement.h"
#include "ui/skins/elements/controls/buttons/UISwitchElement.h"
#include "ui/skins/elements/lists/UITagListElement.h"
#include "ui/skins/elements/structure/UITemplateElement.h"
#include "ui/skins/elements/structure/UITemplatesElement.h"
#include "ui/skins/elements/texts/UITextEditorElement.h"
#include "ui/skins/elements/texts/UITextElement.h"
#include "ui/skins/elements/texts/UITextViewElement.h"
#include "ui/skins/elements/images/UITextureElement.h"
#include "ui/skins/elements/document/UITranslationsElement.h"
#include "ui/skins/elements/texts/UIUpDownBoxElement.h"
#include "ui/skins/elements/texts/UIValueBoxElement.h"
#include "ui/skins/elements/structure/UIValueDefineElement.h"
#include "ui/skins/elements/structure/UIVariantElement.h"
#include "ui/skins/elements/lists/UIViewListElement.h"
#include "ui/skins/elements/layout/UIWindowComposerElement.h"
#include "ui/skins/elements/layout/UIWindowComposerViewElement.h"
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
        // The head's bytes, then the rest (most tags have none) for the hash alone.
        for (; length < kHeadBytes && tag[length]; ++length) {
            hash = (hash << 5) + hash + uint8(tag[length]);
            head |= uint64(uint8(tag[length])) << (8 * length);
        }
        if (length == kHeadBytes) {
            for (; tag[length]; ++length)
                hash = (hash << 5) + hash + uint8(tag[length]);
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
