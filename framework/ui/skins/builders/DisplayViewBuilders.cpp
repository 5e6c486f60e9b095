/*
 * Turns skin elements of the display kinds into views over the value that the build context
 * supplies. Each builder casts the generic element to the class of its own kind, so it may only be
 * called for an element of that kind. Fonts, bitmaps and brushes are looked up through the
 * context, and the finished view is handed back in an owning pointer, or null where none can be
 * made. The matrix path goes deepest: it reads columns and colours from the element's children and
 * may declare the columns in the definition held by the value, which outlives the view. The other
 * builders construct one control and then put the element's remaining attributes on it.
 */
#include "ui/skins/builders/DisplayViewBuilders.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/scales/UBitmapDisplay.h"
#include "ui/controls/scales/UBitmapScale.h"
#include "ui/controls/scales/UDrawnScale.h"
#include "ui/controls/scrolldisplay/UScrollDisplay.h"
#include "ui/controls/scrolldisplay/UScrollDisplayDef.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UBitmapFont.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/images/UIBitmapDisplayElement.h"
#include "ui/skins/elements/images/UIBitmapScaleElement.h"
#include "ui/skins/elements/lists/UIColumnElement.h"
#include "ui/skins/elements/lists/UIColumnsElement.h"
#include "ui/skins/elements/lists/UIListBoxElement.h"
#include "ui/skins/elements/images/UIProgressBarElement.h"
#include "ui/skins/elements/resources/UIPropertyElement.h"
#include "ui/skins/elements/images/UIScrollDisplayElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/holder/ViewBuildContext.h"
#include "ui/views/controller/IController.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/matrix/UListBox.h"
#include "ui/views/matrix/UMatrixClient.h"
#include "ui/views/matrix/UMatrixValue.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/matrix/UPlugMatrixDef.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UScrollView.h"
#include "ui/views/view/UView.h"

#include <cstring>

namespace Quillmark {

namespace {

// The title height of a matrix view made from a skin (the constructor's fifth argument).
constexpr int32 kSkinMatrixTitleHeight = 16;

// The colour-table index of a matrix property's name, -1 for any other name.
int32 matrixColorIndexOf(const char8* name)
{
    // Names match exactly, case included: "focusColor" gives UMatrixDef::kFocusColor, while
    // "focuscolor" gives -1. The caller skips negative results, so an index listed here has to be
    // 0 or more.
    static const struct {
        const char8* name;
        int32 index;
    } colors[] = {
        { "backColor", UMatrixDef::kBackColor },
        { "foreColor", UMatrixDef::kForeColor },
        { "selectColor", UMatrixDef::kSelectColor },
        { "selectTextColor", UMatrixDef::kSelectTextColor },
        { "sortedTextColor", UMatrixDef::kSortedTextColor },
        { "lineColor1", UMatrixDef::kLineColor1 },
        { "lineColor2", UMatrixDef::kLineColor2 },
        { "focusColor", UMatrixDef::kFocusColor },
        { "stripedRowColor", UMatrixDef::kStripedRowColor },
    };
    for (const auto& color : colors) {
        if (std::strcmp(color.name, name) == 0)
            return color.index;
    }
    return -1;
}

// The colours of the element's properties named for the matrix colour table, each parsed
// with white as fallback.
void applyMatrixColors(UMatrixClient& client, const UIElement& element)
{
    // Children are applied in order, so of two properties with the same name the later one wins.
    // Colours that no property names keep what the client already had.
    for (int32 index = 0; index < element.countChildren(); ++index) {
        const UIElement* child = element.getChild(index);
        // The kind is tested before the name, so a column or other child that happens to be called
        // "backColor" is not taken for a colour.
        const int32 colorIndex
            = child->getKind() == UIPropertyElement::kKind ? matrixColorIndexOf(child->getName().narrowText()) : -1;
        if (colorIndex >= 0)
            client.colorAt(colorIndex) = UColor(child->getData().narrowText(), UColor(kWhite));
    }
}

// The first child of the kind, or null.
UIElement* firstChildOfKind(const UIElement& element, int32 kind)
{
    // Later children of the same kind are ignored. The kind test is what lets a caller cast the
    // result to the element class of that kind.
    for (int32 index = 0; index < element.countChildren(); ++index) {
        if (element.getChild(index)->getKind() == kind)
            return element.getChild(index);
    }
    return nullptr;
}

// The column list of a "columns" element; each column is also declared in declareInto
// when one is given.
OPtr<UColumnList> matrixColumnsOf(const UIColumnsElement& element, UPlugMatrixDef* declareInto,
    UIDescription* description)
{
    // The list takes 16 bits of style, so higher bits of the element's style are dropped: 0x10001
    // arrives as 1.
    OPtr<UColumnList> columns = adoptRef(new UColumnList(uint16(element.style)));
    for (int32 index = 0; index < element.countChildren(); ++index) {
        const UIElement* child = element.getChild(index);
        // Children of other kinds take no column position: a column, a property and another column
        // give two columns in a row, numbered 0 and 1.
        if (child->getKind() != UIColumnElement::kKind)
            continue;
        const auto& column = static_cast<const UIColumnElement&>(*child);
        columns->addColumn(column.width, column.title, column.minWidth, int32(column.disable), column.tip);
        // The list gets its column with or without a definition. Adding and declaring in the same
        // pass keeps both in the same order, which the numbering of the cells relies on.
        if (!declareInto)
            continue;
        // The type is a field within the style, so it is masked out and compared as a whole rather
        // than tested as a single bit. Columns of other types are declared with a null bitmap, and
        // so are bitmap columns when there is no description.
        UBitmap* bitmap = nullptr;
        if ((column.style & UIColumnElement::kTypeMask) == UIColumnElement::kBitmapType && description)
            bitmap = description->getBitmap(column.getData().narrowText());
        declareInto->declareColumn(column.getName().narrowText(), column.style, column.just, bitmap);
    }
    return columns;
}

// The matrix view over the value's definition with the columns of the element's
// "columns" child, coloured by the element's properties.
OPtr<UView> buildMatrixOver(UIViewElement& element, UMatrixValue& value, UIDescription* description)
{
    UPlugMatrixDef* definition = value.getDefinition();
    // The cast relies on the kind passed to the search. Null stays null and means that the element
    // describes no columns.
    auto* columnsElement = static_cast<UIColumnsElement*>(firstChildOfKind(element, UIColumnsElement::kKind));
    // The cells are drawn by declaration position, which the column numbers count from 0:
    // a page built again over the same value keeps the columns declared the first time.
    OPtr<UColumnList> columns = columnsElement
        ? matrixColumnsOf(*columnsElement, definition->getColumnCount() == 0 ? definition : nullptr, description)
        : nullptr;
    // The view takes over a reference to the definition, which the value keeps too.
    definition->addRef();
    // The view takes over the column list through take(), so columns must not be used after this
    // line. Without a "columns" child the view gets a null list.
    auto* view = new UMatrixView(element.getSize(), static_cast<UIListBoxElement&>(element).style, definition,
        columns.take(), kSkinMatrixTitleHeight, 0);
    // From here on made owns the view; the plain pointer stays only to reach the members of
    // UMatrixView and is good as long as made holds the object.
    OPtr<UView> made = adoptRef<UView>(view);
    // The autosave name belongs to the column list, so it is set only when a "columns" child
    // supplied one and carries a name.
    if (columnsElement && !columnsElement->autosave.isEmpty())
        view->getColumnList()->setAutosaveName(columnsElement->autosave.narrowText());
    if (UMatrixClient* client = view->getMatrixClient())
        applyMatrixColors(*client, element);
    return made;
}

// The scroll display of a bitmap font: the inner scroll view lets what lies below show
// through a font with transparent pixels, an opaque one draws on the list background.
OPtr<UScrollDisplay> makeBitmapScrollDisplay(UIScrollDisplayElement& element, ViewBuildContext& context,
    UBitmapFont& font, UValue* modeValue)
{
    const bool transparent = font.hasTransparency();
    const uint64 innerStyle = transparent ? UScrollView::kTransparent | UScrollView::kNoScreenCopy : 0;
    OPtr<UScrollDisplay> display = adoptRef(new UScrollDisplay(element.getSize(), context.value(), innerStyle,
        new UBitmapScrollDisplayDef(&font), modeValue, UIWizard::wideViewText(element.title).wideText(),
        element.style));
    // Only an opaque font needs the brush. Without a scheme the display keeps the background it
    // was made with.
    UScheme* scheme = context.scheme();
    if (!transparent && scheme)
        display->setBackground(scheme->getBrush(UScheme::kListBack));
    return display;
}

} // namespace

OPtr<UView> DisplayViewBuilders::buildListBox(UIViewElement& element, ViewBuildContext& context)
{
    UValue* value = context.value();
    if (IController* controller = context.controller()) {
        // The controller is asked first and its reference is taken over, not added to. A null
        // answer falls through to the standard list box below.
        if (OPtr<UView> own = adoptRef(controller->createView(&element)))
            return own;
    }
    auto& listBox = static_cast<UIListBoxElement&>(element);
    return adoptRef<UView>(
        new UListBox(listBox.getSize(), uint32(listBox.style), UIWizard::wideViewText(listBox.title).wideText(), value));
}

OPtr<UView> DisplayViewBuilders::buildMatrix(UIViewElement& element, ViewBuildContext& context)
{
    UValue* value = context.value();
    // The type test is what permits the cast. A matrix value takes precedence here and the
    // controller is not asked, the reverse of the order in buildListBox.
    if (value && value->isTypeOf("UMatrixValue", true))
        return buildMatrixOver(element, static_cast<UMatrixValue&>(*value), context.description());
    // With any other value, or none, the controller is the only source of a view, and its null is
    // passed on as the result.
    IController* controller = context.controller();
    if (!controller)
        return nullptr;
    return adoptRef(controller->createView(&element));
}

OPtr<UView> DisplayViewBuilders::buildProgressBar(UIViewElement& element, ViewBuildContext& context)
{
    UValue* value = context.value();
    UScheme* scheme = context.scheme();
    // The control comes from the scheme alone, so there is nothing to fall back on without one.
    if (!scheme)
        return nullptr;
    auto& progressBar = static_cast<UIProgressBarElement&>(element);
    return scheme->createControl(UScheme::kProgressBar, progressBar.getSize(), int32(progressBar.style), value, nullptr);
}

OPtr<UView> DisplayViewBuilders::buildScrollDisplay(UIViewElement& element, ViewBuildContext& context)
{
    auto& scroll = static_cast<UIScrollDisplayElement&>(element);
    // The owning pointer keeps the mode value alive until the display has been constructed with
    // it.
    OPtr<UValue> modeValue = context.resolvedValue(scroll.modeVal);
    // Substitution comes before the lookup, so a skin variable can choose the font. A name that
    // ends up empty skips the lookup.
    const FString fontName(context.substitute(scroll.bitmapFont.narrowText(), false));
    UIDescription* description = context.description();
    UBitmapFont* font = description && !fontName.isEmpty() ? description->getBitmapFont(fontName.narrowText()) : nullptr;
    OPtr<UScrollDisplay> display;
    if (font) {
        display = makeBitmapScrollDisplay(scroll, context, *font, modeValue.get());
    } else {
        // Reached for a missing font name and for a name the skin does not know. The element's own
        // font matters only here, since the other branch draws with the bitmap font.
        display = adoptRef(new UScrollDisplay(scroll.getSize(), context.value(), 0, nullptr, modeValue.get(),
            UIWizard::wideViewText(scroll.title).wideText(), scroll.style));
        UFont elementFont;
        if (scroll.getFont(elementFont))
            display->setFont(elementFont);
    }
    // For these three attributes 0 means "not given": step 2 with distance 0 and rate 0 changes
    // the step alone.
    if (scroll.step != 0)
        display->setStep(scroll.step);
    if (scroll.distance != 0)
        display->setGap(scroll.distance);
    if (scroll.rate != 0)
        display->setRate(scroll.rate);
    return display;
}

OPtr<UView> DisplayViewBuilders::buildBitmapScale(UIViewElement& element, ViewBuildContext& context)
{
    auto& scale = static_cast<UIBitmapScaleElement&>(element);
    CmObject* peak = context.findControllerObject(scale.maximum, false);
    // The controller may hold an object of another type under that name; the scale is then built
    // with a null peak instead of a wrong cast.
    UValue* peakValue = peak && peak->isTypeOf("UValue", true) ? static_cast<UValue*>(peak) : nullptr;
    UBitmap* lit = context.findSkinBitmap(scale.bitmap, false);
    UBitmap* unlit = context.findSkinBitmap(scale.background, false);
    OPtr<UDrawnScale> view;
    // One bitmap alone is not enough: if either is missing, the scale draws itself. Both classes
    // are held as UDrawnScale so that the step and name can be set in one place.
    if (lit && unlit) {
        view = adoptRef<UDrawnScale>(
            new UBitmapScale(scale.getSize(), context.value(), peakValue, scale.style, lit, unlit, scale.offset));
    } else {
        view = adoptRef(new UDrawnScale(scale.getSize(), context.value(), peakValue, scale.style));
    }
    // Unlike the step of the scroll display, this one is passed on even when it is 0.
    view->setStep(scale.segmentSize);
    view->setName(UIWizard::wideViewText(scale.title).wideText());
    return view;
}

OPtr<UView> DisplayViewBuilders::buildBitmapDisplay(UIViewElement& element, ViewBuildContext& context)
{
    auto& display = static_cast<UIBitmapDisplayElement&>(element);
    UBitmap* strip = context.findSkinBitmap(display.bitmap, true);
    if (!strip)
        return nullptr;
    // Only the strip is required. An overlay whose bitmap is not found goes in as null.
    OPtr<UBitmapDisplay> view = adoptRef(new UBitmapDisplay(display.getSize(), context.value(), strip, display.style,
        context.findSkinBitmap(display.icon, true), context.findSkinBitmap(display.icon2, true)));
    view->overlayOffset = display.offset;
    view->setName(UIWizard::wideViewText(display.title).wideText());
    return view;
}

} // namespace Quillmark
