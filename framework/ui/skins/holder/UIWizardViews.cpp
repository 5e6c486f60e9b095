/*
 * Walks the element tree of a skin and turns it into views. buildChild sorts each element into
 * structure, definition, condition, controller or view; views pass through createElementView,
 * where makeElementView creates them and finishElementView applies the attributes common to all
 * kinds, before their own children are built inside them. Templates enter through
 * createViewFromTemplate, also for windows and dialogs. Variables, defined symbols and the current
 * scheme are shared state during a build, and scope objects undo their changes. A controller can
 * supply or replace views along the way.
 */
#include "ui/skins/holder/UIWizard.h"

#include "ui/application/application/UApplication.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/windows/UBaseView.h"
#include "ui/application/windows/UDocWindow.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/controls/checkboxes/UCheckBoxBase.h"
#include "ui/controls/dialogs/UModalDialog.h"
#include "ui/controls/images/UImage.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UColor.h"
#include "ui/application/tooltips/TipKeys.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/controls/text/UTextDisplay.h"
#include "ui/graphics/values/UColorValue.h"
#include "ui/skins/elements/UIAlignElement.h"
#include "ui/skins/elements/UIAlternativeElement.h"
#include "ui/skins/elements/UIBitmapRadioButtonElement.h"
#include "ui/skins/elements/UIBitmapTextElement.h"
#include "ui/skins/elements/UIBitmapTextSwitchElement.h"
#include "ui/skins/elements/UIButtonElement.h"
#include "ui/skins/elements/UICheckBoxElement.h"
#include "ui/skins/elements/UIControlElement.h"
#include "ui/skins/elements/UICustomViewElement.h"
#include "ui/skins/elements/UIDecorElement.h"
#include "ui/skins/elements/UIDragPadElement.h"
#include "ui/skins/elements/UIEditElement.h"
#include "ui/skins/elements/UIExchangeableElement.h"
#include "ui/skins/elements/UIExpandableElement.h"
#include "ui/skins/elements/UIGraphicsElement.h"
#include "ui/skins/elements/UIHelpButtonElement.h"
#include "ui/skins/elements/UIHoverPadElement.h"
#include "ui/skins/elements/UIImageElement.h"
#include "ui/skins/elements/UIKnobElement.h"
#include "ui/skins/elements/UILabelElement.h"
#include "ui/skins/elements/UILinkElement.h"
#include "ui/skins/elements/UIMatrixElement.h"
#include "ui/skins/elements/UIMultiPaneElement.h"
#include "ui/skins/elements/UIOptMenuElement.h"
#include "ui/skins/elements/UIOptToggleElement.h"
#include "ui/skins/elements/UIProgressBarElement.h"
#include "ui/skins/elements/UIRadioButtonElement.h"
#include "ui/skins/elements/UIRadioGroupElement.h"
#include "ui/skins/elements/UIRangeSliderElement.h"
#include "ui/skins/elements/UIRationalBoxElement.h"
#include "ui/skins/elements/UIRingKnobElement.h"
#include "ui/skins/elements/UIRowColElement.h"
#include "ui/skins/elements/UIScrollBarElement.h"
#include "ui/skins/elements/UISizeHandleElement.h"
#include "ui/skins/elements/UISliderElement.h"
#include "ui/skins/elements/UISwitchElement.h"
#include "ui/skins/elements/UITextElement.h"
#include "ui/skins/elements/UITextViewElement.h"
#include "ui/skins/elements/UIUpDownBoxElement.h"
#include "ui/skins/elements/UIValueBoxElement.h"
#include "ui/skins/registry/SkinClassCasts.h"
#include "ui/skins/elements/UIControllerElement.h"
#include "ui/skins/attributes/UPropertyCollection.h"
#include "ui/skins/elements/UIPropertyElement.h"
#include "ui/skins/elements/UISetElement.h"
#include "ui/skins/elements/UITemplateElement.h"
#include "ui/skins/elements/UIValueDefineElement.h"
#include "ui/skins/holder/ValueDefineStore.h"
#include "ui/skins/elements/UIVariantElement.h"
#include "ui/skins/model/UIElementKinds.h"
#include "ui/skins/registry/SkinClassRegistry.h"
#include "ui/skins/registry/UControlClass.h"
#include "ui/skins/registry/UViewClass.h"
#include "ui/views/controller/IController.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/cursor/UCursorView.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UView.h"
#include "ui/views/window/UWindow.h"
#include "base/runtime/valueobjects/UValue.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace Quillmark {

namespace {

// The radio group's view builds its own children.
constexpr const char8* kRadioGroupClass = "URadioGroup";

// Makes scheme the current scheme while it lives (nothing for a null scheme) and puts the
// one before back, also when building stops early.
class CurrentSchemeForBuilding {
public:
    explicit CurrentSchemeForBuilding(UScheme* scheme)
    {
        // With a null scheme m_active stays false, so the destructor leaves the current scheme
        // alone.
        if (!scheme)
            return;
        m_active = true;
        // Must be read before the switch; the counted pointer keeps the earlier scheme alive in
        // the meantime.
        m_saved = UApplicationSchemes::getCurrentScheme();
        UApplicationSchemes::setCurrentScheme(scheme);
    }
    ~CurrentSchemeForBuilding()
    {
        if (m_active)
            UApplicationSchemes::setCurrentScheme(m_saved.get());
    }
    // Two copies would each restore the scheme, the later one at a moment when another scheme may
    // be current.
    CurrentSchemeForBuilding(const CurrentSchemeForBuilding&) = delete;
    CurrentSchemeForBuilding& operator=(const CurrentSchemeForBuilding&) = delete;

private:
    bool m_active = false;
    IPtr<UScheme> m_saved;
};

// A new reference to a view the caller only borrows.
OPtr<UView> sharedView(UView* view)
{
    if (view)
        view->addRef();
    return adoptRef(view);
}

// Translates the three template style bits into the flags of the base view; other bits of
// viewStyle are ignored here.
uint32 baseViewFlagsOf(uint32 viewStyle)
{
    uint32 flags = 0;
    if (viewStyle & UITemplateElement::kFocusController)
        flags |= UBaseView::kControllerTakesFocus;
    if (viewStyle & UITemplateElement::kStrippable)
        flags |= UBaseView::kStrippable;
    if (viewStyle & UITemplateElement::kAlwaysResizeToContent)
        flags |= UBaseView::kSizeToContent;
    return flags;
}

// "left|right" into its two parts; false unless there are exactly two.
bool splitCommand(const char8* text, std::string& category, std::string& name)
{
    // Null counts as empty text and so fails for want of a bar. "edit|copy" gives "edit" and
    // "copy", "a|b|c" is refused, and "edit|" passes with an empty name. The outputs are left
    // untouched on failure.
    std::string command(text ? text : "");
    size_t bar = command.find('|');
    if (bar == std::string::npos || command.find('|', bar + 1) != std::string::npos)
        return false;
    category = command.substr(0, bar);
    name = command.substr(bar + 1);
    return true;
}

} // namespace

// Callers pass the result's wideText() on, so a narrow text must not come back: it is converted
// from the ANSI code page, or replaced by an empty wide text if that fails.
String UIWizard::wideViewText(const String& text)
{
    String wide(text);
    if (!wide.isWideString() && !wide.toWideString(kCodePageAnsi))
        wide.assign(u"");
    return wide;
}

// Replaces variables in the element's name for as long as the scope lives. The element belongs to
// the description and is built again on later loop passes: without the restore, "pad_i" would turn
// into "pad_0" on the first pass and still be "pad_0" on the second.
UIWizard::NameSubstitutionScope::NameSubstitutionScope(UIWizard& holder, UIElement& element)
    : m_element(element)
    , m_name(element.getName())
{
    element.setName(String(holder.substituteVariables(m_name.narrowText(), false)));
}

UIWizard::NameSubstitutionScope::~NameSubstitutionScope() { m_element.setName(m_name); }

// Returns null without a description or for an unknown template; a given view is then left as it
// was.
OPtr<UView> UIWizard::createView(const char8* templateName, IController* controller, UBaseView* view)
{
    if (!m_description)
        return nullptr;
    UIElement* element = m_description->findTemplate(templateName);
    if (!element)
        return nullptr;
    return createViewFromTemplate(*static_cast<UITemplateElement*>(element), controller, view);
}

// Builds a template into the given view or into a new base view. The steps depend on one another:
// scheme and background come before the children, sizing comes after them, and the wallpaper needs
// the final size. The returned pointer holds a reference of its own, also when it refers to the
// given view.
OPtr<UView> UIWizard::createViewFromTemplate(UITemplateElement& element, IController* controller, UBaseView* view)
{
    const URect size(element.getSize());
    // Remembered here because the base view soon gets a size of its own; one extent of 0 or less
    // counts as empty.
    const bool emptySize = element.width <= 0 || element.height <= 0;
    OPtr<UView> result;
    UBaseView* base = view;
    if (view) {
        result = sharedView(view);
        // Old subviews must go first, as the template's children are appended to whatever the view
        // holds.
        view->removeAll();
        if (!element.title.isEmpty())
            view->setName(wideViewText(element.title).wideText());
        view->setSize(size, false);
    } else {
        base = new UBaseView(size, 0, wideViewText(element.title).wideText());
        result = adoptRef<UView>(base);
        base->setTemplateName(element.getName());
        base->setBaseFlags(baseViewFlagsOf(element.viewStyle), true);
    }

    // Replaces the controller for everything below if the one passed in has a sub-controller under
    // the template's data name; otherwise the passed one carries on.
    if (controller && !element.getData().isEmpty()) {
        if (IController* sub = controller->getSubController(element.getData().narrowText()))
            controller = sub;
    }
    base->setWindowStyle(element.windowStyle);
    const URect& limits = element.sizeLimits;
    if (limits.left || limits.top || limits.right || limits.bottom)
        base->setSizeLimits(limits);

    UScheme* scheme = element.scheme.isEmpty() ? nullptr : getScheme(element.scheme.narrowText());
    // Views built for the children find the template's scheme as the current one. It is put back
    // on return, after viewCreated.
    CurrentSchemeForBuilding schemeScope(scheme);
    if (scheme)
        base->setScheme(scheme);
    bool sizeFixed = false;
    // Decides where the children go: into the background image if one was added, otherwise into
    // the base view.
    UView* content = applyTemplateBackground(*base, element, sizeFixed);
    buildChildren(content, element, controller);
    // An image with a style is fitted again once the children are inside it.
    if (content != base && element.backgroundStyle != 0)
        content->autoSize(0, 0);
    // Skipped when a background picture has already set the size. After fitting, a template origin
    // is put back if both coordinates are above 0: origin 10, 20 and a fitted size of 200 by 80
    // give the frame 10, 20, 210, 100.
    if (emptySize && !sizeFixed) {
        base->autoSize(0, 0);
        if (size.left > 0 && size.top > 0) {
            const URect& frame = base->getFrame();
            base->setSize(URect(size.left, size.top, size.left + (frame.right - frame.left),
                              size.top + (frame.bottom - frame.top)),
                true);
        }
    }
    addWallpaper(*base, element, controller);
    if (element.attach)
        base->setAttach(uint16(element.attach));
    // A view passed in keeps the controller it came with.
    if (!view)
        base->setController(controller);
    if (scheme)
        base->setScheme(scheme);
    // Comes last, so the controller sees the view with children, size, wallpaper and scheme in
    // place.
    if (controller)
        controller->viewCreated(base, &element);
    return result;
}

UView* UIWizard::applyTemplateBackground(UBaseView& view, UITemplateElement& element, bool& sizeFixed)
{
    if (element.background.isEmpty())
        return &view;
    // A name that the description knows as a bitmap is not tried as a color, even if the bitmap
    // itself can't be obtained.
    if (m_description && m_description->findBitmapElement(element.background.narrowText())) {
        UBitmap* bitmap = m_description->getBitmap(element.background.narrowText());
        return bitmap ? addBackgroundImage(view, *bitmap, element.backgroundStyle, sizeFixed) : &view;
    }
    UColor color;
    // A text that is no known color leaves the background unchanged.
    if (resolveColor(element.background.narrowText(), color))
        view.setBackground(UBrush(color));
    return &view;
}

// Adds the picture as a subview, gives the view the picture's size and returns the image as the
// parent for the template's children. If no image can be created, the view itself is returned and
// its size stays open.
UView* UIWizard::addBackgroundImage(UBaseView& view, UBitmap& bitmap, uint32 style, bool& sizeFixed)
{
    const URect size(0, 0, bitmap.getWidth(), bitmap.getHeight());
    OPtr<UImage> image = UImage::create(size, &bitmap, int32(style), URect());
    if (!image)
        return &view;
    if (style != 0)
        image->setAttach(UView::kAttachMask);
    // The plain pointer is kept because take() empties the owner; the view holds the image from
    // then on.
    UImage* shown = image.get();
    view.addSubview(image.take());
    // The view takes the picture's size where it stands, its children left where they are.
    const URect& frame = view.getFrame();
    // Remembered so that a view that was locked before stays locked afterwards. With the frame at
    // 10, 20 and a picture of 300 by 200, the new frame is 10, 20, 310, 220.
    const bool wasLocked = view.hasFlags(UView::kChildLayoutLocked);
    view.setFlags(UView::kChildLayoutLocked, true);
    view.setSize(URect(frame.left, frame.top, frame.left + size.right, frame.top + size.bottom), false);
    view.setFlags(UView::kChildLayoutLocked, wasLocked);
    sizeFixed = true;
    return shown;
}

// Builds another template with the same controller and lays it behind the content. It must run
// after the view has its final size, which the wallpaper takes over.
void UIWizard::addWallpaper(UBaseView& view, UITemplateElement& element, IController* controller)
{
    if (element.wallpaper.isEmpty() || !m_description)
        return;
    UIElement* wallpaper = m_description->findTemplate(element.wallpaper.narrowText());
    if (!wallpaper)
        return;
    OPtr<UView> behind = createViewFromTemplate(*static_cast<UITemplateElement*>(wallpaper), controller);
    URect frame;
    view.getFrameSize(frame);
    behind->setSize(frame, false);
    behind->setAttach(UView::kAttachMask);
    // Subviews lie in index order from back to front, so index 0 puts the wallpaper behind
    // everything else.
    view.insertSubview(0, behind.take());
}

// Builds in the order of the description, which is also the order in which the views are appended;
// separators and loop shifts rely on that.
void UIWizard::buildChildren(UView* view, UIElement& element, IController* controller)
{
    for (int32 index = 0; index < element.countChildren(); ++index)
        buildChild(view, *element.getChild(index), controller);
}

// Sends an element down the first path that fits it. The tests run from special to general: kinds
// that make no view of their own must be caught before createElementView, and each branch decides
// for itself whether and where the nested elements are built.
void UIWizard::buildChild(UView* view, UIElement& child, IController* controller)
{
    const int32 kind = child.getKind();
    // Structure elements build their own children, so nothing more may happen to them here.
    if (buildStructure(view, child, controller))
        return;
    if (kind == UIValueDefineElement::kKind) {
        if (ValueDefineStore* store = ValueDefineStore::instance())
            store->define(static_cast<UIValueDefineElement&>(child), controller);
        return;
    }
    // A named variant shows its children only if the condition in its name holds. An unnamed one
    // goes on to the tests below.
    if (kind == UIVariantElement::kKind && !child.getName().isEmpty()) {
        if (evaluateCondition(child.getName().narrowText(), controller))
            buildChildren(view, child, controller);
        return;
    }
    if (kind == UIControllerElement::kKind) {
        // Held in a String of its own, because building the children runs further substitutions
        // that overwrite the shared buffer.
        String name(substituteVariables(child.getName().narrowText(), false));
        IController* sub = controller ? controller->getSubController(name.narrowText()) : nullptr;
        // Without a matching sub-controller the whole branch is left out; it is not built with the
        // outer controller.
        if (sub)
            buildChildren(view, child, sub);
        return;
    }
    if (kind == UISetElement::kKind) {
        buildSetChildren(view, child, controller);
        return;
    }
    // Elements that are no views are transparent: their children land in the same parent view.
    if (!child.isKindOf(UIViewElement::kKind)) {
        buildChildren(view, child, controller);
        return;
    }
    UView* made = createElementView(view, child, controller);
    // A null view means that nothing was made or the controller rejected it, so its children are
    // dropped too. A radio group must not get them a second time.
    if (!made || made->isA(kRadioGroupClass))
        return;
    buildChildren(made, child, controller);
    // finishElementView has already sized the view, but at that time it had no children from the
    // skin; an element without a size is therefore fitted again.
    if (static_cast<UIViewElement&>(child).getSize().isEmpty())
        made->autoSize(0, 0);
}

// Defines the listed symbols while the children are built, so that conditions inside can test
// them.
void UIWizard::buildSetChildren(UView* view, UIElement& element, IController* controller)
{
    const std::vector<std::string> symbols = splitList(element.getName().narrowText());
    for (const std::string& symbol : symbols)
        define(symbol.c_str());
    // The symbols go again also when building stops early.
    struct Undefine {
        UIWizard& holder;
        // Refers to the local list above, which is destroyed after this object and is therefore
        // still there in the destructor.
        const std::vector<std::string>& symbols;
        ~Undefine()
        {
            for (const std::string& symbol : symbols)
                holder.undefine(symbol.c_str());
        }
    } undefineAfter { *this, symbols };
    buildChildren(view, element, controller);
}

// Splits at each bar and trims blanks, tabs and line ends. Empty items are kept so that two lists
// can be paired by position: "a| b |" gives "a", "b" and "". Null or empty text gives one empty
// item, so the result has at least one entry.
std::vector<std::string> UIWizard::splitList(const char8* text)
{
    std::vector<std::string> items;
    const std::string list(text ? text : "");
    size_t start = 0;
    // Includes start equal to the size, which yields the empty item after a trailing bar.
    while (start <= list.size()) {
        const size_t bar = list.find('|', start);
        std::string item = list.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        const size_t first = item.find_first_not_of(" \t\r\n");
        const size_t last = item.find_last_not_of(" \t\r\n");
        // An item of nothing but whitespace has no first position and becomes an empty string.
        items.push_back(first == std::string::npos ? std::string() : item.substr(first, last - first + 1));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return items;
}

// Flattens the tree below element into list, each parent ahead of its children. A variant whose
// condition fails is left out with everything beneath it; one that holds is listed itself,
// followed by its children. The list isn't cleared first, so the result is also true if it already
// had entries.
bool UIWizard::collectChildren(UIElement& element, IController* controller, TArray<UIElement*>& list)
{
    for (int32 index = 0; index < element.countChildren(); ++index) {
        UIElement* child = element.getChild(index);
        if (child->getKind() == UIVariantElement::kKind
            && !evaluateCondition(child->getName().narrowText(), controller))
            continue;
        list.add(child);
        collectChildren(*child, controller, list);
    }
    return list.count() > 0;
}

// Removes a needless wrapper: if a base view is strippable and has exactly one subview, that
// subview is returned instead. A null view, another class or another number of subviews comes back
// unchanged.
OPtr<UView> UIWizard::unwrapSingleChild(OPtr<UView> view)
{
    if (!view || !view->isA("UBaseView") || view->getSubviewCount() != 1)
        return view;
    if (!static_cast<UBaseView*>(view.get())->hasBaseFlags(UBaseView::kStrippable))
        return view;
    UView* only = view->getFirstSubview();
    // The child is detached before the wrapper goes away with the parameter, and its reference
    // passes to the returned pointer.
    view->removeSubview(only);
    return adoptRef(only);
}

// Puts the view into the window, sizes the window around it and makes that size the smallest
// allowed. Does nothing if either is null.
void UIWizard::fitWindowToView(UView* view, UWindow* window, int32 margin)
{
    if (!view || !window)
        return;
    // A negative margin stands for the margin of the window's scheme, or 0 if it has none; a
    // margin of 0 or more is used as given.
    if (margin < 0) {
        UScheme* scheme = window->getScheme();
        margin = scheme ? scheme->getMetric(UScheme::kMargin) : 0;
    }
    // The window takes over one reference with addSubview; this one is for it, as the caller's own
    // is released separately.
    view->addRef();
    window->addSubview(view);
    window->autoSize(margin, margin);
    // Reads the size that autoSize has just set. A window fitted to 400 by 300 can't be made
    // smaller than that but can grow without limit.
    window->setSizeLimits(URect(window->getWidth(), window->getHeight(), INT_MAX, INT_MAX));
}

// Makes scheme current for the build and switches back on return, so windows created afterwards
// are made under the earlier scheme. A template that names its own scheme replaces this one for
// its own part.
OPtr<UView> UIWizard::buildTemplateWithScheme(const char8* templateName, IController* controller, UScheme* scheme)
{
    UIElement* element = m_description ? m_description->findTemplate(templateName) : nullptr;
    if (!element)
        return nullptr;
    CurrentSchemeForBuilding schemeScope(scheme);
    return createViewFromTemplate(*static_cast<UITemplateElement*>(element), controller);
}

// Builds the view first, so that an unknown template returns null before a window exists. The
// returned pointer is borrowed.
UWindow* UIWizard::openWindow(const char8* templateName, IController* controller, uint32 style,
    const char16* title, int32 margin)
{
    OPtr<UView> view = buildTemplateWithScheme(templateName, controller, UApplicationSchemes::getMainScheme());
    if (!view)
        return nullptr;
    // Just a starting size; fitWindowToView replaces it.
    const URect frame(0, 0, 100, 100);
    OPtr<UWindow> window = adoptRef<UWindow>(new UDocWindow(&frame, style, title));
    fitWindowToView(view, window, margin);
    window->setWindowController(controller);
    window->setIdentifier(String(templateName).wideText());
    // The local reference ends with this function, so the window must be kept by other means
    // before the return.
    window->keepUntilClosed();
    window->show();
    return window;
}

// Returns false if the template is unknown and true once the dialog has been run; the way it was
// closed is not part of the result.
bool UIWizard::runModalDialog(const char8* templateName, IController* controller, uint32 style,
    const char16* title, int32 margin)
{
    OPtr<UView> view = buildTemplateWithScheme(templateName, controller, UApplicationSchemes::getDialogScheme());
    if (!view)
        return false;
    // An empty title counts like a missing one; the name of the built view then serves as the
    // title.
    if (!title || !*title)
        title = view->getName().wideText();
    const URect frame(0, 0, 100, 100);
    OPtr<UModalDialog> dialog = adoptRef(new UModalDialog(frame, style, title));
    fitWindowToView(view, dialog, margin);
    dialog->setWindowController(controller);
    dialog->setIdentifier(String(templateName).wideText());
    dialog->beginModal();
    return true;
}

// Makes and finishes one view, without its children. With a parent, the parent owns the view and
// the result is borrowed; without one, the caller receives the reference and must release it. Null
// means that the element is no view, that nothing could be made or that the controller turned it
// down.
UView* UIWizard::createElementView(UView* parent, UIElement& element, IController* controller)
{
    if (!element.isKindOf(UIViewElement::kKind))
        return nullptr;
    auto& viewElement = static_cast<UIViewElement&>(element);
    OPtr<UView> view = makeElementView(element, controller);
    if (!view)
        return nullptr;
    // Can return a different view from the one passed in, so the cursor view and the parent must
    // use this result.
    view = finishElementView(std::move(view), viewElement, controller);
    if (!view || !parent)
        return view.take();
    // Needs the finished view, since it copies its frame and attachment.
    addCursorView(parent, *view, viewElement);
    UView* added = view.get();
    parent->addSubview(view.take());
    return added;
}

// Adds a separate view over the same area that carries the cursor. Nothing is added if the element
// names no cursor or the description doesn't have it.
void UIWizard::addCursorView(UView* parent, UView& view, const UIViewElement& element)
{
    if (element.cursor.isEmpty() || !m_description)
        return;
    UCursor* cursor = m_description->getCursor(element.cursor.narrowText());
    if (!cursor)
        return;
    auto* cursorView = new UCursorView(view.getFrame(), cursor, u"");
    cursorView->setAttach(view.getAttach());
    parent->addSubview(cursorView);
}

// Sets the element's font on labels and check boxes, the two classes handled here; text displays
// get theirs in finishTextDisplay. Without a font in the element, the view keeps its own.
void UIWizard::applyElementFont(UView& view, const UIViewElement& element)
{
    UFont font;
    if (!element.getFont(font))
        return;
    if (view.isTypeOf("ULabel", true))
        static_cast<ULabel&>(view).setFont(font);
    else if (view.isTypeOf("UCheckBoxBase", true))
        static_cast<UCheckBoxBase&>(view).setTitleFont(font);
}

// Gathers the property elements marked as embedded among the direct children and hangs them on the
// view as one attribute.
void UIWizard::collectEmbeddedProperties(UView& view, const UIElement& element)
{
    OPtr<UPropertyCollection> properties;
    for (int32 index = 0; index < element.countChildren(); ++index) {
        const UIElement* child = element.getChild(index);
        if (child->getKind() != UIPropertyElement::kKind)
            continue;
        const auto& property = static_cast<const UIPropertyElement&>(*child);
        if (!(property.style & UIPropertyElement::kEmbedded))
            continue;
        // Created on the first match, so a view without embedded properties gets no attribute at
        // all.
        if (!properties)
            properties = adoptRef(new UPropertyCollection);
        properties->addProperty(property);
    }
    // take() together with kAttributeAdopt passes the collection's reference to the attributes.
    if (properties)
        view.attributes().setObject("PropertyCollection", properties.take(), kAttributeAdopt);
}

// Chooses the maker by the element's exact kind. The value that belongs to the element's name is
// looked up beforehand and handed to the makers that work with one. A kind without a case gives
// null, and buildChild then leaves out its children as well.
OPtr<UView> UIWizard::makeElementView(UIElement& element, IController* controller)
{
    auto& viewElement = static_cast<UIViewElement&>(element);
    OPtr<UValue> value = bindElementValue(viewElement, controller);
    switch (element.getKind()) {
    case UIViewElement::kKind: {
        // These two kinds are looked up by name, in templates, class registries or the controller,
        // so variables must be replaced first. The original name is back before finishElementView
        // runs, which is why applyTipKeyMode substitutes again.
        NameSubstitutionScope substituted(*this, element);
        return makeTemplateOrClassView(viewElement, controller);
    }
    case UIControlElement::kKind: {
        NameSubstitutionScope substituted(*this, element);
        return makeControlView(viewElement, controller);
    }
    case UIAlignElement::kKind:
        return makeAlignView(viewElement);
    case UIAlternativeElement::kKind:
        return makeAlternateView(viewElement, value);
    case UIImageElement::kKind:
        return makeImageView(viewElement, controller, value);
    case UILabelElement::kKind:
        return makeLabelView(viewElement, value);
    case UITextViewElement::kKind:
        return makeTextView(viewElement, value);
    case UIExpandableElement::kKind:
        return makeExpandView(viewElement, controller, value);
    case UIRowColElement::kKind:
        return makeRowColumnView(viewElement);
    case UIDecorElement::kKind:
        return makeDecorView(viewElement);
    case UIMultiPaneElement::kKind:
        return makeMultiPaneView(viewElement, value);
    case UIListBoxElement::kKind:
        return makeListBoxView(viewElement, controller, value);
    case UIProgressBarElement::kKind:
        return makeProgressBarView(viewElement, value);
    case UIGraphicsElement::kKind:
        return makeGraphicsView(viewElement);
    case UILinkElement::kKind:
        return makeLinkView(viewElement, controller);
    case UIMatrixElement::kKind:
        return makeMatrixView(viewElement, controller, value);
    case UISizeHandleElement::kKind:
        return makeSizeHandleView(viewElement);
    case UIHoverPadElement::kKind:
        return makeHoverPadView(viewElement, value);
    case UIDragPadElement::kKind:
        return makeDragPadView(viewElement, value);
    case UIExchangeableElement::kKind:
        return makeExchangeableView(viewElement, controller, value);
    case UIButtonElement::kKind:
        return makeButtonView(viewElement, value);
    case UIHelpButtonElement::kKind:
        return makeHelpButtonView(viewElement);
    case UISwitchElement::kKind:
        return makeSwitchView(viewElement, controller, value);
    case UICheckBoxElement::kKind:
        return makeCheckBoxView(viewElement, controller, value);
    case UIRadioButtonElement::kKind:
    case UIBitmapRadioButtonElement::kKind:
        return makeRadioButtonView(viewElement, value);
    case UIRadioGroupElement::kKind:
        return makeRadioGroupView(viewElement, controller, value);
    case UIScrollBarElement::kKind:
        return makeScrollBarView(viewElement, value);
    case UISliderElement::kKind:
        return makeSliderView(viewElement, controller, value);
    case UIRangeSliderElement::kKind:
        return makeRangeSliderView(viewElement, controller, value);
    case UIKnobElement::kKind:
        return makeKnobView(viewElement, value);
    case UIRingKnobElement::kKind:
        return makeRingKnobView(viewElement, controller, value);
    case UITextElement::kKind:
    case UIEditElement::kKind:
    case UIValueBoxElement::kKind:
    case UIOptMenuElement::kKind:
    case UIOptToggleElement::kKind:
    case UIBitmapTextElement::kKind:
        return makeTextControlView(viewElement, value);
    case UIRationalBoxElement::kKind:
        return makeRationalBoxView(viewElement, value);
    case UIUpDownBoxElement::kKind:
        return makeUpDownBoxView(viewElement, value);
    case UIBitmapTextSwitchElement::kKind:
        return makeBitmapTextSwitchView(viewElement, value);
    default:
        return nullptr;
    }
}

// Finds the value object under the element's name. Null is a normal result: for the kinds listed
// here, for names that lead nowhere and for objects that are no UValue.
OPtr<UValue> UIWizard::bindElementValue(const UIViewElement& element, IController* controller)
{
    switch (element.getKind()) {
    case UIViewElement::kKind:
    case UIControlElement::kKind:
    case UIAlignElement::kKind:
    case UICustomViewElement::kKind:
        return nullptr;
    default:
        break;
    }
    OPtr<CmObject> found = resolveValue(element.getName().narrowText(), controller);
    if (!found || !found->isTypeOf("UValue", true))
        return nullptr;
    // Moves the reference from one owner to the other; a rejected object above is released by its
    // own owner instead.
    return adoptRef(static_cast<UValue*>(found.take()));
}

// The element's rectangle with missing extents filled in from the default scheme. Just an extent
// of exactly 0 is replaced: left 5, width 0 and a metric of 20 give right 25. Without a scheme the
// rectangle stays as it is.
URect UIWizard::defaultSizedRect(const UIViewElement& element, int32 widthMetric, int32 heightMetric) const
{
    URect rect(element.getSize());
    UScheme* scheme = getDefaultScheme();
    if (!scheme)
        return rect;
    if (element.width == 0)
        rect.right = rect.left + scheme->getMetric(widthMetric);
    if (element.height == 0)
        rect.bottom = rect.top + scheme->getMetric(heightMetric);
    return rect;
}

// Tries four sources in turn: the controller's own view, a template of that name, a registered
// view class, and finally a plain view with the element's title. So the result is not null even
// for an unknown name.
OPtr<UView> UIWizard::makeTemplateOrClassView(UIViewElement& element, IController* controller)
{
    if (controller) {
        // The controller hands over a reference with the view, which is adopted here without
        // another addRef.
        if (OPtr<UView> own = adoptRef(controller->createView(&element)))
            return own;
    }
    URect rect(element.getSize());
    const char8* name = element.getName().narrowText();
    UIElement* found = m_description ? m_description->findTemplate(name) : nullptr;
    if (found) {
        IController* sub = controller;
        if (controller && !element.getData().isEmpty()) {
            // The data name selects a sub-controller for the template; if there is none, the
            // template gets the outer controller.
            if (IController* published = controller->getSubController(element.getData().narrowText()))
                sub = published;
        }
        OPtr<UView> view = createViewFromTemplate(*static_cast<UITemplateElement*>(found), sub);
        const URect& frame = view->getFrame();
        // The position comes from the element, and so does each extent of at least 1; the rest
        // comes from the template. An element at 10, 20 with width 0 and height 50 and a template
        // of 200 by 80 give 10, 20, 210, 70.
        if (rect.right - rect.left < 1)
            rect.right = rect.left + (frame.right - frame.left);
        if (rect.bottom - rect.top < 1)
            rect.bottom = rect.top + (frame.bottom - frame.top);
        if (!(rect == frame))
            view->setSize(rect, true);
        return view;
    }
    if (UViewClass* record = SkinClassRegistry::findViewClass(name)) {
        OPtr<UView> view = record->getCreator()(element, controller);
        if (view && element.attach)
            view->setAttach(uint16(element.attach));
        // A creator that returns null falls through to the plain view.
        if (view)
            return view;
    }
    return adoptRef(new UView(rect, wideViewText(element.title).wideText()));
}

// Asks the controller first, then the class registered for the element, then the application.
// Unlike makeTemplateOrClassView it has no plain view to fall back on, so the result can be null.
OPtr<UView> UIWizard::makeControlView(UIViewElement& element, IController* controller)
{
    if (controller) {
        if (OPtr<UView> own = adoptRef(controller->createView(&element)))
            return own;
    }
    String controlClass;
    static_cast<UIControlElement&>(element).getKeptClass(controlClass);
    if (UControlClass* record = SkinClassRegistry::findControlClass(controlClass.narrowText())) {
        OPtr<UView> view = record->getCreator()(element, controller);
        if (view && element.attach)
            view->setAttach(uint16(element.attach));
        // A registered class has the last word: if its creator returns null, the application isn't
        // asked.
        return view;
    }
    UApplication* application = UApplication::instance();
    return application ? application->createControl(&element, controller) : nullptr;
}

// Applies what elements of all kinds have in common and lets the controller check the result. It
// runs before the element's children are built and must be given a view that isn't null.
OPtr<UView> UIWizard::finishElementView(OPtr<UView> view, UIViewElement& element, IController* controller)
{
    if (view->isTypeOf("UTextDisplay", true))
        finishTextDisplay(*view, element, controller);
    // Control elements and the kinds derived from them (the key command memo); any control
    // class, not only a plain control.
    UControl* control = SkinClassCasts::castToControl(view.get());
    if (element.isKindOf(UIControlElement::kKind) && control
        && static_cast<UIControlElement&>(element).isDefaultButton())
        control->setDefaultControl(true);
    applyElementFont(*view, element);
    if (!element.tip.isEmpty())
        view->setTooltip(substitutedText(element.tip, true).wideText());
    applyTipKeyMode(*view, element);
    if (!element.tipId.isEmpty())
        view->setTipexId(element.tipId.narrowText());
    std::string category;
    std::string name;
    // A command without exactly one bar sets neither attribute. Each part is substituted on its
    // own, so a variable's value can't shift the split.
    if (splitCommand(element.command.narrowText(), category, name)) {
        view->attributes().setString("commandCategory", substituteVariables(category.c_str(), false), false);
        view->attributes().setString("commandName", substituteVariables(name.c_str(), false), false);
    }
    collectEmbeddedProperties(*view, element);
    if (element.attach)
        view->setAttach(uint16(element.attach));
    // The view is fitted without its skin children here; buildChild repeats this once they are in
    // place.
    if (element.getSize().isEmpty())
        view->autoSize(0, 0);
    // noFocus takes precedence; noRemoteFocus leaves the view able to take focus but has focus
    // navigation pass it by.
    if (element.noFocus)
        view->setWantsFocus(false);
    else if (element.noRemoteFocus == 1)
        view->setFlags(UView::kSkipFocusNavigation, true);
    if (!controller)
        return view;
    // Comes last, so the controller sees the view with its attributes set.
    UView* verified = controller->verifyView(view.get(), &element);
    if (verified == view.get())
        return view;
    // A replacement belongs to the controller, so it gets a reference of its own, and the view
    // made here is released. Null stays null and drops the element.
    return sharedView(verified);
}

// Sets font and background for text displays. The background has two sources: control elements
// keep it as raw text that goes through UColor::parse, while text elements can also name a color
// that resolveColor knows or a color value of the controller.
void UIWizard::finishTextDisplay(UView& view, const UIViewElement& element, IController* controller)
{
    auto& display = static_cast<UTextDisplay&>(view);
    UFont font;
    if (element.getFont(font))
        display.setFont(font);
    UColor color;
    if (element.getKind() == UIControlElement::kKind) {
        const char8* background = static_cast<const UIControlElement&>(element).getKeptText("bgcolor");
        if (background && *background && UColor::parse(background, color))
            display.setBackgroundColor(color);
        // Control elements stop here, before the popup template, which is read from text elements.
        return;
    }
    if (!element.isKindOf(UITextElement::kKind))
        return;
    const auto& text = static_cast<const UITextElement&>(element);
    if (!text.bgColor.isEmpty()) {
        if (resolveColor(text.bgColor.narrowText(), color))
            display.setBackgroundColor(color);
        else if (UColorValue* value = SkinClassCasts::castToColorValue(findControllerObject(controller, text.bgColor, false)))
            display.setColorValue(value);
    }
    applyPopupTemplate(view, text.templateName, controller, text.controllerId);
}

// Decides how a view takes part in automatic tip keys; without that mode it does nothing. An
// explicit id rules out the element's name, and the id "off" takes the view out of the assignment.
void UIWizard::applyTipKeyMode(UView& view, const UIViewElement& element)
{
    if (!isTipExAutoAssign())
        return;
    if (!element.tipId.isEmpty()) {
        if (std::strcmp(element.tipId.narrowText(), "off") == 0)
            disableTipExAutoAssign(&view);
        return;
    }
    if (!element.getName().isEmpty())
        setTipExViewName(&view, substituteVariables(element.getName().narrowText(), false));
}

// Returns a String of its own, so the text stays valid when the next substitution overwrites the
// shared buffer.
String UIWizard::substitutedText(const FString& text, bool translate)
{
    return wideViewText(String(substituteVariables(text.narrowText(), translate)));
}

// Null for an empty name or without a description. With substitute, variables in the name are
// replaced first, so a loop can pick a different bitmap on each pass.
UBitmap* UIWizard::findSkinBitmap(const FString& name, bool substitute)
{
    if (name.isEmpty() || !m_description)
        return nullptr;
    if (!substitute)
        return m_description->getBitmap(name.narrowText());
    const FString substituted(substituteVariables(name.narrowText(), false));
    return m_description->getBitmap(substituted.narrowText());
}

// Looks up a name with the controller, with or without replacing variables. Null is returned
// without a controller or for an empty name, so callers needn't check either beforehand.
CmObject* UIWizard::findControllerObject(IController* controller, const FString& name, bool substitute)
{
    if (!controller || name.isEmpty())
        return nullptr;
    if (!substitute)
        return controller->getObject(name.narrowText());
    const FString substituted(substituteVariables(name.narrowText(), false));
    return controller->getObject(substituted.narrowText());
}

void UIWizard::applyPopupTemplate(UView& view, const FString& name, IController* controller,
    const FString& controllerClass)
{
    UControl* control = SkinClassCasts::castToControl(&view);
    if (name.isEmpty() || !control)
        return;
    // The cast gives null for a null controller and also for one that is no CmObject, so the
    // control can end up with a template but no controller.
    control->setPopupTemplate(name.narrowText(), dynamic_cast<CmObject*>(controller), controllerClass.narrowText());
}

// Adds one line to the build log. A kind without a tag is called "element", so a loop named rows
// could read: skipped element "rows": step below 1.
void UIWizard::noteSkipped(const UIElement& element, const char8* reason)
{
    const char8* tag = UIElementKinds::tagOf(element.getKind());
    m_buildLog.append("skipped ").append(tag ? tag : "element").append(" \"");
    m_buildLog.append(element.getName()).append("\": ").append(reason).append("\n");
}

} // namespace Quillmark
