/*
 * Turns parsed skin elements into display views such as images, labels, text, lists, matrices and
 * links. The make methods mostly cast the generic element to its concrete class, read its fields
 * and hand back a new view the caller owns; a null result means no view could be built. The casts
 * are unchecked, so an element must reach the method written for its kind. Bitmaps, collections
 * and tag lists come from m_description, while values and some whole views come from the
 * controller. The helpers at the top read property children, which carry settings that have no
 * field of their own.
 */
#include "ui/skins/holder/UIWizard.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/expand/UExpandView.h"
#include "ui/application/handles/USizeHandle.h"
#include "ui/application/labels/UTextView.h"
#include "ui/controls/help/ULinkView.h"
#include "ui/controls/images/UAnimatedImage.h"
#include "ui/controls/images/UImage.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/UBitmapCollection.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/attributes/UTagList.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/UIAlignElement.h"
#include "ui/skins/elements/UIAlternativeElement.h"
#include "ui/skins/elements/UIColumnElement.h"
#include "ui/skins/elements/UIColumnsElement.h"
#include "ui/skins/elements/UIDecorElement.h"
#include "ui/skins/elements/UIExchangeableElement.h"
#include "ui/skins/elements/UIExpandableElement.h"
#include "ui/skins/elements/UIImageElement.h"
#include "ui/skins/elements/UIItemElement.h"
#include "ui/skins/elements/UILabelElement.h"
#include "ui/skins/elements/UILinkElement.h"
#include "ui/skins/elements/UIListBoxElement.h"
#include "ui/skins/elements/UIMultiPaneElement.h"
#include "ui/skins/elements/UIProgressBarElement.h"
#include "ui/skins/elements/UIPropertyElement.h"
#include "ui/skins/elements/UIRowColElement.h"
#include "ui/skins/elements/UITextViewElement.h"
#include "ui/skins/syntax/SkinSyntax.h"
#include "ui/views/animation/UFilmStripAnimation.h"
#include "ui/views/controller/IController.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/layout/UAlignView.h"
#include "ui/views/layout/URowColumn.h"
#include "ui/views/lists/UColumnList.h"
#include "ui/views/matrix/UListBox.h"
#include "ui/views/matrix/UMatrixClient.h"
#include "ui/views/matrix/UMatrixValue.h"
#include "ui/views/matrix/UMatrixView.h"
#include "ui/views/matrix/UPlugMatrixDef.h"
#include "ui/views/panes/UFrame.h"
#include "ui/views/panes/UMultiPane.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/switching/UAlternateView.h"
#include "ui/views/switching/UExchangeableView.h"
#include "ui/views/switching/UTemplateList.h"

#include <cstring>

namespace Quillmark {

namespace {

// The title height of a matrix view made from a skin (the constructor's fifth argument).
constexpr int32 kSkinMatrixTitleHeight = 16;

// The colour-table index of a matrix property's name, -1 for any other name.
int32 matrixColorIndexOf(const char8* name)
{
    // The names are matched by exact, case-sensitive comparison: "lineColor2" gives
    // UMatrixDef::kLineColor2, while "linecolor2" gives -1 and is passed over by
    // applyMatrixColors.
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
    for (int32 index = 0; index < element.countChildren(); ++index) {
        const UIElement* child = element.getChild(index);
        // The -1 also marks children that are not properties, so a single test below filters both
        // cases. Properties are applied in child order, so when two of them name the same colour
        // the later one stays.
        const int32 colorIndex
            = child->getKind() == UIPropertyElement::kKind ? matrixColorIndexOf(child->getName().narrowText()) : -1;
        if (colorIndex >= 0)
            client.colorAt(colorIndex) = UColor(child->getData().narrowText(), UColor(kWhite));
    }
}

// The value of the first property child of that name, or null.
const char8* displayPropertyValue(const UIElement& element, const char8* name)
{
    // The search stops at the first match, so with duplicate names the earliest property counts,
    // unlike in applyMatrixColors, where the last one does.
    for (int32 index = 0; index < element.countChildren(); ++index) {
        const UIElement* child = element.getChild(index);
        if (child->getKind() == UIPropertyElement::kKind && child->getName().compare(ConstString(name)) == 0)
            return child->getData().narrowText();
    }
    return nullptr;
}

// The first child of the kind, or null.
UIElement* firstChildOfKind(const UIElement& element, int32 kind)
{
    for (int32 index = 0; index < element.countChildren(); ++index) {
        if (element.getChild(index)->getKind() == kind)
            return element.getChild(index);
    }
    return nullptr;
}

// A value object's text written over text; other objects leave it as it is.
void writeObjectText(CmObject* object, String& text)
{
    // The static_cast checks nothing by itself, so the type test has to come first. Callers rely
    // on the untouched text as their fallback, for instance the title of a label or the href of a
    // link.
    if (object && object->isTypeOf("UValue", true))
        static_cast<UValue*>(object)->toText(text);
}

} // namespace

// The group name is handed on as it is written in the skin, without variable substitution.
OPtr<UView> UIWizard::makeAlignView(UIViewElement& element)
{
    auto& align = static_cast<UIAlignElement&>(element);
    return adoptRef(new UAlignView(align.getSize(), align.style, align.group.narrowText()));
}

OPtr<UView> UIWizard::makeAlternateView(UIViewElement& element, UValue* value)
{
    auto& alternative = static_cast<UIAlternativeElement&>(element);
    return adoptRef(new UAlternateView(alternative.getSize(), value, alternative.style));
}

// The view is created with the element's single bitmap, then fillImageBitmaps may replace or
// extend that, and only then is an animation set up. A null from UImage::create ends the method
// early, since the later steps dereference the view.
OPtr<UView> UIWizard::makeImageView(UIViewElement& element, IController* controller, UValue* value)
{
    auto& image = static_cast<UIImageElement&>(element);
    OPtr<UImage> view = UImage::create(image.getSize(), findSkinBitmap(image.bitmap, true), int32(image.style),
        image.margins);
    if (!view)
        return nullptr;
    view->setName(wideViewText(image.title).wideText());
    fillImageBitmaps(*view, image, controller);
    // UImage::create is declared to return a plain UImage, so the class has to be tested before
    // the cast to the animated one.
    if (view->isA("UAnimatedImage"))
        setUpAnimatedImage(static_cast<UAnimatedImage&>(*view), image, value);
    return view;
}

// Bitmaps come from two sources, in this order: the named collection, which replaces what the
// image was created with, and then property children named "bitmap", which are appended. With a
// collection of 3 and two such children the image ends up with 5 bitmaps, the collection's first.
// Without a collection the children are added behind the bitmap given at creation.
void UIWizard::fillImageBitmaps(UImage& image, UIViewElement& element, IController* controller)
{
    const String collectionName(substituteVariables(static_cast<UIImageElement&>(element).collection.narrowText(), false));
    UBitmapCollection* collection = m_description && !collectionName.isEmpty()
        ? m_description->getBitmapCollection(collectionName.narrowText())
        : nullptr;
    bool filled = false;
    // An empty collection counts as no collection. Otherwise removeAllBitmaps would strip the
    // bitmap given at creation and put nothing in its place.
    if (collection && collection->getBitmapCount() > 0) {
        image.removeAllBitmaps();
        for (int32 index = 0; index < collection->getBitmapCount(); ++index)
            image.addBitmap(collection->getBitmapAt(index));
        filled = true;
    }
    for (int32 index = 0; index < element.countChildren(); ++index) {
        UIElement* child = element.getChild(index);
        if (child->getKind() != UIPropertyElement::kKind || child->getName().compare(ConstString("bitmap")) != 0)
            continue;
        image.addBitmap(findSkinBitmap(child->getData(), true));
        filled = true;
    }
    // Only an image that received bitmaps here is connected to a controller value; one that shows
    // just its creation bitmap leaves without a lookup.
    if (!filled || !controller)
        return;
    const String name(substituteVariables(element.getName().narrowText(), false));
    // The element's own name, after substitution, is the name of the controller object. An object
    // that is not a UValue is ignored and the image stays without a value object.
    CmObject* object = controller->getObject(name.narrowText());
    if (object && object->isTypeOf("UValue", true))
        image.setValueObject(static_cast<UValue*>(object));
}

// An image without an animation object returns at once, so it gets neither the control value nor a
// mode from here. The value is set before the animation starts.
void UIWizard::setUpAnimatedImage(UAnimatedImage& image, const UIElement& element, UValue* value)
{
    UFilmStripAnimation* animation = image.getAnimation();
    if (!animation)
        return;
    image.setControlValue(value);
    // Without a value the animation is not started here, though its mode and flags are still set
    // below.
    if (value)
        animation->start();
    // The property text is null when the element has no "animation-mode" child. A parsed mode of 0
    // leaves the animation's existing mode, play mode and flags alone.
    const int32 mode = SkinSyntax::parseAnimationMode(displayPropertyValue(element, "animation-mode"));
    if (mode == 0)
        return;
    animation->setMode(mode);
    animation->setPlayMode(mode);
    // The one parsed number serves three setters: setMode and setPlayMode get it whole, while the
    // flags get only the three listed bits. A mode with none of these bits passes 0 here.
    animation->setFlags(uint16(mode & (UAnimation::kStopWhenSuspended | UAnimation::kDrawOption | UAnimation::kHidden)),
        true);
}

// The title is substituted first and then overwritten by the value's text if there is a UValue:
// with the title "Level" and a value that reads "12", the label is created with "12". The text is
// taken once, and the value is not passed to the label, so this method sets up no updating when
// the value changes.
OPtr<UView> UIWizard::makeLabelView(UIViewElement& element, UValue* value)
{
    auto& label = static_cast<UILabelElement&>(element);
    String title(substituteVariables(label.title.narrowText(), true));
    writeObjectText(value, title);
    return adoptRef(new ULabel(defaultSizedRect(label, UScheme::kDataFieldWidth, UScheme::kDataFieldHeight),
        wideViewText(title).wideText(), label.just, int32(label.style)));
}

// Unlike makeLabelView, this passes the value itself to the view, next to the title. The view's
// own font stays unless the element supplies one.
OPtr<UView> UIWizard::makeTextView(UIViewElement& element, UValue* value)
{
    auto& text = static_cast<UITextViewElement&>(element);
    OPtr<UTextView> view = adoptRef(
        new UTextView(text.getSize(), wideViewText(text.title).wideText(), text.style, value, text.maxWidth));
    UFont font;
    if (text.getFont(font))
        view->setFont(font);
    return view;
}

// The main value goes in through the constructor, while the optional sizer is a second value,
// looked up by name and set afterwards.
OPtr<UView> UIWizard::makeExpandView(UIViewElement& element, IController* controller, UValue* value)
{
    auto& expandable = static_cast<UIExpandableElement&>(element);
    OPtr<UExpandView> view = adoptRef(new UExpandView(expandable.getSize(), expandable.style,
        wideViewText(expandable.title).wideText(), expandable.base.narrowText(), expandable.expandTemplate.narrowText(),
        controller, value, wideViewText(expandable.id).wideText()));
    if (expandable.sizer.isEmpty())
        return view;
    // The name goes through resolveValue, so it may be a slash path, a defined value, a controller
    // object or a preference. If nothing is found, or the object is no UValue, the view is still
    // returned, just without a size value.
    OPtr<CmObject> sizer = resolveValue(expandable.sizer.narrowText(), controller);
    if (sizer && sizer->isTypeOf("UValue", true))
        view->setSizeValue(static_cast<UValue*>(sizer.get()));
    return view;
}

// The element's title serves as the name of the view. The spacing pair is read as four margins in
// the order origin x, origin y, size x, size y, so its second point is not used as an extent.
OPtr<UView> UIWizard::makeRowColumnView(UIViewElement& element)
{
    auto& rowColumn = static_cast<UIRowColElement&>(element);
    OPtr<URowColumn> view = adoptRef(new URowColumn(rowColumn.getSize(), rowColumn.style));
    view->setName(wideViewText(String(substituteVariables(rowColumn.title.narrowText(), false))).wideText());
    view->getLayout().cellSize = rowColumn.itemExtent;
    view->setMargins(rowColumn.spacingOrigin.x, rowColumn.spacingOrigin.y, rowColumn.spacingSize.x,
        rowColumn.spacingSize.y);
    return view;
}

OPtr<UView> UIWizard::makeDecorView(UIViewElement& element)
{
    auto& decor = static_cast<UIDecorElement&>(element);
    OPtr<UFrame> view = adoptRef(new UFrame(decor.getSize(), decor.style, nullptr));
    UColor color;
    // The colour text may be a literal, a scheme key or a named scheme colour, as resolveColor
    // accepts them. If it cannot be resolved, the frame keeps the brush it was created with.
    if (!decor.bgColor.isEmpty() && resolveColor(decor.bgColor.narrowText(), color))
        view->setBrush(UBrush(color));
    if (!decor.title.isEmpty())
        view->setName(wideViewText(String(substituteVariables(decor.title.narrowText(), false))).wideText());
    // An attach of 0 means the skin gave none, so the frame's default stays.
    if (decor.attach)
        view->setAttach(uint16(decor.attach));
    return view;
}

// The value is set even when it is null, whereas the name is set only for a title that is not
// empty.
OPtr<UView> UIWizard::makeMultiPaneView(UIViewElement& element, UValue* value)
{
    auto& multiPane = static_cast<UIMultiPaneElement&>(element);
    OPtr<UMultiPane> view = adoptRef(new UMultiPane(multiPane.getSize(), multiPane.style));
    if (!multiPane.title.isEmpty())
        view->setName(wideViewText(multiPane.title).wideText());
    view->setValue(value);
    // Zero or a negative width leaves the tabs at the view's own sizing.
    if (multiPane.tabWidth > 0)
        view->setFixedTabWidth(multiPane.tabWidth);
    return view;
}

// The controller is asked first and may supply its own list view; a null answer falls back to a
// plain UListBox over the value. The controller's view is adopted, so createView has to hand over
// a reference that the caller may release.
OPtr<UView> UIWizard::makeListBoxView(UIViewElement& element, IController* controller, UValue* value)
{
    if (controller) {
        if (OPtr<UView> own = adoptRef(controller->createView(&element)))
            return own;
    }
    auto& listBox = static_cast<UIListBoxElement&>(element);
    return adoptRef<UView>(
        new UListBox(listBox.getSize(), uint32(listBox.style), wideViewText(listBox.title).wideText(), value));
}

// The scheme creates the control, so the class of the progress bar is the scheme's choice. Without
// a default scheme there is no view.
OPtr<UView> UIWizard::makeProgressBarView(UIViewElement& element, UValue* value)
{
    UScheme* scheme = getDefaultScheme();
    if (!scheme)
        return nullptr;
    auto& progressBar = static_cast<UIProgressBarElement&>(element);
    return scheme->createControl(UScheme::kProgressBar, progressBar.getSize(), int32(progressBar.style), value, nullptr);
}

OPtr<UView> UIWizard::makeGraphicsView(UIViewElement&)
{
    // joined with UGraphicsView
    return nullptr;
}

// The address starts as the element's href and is overwritten by the text of the controller's
// value of the same name as the element, if there is one. A title asks for a text link; without a
// title the view is a bare link area of the element's size.
OPtr<UView> UIWizard::makeLinkView(UIViewElement& element, IController* controller)
{
    auto& link = static_cast<UILinkElement&>(element);
    String address(link.href);
    if (controller && !link.getName().isEmpty()) {
        const String name(substituteVariables(link.getName().narrowText(), false));
        // A missing object, or one that is no UValue, leaves the address unchanged, so href acts
        // as the fallback.
        writeObjectText(controller->getObject(name.narrowText()), address);
    }
    const String wideAddress(wideViewText(address));
    if (!link.title.isEmpty()) {
        // The exact title "%url" stands for the final address, including one taken from the
        // controller's value. Text that merely contains "%url" is handled as an ordinary title.
        const String title(link.title.compare(ConstString("%url")) == 0 ? wideAddress : wideViewText(link.title));
        // If no text link can be made, control drops to the bare link view below, so a titled
        // element still gets a view.
        if (OPtr<ULinkView> view = ULinkView::createTextLink(link.getSize(), title.wideText(), wideAddress.wideText()))
            return view;
    }
    return adoptRef<UView>(new ULinkView(link.getSize(), wideAddress.wideText()));
}

// A UMatrixValue takes precedence over the controller: the view is then built from the skin's
// columns. For a null value or another value type the controller has to create the view, and
// without a controller the result is null.
OPtr<UView> UIWizard::makeMatrixView(UIViewElement& element, IController* controller, UValue* value)
{
    if (value && value->isTypeOf("UMatrixValue", true))
        return buildMatrixOver(element, static_cast<UMatrixValue&>(*value));
    if (!controller)
        return nullptr;
    return adoptRef(controller->createView(&element));
}

// Columns are declared in the value's definition only while it has none, but the view's column
// list is built each time from the element. The skin's column order therefore has to match the
// order first declared, because cells are found by position.
OPtr<UView> UIWizard::buildMatrixOver(UIViewElement& element, UMatrixValue& value)
{
    UPlugMatrixDef* definition = value.getDefinition();
    // The cast relies on the kind having been matched in firstChildOfKind, and a null result stays
    // null through it. Without such a child the view gets a null column list.
    auto* columnsElement = static_cast<UIColumnsElement*>(firstChildOfKind(element, UIColumnsElement::kKind));
    // The cells are drawn by declaration position, which the column numbers count from 0:
    // a page built again over the same value keeps the columns declared the first time.
    OPtr<UColumnList> columns
        = columnsElement ? matrixColumnsOf(*columnsElement, definition->getColumnCount() == 0 ? definition : nullptr)
                         : nullptr;
    // The view takes over a reference to the definition, which the value keeps too.
    definition->addRef();
    // Ownership of the column list passes to the view through take(), which leaves the local
    // pointer empty.
    auto* view = new UMatrixView(element.getSize(), static_cast<UIListBoxElement&>(element).style, definition,
        columns.take(), kSkinMatrixTitleHeight, 0);
    OPtr<UView> made = adoptRef<UView>(view);
    // The list has to be fetched back from the view, because the local pointer gave it up above.
    // That happens only when a columns element exists and thus a list was passed in.
    if (columnsElement && !columnsElement->autosave.isEmpty())
        view->getColumnList()->setAutosaveName(columnsElement->autosave.narrowText());
    if (UMatrixClient* client = view->getMatrixClient())
        applyMatrixColors(*client, element);
    return made;
}

// Builds the list of column headers and, if declareInto is set, the matching definition columns in
// the same pass. Other child kinds are skipped without using up a number: the children column,
// property, column give columns 0 and 1.
OPtr<UColumnList> UIWizard::matrixColumnsOf(const UIColumnsElement& element, UPlugMatrixDef* declareInto)
{
    OPtr<UColumnList> columns = adoptRef(new UColumnList(uint16(element.style)));
    for (int32 index = 0; index < element.countChildren(); ++index) {
        const UIElement* child = element.getChild(index);
        if (child->getKind() != UIColumnElement::kKind)
            continue;
        const auto& column = static_cast<const UIColumnElement&>(*child);
        columns->addColumn(column.width, column.title, column.minWidth, int32(column.disable), column.tip);
        if (!declareInto)
            continue;
        UBitmap* bitmap = nullptr;
        // The column type sits in a few bits of the style, hence the mask before the comparison.
        // Only for the bitmap type is the column's data read as the name of a bitmap; other types
        // are declared with a null bitmap.
        if ((column.style & UIColumnElement::kTypeMask) == UIColumnElement::kBitmapType && m_description)
            bitmap = m_description->getBitmap(column.getData().narrowText());
        // This call has to stay in step with addColumn above: one for each column, in the same
        // order, so that header n and definition column n belong together.
        declareInto->declareColumn(column.getName().narrowText(), column.style, column.just, bitmap);
    }
    return columns;
}

OPtr<UView> UIWizard::makeSizeHandleView(UIViewElement& element)
{
    return adoptRef<UView>(new USizeHandle(element.getSize(), 1, 1, false));
}

OPtr<UView> UIWizard::makeHoverPadView(UIViewElement&, UValue*)
{
    // joined with UHoverPad
    return nullptr;
}

OPtr<UView> UIWizard::makeDragPadView(UIViewElement&, UValue*)
{
    // joined with UDragPad
    return nullptr;
}

// The view needs its templates to switch between, so an element with neither a usable tag list nor
// item children gets no view.
OPtr<UView> UIWizard::makeExchangeableView(UIViewElement& element, IController* controller, UValue* value)
{
    OPtr<UTemplateList> templates = exchangeableTemplates(element);
    if (!templates)
        return nullptr;
    auto& exchangeable = static_cast<UIExchangeableElement&>(element);
    return adoptRef<UView>(
        new UExchangeableView(templates.get(), exchangeable.getSize(), value, exchangeable.style, controller));
}

// A tag list found under the element's list name wins, and the item children are then ignored. If
// no name is given or the description has no such list, the items are collected instead.
OPtr<UTemplateList> UIWizard::exchangeableTemplates(const UIViewElement& element)
{
    const FString& listName = static_cast<const UIExchangeableElement&>(element).templateList;
    OPtr<UTemplateList> templates;
    if (!listName.isEmpty() && m_description) {
        // A tag list that exists but is empty still returns a list without entries, not null, so
        // the exchangeable view is created in that case.
        if (OPtr<UTagList> tags = adoptRef(m_description->createTagList(listName.narrowText()))) {
            templates = adoptRef(new UTemplateList);
            for (const UTagEntry& entry : tags->entries())
                templates->addEntry(entry.name.narrowText(), entry.title.wideText());
            return templates;
        }
    }
    for (int32 index = 0; index < element.countChildren(); ++index) {
        const UIElement* child = element.getChild(index);
        if (child->getKind() != UIItemElement::kKind)
            continue;
        // The list is made at the first item, so a null result tells the caller that there were no
        // items at all.
        if (!templates)
            templates = adoptRef(new UTemplateList);
        templates->addEntry(child->getName().narrowText(),
            wideViewText(static_cast<const UIItemElement*>(child)->title).wideText());
    }
    return templates;
}

} // namespace Quillmark
