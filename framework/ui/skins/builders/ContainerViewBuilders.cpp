/*
 * Builds the container views of a skin from its parsed elements, with description, controller,
 * value and holder taken from the build context. Builders that return a view give the caller an
 * owning pointer, or null when something they need is missing; those given a parent add their
 * views to it themselves. Nested elements go to the holder's buildChildren and whole templates to
 * its createViewFromTemplate, along with the controller that serves them. Some views create
 * content inside their constructor; these are made under a CurrentHolderScope, so that the content
 * comes from the same holder.
 */
#include "ui/skins/builders/ContainerViewBuilders.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/expand/UExpandView.h"
#include "ui/application/rack/URackView.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/attributes/UTagList.h"
#include "ui/skins/containers/UCustomView.h"
#include "ui/skins/containers/UCustomViewSettings.h"
#include "ui/skins/containers/UDependentContentView.h"
#include "ui/skins/containers/UExtensibleView.h"
#include "ui/skins/containers/UViewListDescription.h"
#include "ui/skins/containers/UViewListView.h"
#include "ui/skins/containers/UWindowComposerController.h"
#include "ui/skins/containers/UWindowComposerDescription.h"
#include "ui/skins/containers/UWindowComposerView.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/layout/UIAlignElement.h"
#include "ui/skins/elements/structure/UIAlternativeElement.h"
#include "ui/skins/elements/layout/UICustomViewElement.h"
#include "ui/skins/elements/layout/UIDecorElement.h"
#include "ui/skins/elements/layout/UIDependentContentViewElement.h"
#include "ui/skins/elements/structure/UIExchangeableElement.h"
#include "ui/skins/elements/layout/UIExpandableElement.h"
#include "ui/skins/elements/layout/UIExtensibleElement.h"
#include "ui/skins/elements/structure/UIForElement.h"
#include "ui/skins/elements/layout/UIFrameElement.h"
#include "ui/skins/elements/lists/UIItemElement.h"
#include "ui/skins/elements/layout/UIMultiPaneElement.h"
#include "ui/skins/elements/structure/UIMutableElement.h"
#include "ui/skins/elements/layout/UIRackElement.h"
#include "ui/skins/elements/layout/UIRowColElement.h"
#include "ui/skins/elements/layout/UIRowElement.h"
#include "ui/skins/elements/layout/UIScrollViewElement.h"
#include "ui/skins/elements/layout/UISeparatedElement.h"
#include "ui/skins/elements/structure/UITemplateElement.h"
#include "ui/skins/elements/lists/UIViewListElement.h"
#include "ui/skins/holder/CurrentHolderScope.h"
#include "ui/skins/holder/DefinedSymbolsScope.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/holder/ViewBuildContext.h"
#include "ui/skins/registry/SkinClassRegistry.h"
#include "ui/skins/registry/UViewClass.h"
#include "ui/views/controller/IController.h"
#include "ui/views/layout/UAlignView.h"
#include "ui/views/layout/URowColumn.h"
#include "ui/views/layout/USeparatorView.h"
#include "ui/views/panes/UFrame.h"
#include "ui/views/panes/UMultiPane.h"
#include "ui/views/switching/UAlternateView.h"
#include "ui/views/switching/UExchangeableView.h"
#include "ui/views/switching/UTemplateList.h"
#include "ui/views/view/UScrollView.h"
#include "ui/views/view/UView.h"

#include <list>
#include <string>
#include <vector>

namespace Quillmark {

namespace {

// The loop step flags of a for element.
constexpr uint32 kLoopFailSkip = 0x1;
// The skip flag is tested first and wins when both are set. With neither, the first failed
// condition ends the loop.
constexpr uint32 kLoopFailSpace = 0x2;

// The scroll-bar size (the constructor's last argument) of a scroll view built from a skin.
constexpr int32 kSkinScrollBarSize = 16;

// The decimal text of a loop number as UTF-16.
std::u16string loopNumberText(int64 number)
{
    // The text holds only ASCII digits and perhaps a minus sign, so widening each char gives valid
    // UTF-16: -12 becomes u"-12".
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

// Moves the subviews of view from index first on by shift.
void shiftSubviews(UView& view, int32 first, const Point& shift)
{
    // A loop without an offset needs no setSize calls at all.
    if (shift.x == 0 && shift.y == 0)
        return;
    // Views before first belong to earlier passes or to siblings and already stand in their
    // places, so they must not move again.
    for (int32 index = first; index < view.getSubviewCount(); ++index) {
        UView* subview = view.getSubviewAt(index);
        URect frame(subview->getFrame());
        frame.left += shift.x;
        frame.right += shift.x;
        frame.top += shift.y;
        frame.bottom += shift.y;
        subview->setSize(frame, true);
    }
}

// The children of the template of that name into view; nothing when there is none.
void buildTemplateChildren(UView* view, const FString& templateName, ViewBuildContext& context)
{
    // Only the template's children are built; the size and style of the template element itself
    // are not applied here. Without a description or a template of that name, view stays as it
    // was.
    UIDescription* description = context.description();
    UIElement* source = description ? description->findTemplate(templateName.narrowText()) : nullptr;
    if (source)
        context.holder().buildChildren(view, *source, context.controller());
}

// The templates of the description's tag list named by "templatelist", else of the
// element's "item" children; null when there are none.
OPtr<UTemplateList> exchangeableTemplates(const UIViewElement& element, ViewBuildContext& context)
{
    const FString& listName = static_cast<const UIExchangeableElement&>(element).templateList;
    OPtr<UTemplateList> templates;
    UIDescription* description = context.description();
    // A tag list that exists wins even when it has no entries: the result is then an empty list,
    // not null, and the item children are not read. A list name that the description cannot
    // resolve falls through to the items.
    if (!listName.isEmpty() && description) {
        if (OPtr<UTagList> tags = adoptRef(description->createTagList(listName.narrowText()))) {
            templates = adoptRef(new UTemplateList);
            for (const UTagEntry& entry : tags->entries())
                templates->addEntry(entry.name.narrowText(), entry.title.wideText());
            return templates;
        }
    }
    for (int32 index = 0; index < element.countChildren(); ++index) {
        const UIElement* child = element.getChild(index);
        // Children of other kinds are passed over. The test also makes the cast to UIItemElement
        // below valid.
        if (child->getKind() != UIItemElement::kKind)
            continue;
        // Made at the first item, so that null tells buildExchangeable that there was none.
        if (!templates)
            templates = adoptRef(new UTemplateList);
        templates->addEntry(child->getName().narrowText(),
            UIWizard::wideViewText(static_cast<const UIItemElement*>(child)->title).wideText());
    }
    return templates;
}

// The sub-controller that the element's "data" names, when the controller publishes one;
// else the controller.
IController* dataSubController(const UIElement& element, IController* controller)
{
    // Empty data, or a name under which the controller publishes nothing, means the controller
    // itself. The result is therefore null only when the controller is null.
    if (!controller || element.getData().isEmpty())
        return controller;
    IController* published = controller->getSubController(element.getData().narrowText());
    return published ? published : controller;
}

// The substituted title as the name of a row-column view, and the element's "spacing" as
// its margins and spacing.
void nameAndSpaceRowColumn(URowColumn& view, const UIRowColElement& element, ViewBuildContext& context)
{
    view.setName(context.substitutedText(element.title, false).wideText());
    view.setMargins(element.spacingOrigin.x, element.spacingOrigin.y, element.spacingSize.x, element.spacingSize.y);
}

// The custom view settings that the controller publishes under the element's name, else
// new ones from the description's "customsettings" element of that name.
OPtr<UCustomViewSettings> customSettingsOf(const UIViewElement& element, ViewBuildContext& context)
{
    CmObject* published = context.findControllerObject(element.getName(), false);
    // The type test has to come before the static_cast. An object of another type published under
    // this name is ignored, and the description is asked instead.
    if (published && published->isTypeOf("UCustomViewSettings", true)) {
        // The pointer found is borrowed from the controller. The added reference is the one
        // adoptRef takes over, so the caller can release the result without touching the
        // controller's own.
        published->addRef();
        return adoptRef(static_cast<UCustomViewSettings*>(published));
    }
    return UCustomViewSettings::findCustomSettings(
        context.description(), UIWizard::wideViewText(element.getName()).wideText());
}

} // namespace

// Four sources are tried in turn: the controller's createView, a template of the element's name, a
// registered view class of that name and finally a plain view. The controller is asked first and
// can thus override a template or a class.
OPtr<UView> ContainerViewBuilders::buildTemplateOrClassView(UIViewElement& element, ViewBuildContext& context)
{
    // Stands before the first lookup and lasts until the return, so the controller, the template
    // search and the class search all work under the same name substitution.
    UIWizard::NameSubstitutionScope substituted(context.holder(), element);
    IController* controller = context.controller();
    if (controller) {
        // The controller's view comes with a reference for the caller, hence adoptRef. Null means
        // that the controller leaves this element to the steps below.
        if (OPtr<UView> own = adoptRef(controller->createView(&element)))
            return own;
    }
    URect rect(element.getSize());
    const char8* name = element.getName().narrowText();
    UIDescription* description = context.description();
    UIElement* found = description ? description->findTemplate(name) : nullptr;
    if (found) {
        // The template's content is served by the sub-controller that the element's data names,
        // while createView above asked the main controller.
        OPtr<UView> view = context.holder().createViewFromTemplate(
            *static_cast<UITemplateElement*>(found), dataSubController(element, controller));
        const URect& frame = view->getFrame();
        // A side below 1 is taken from the template. An element at 10,10 sized 0 by 30, over a
        // template of 200 by 50, gives a view of 200 by 30 at 10,10.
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
        // An attach of 0 keeps whatever attachment the creator gave the view.
        if (view && element.attach)
            view->setAttach(uint16(element.attach));
        if (view)
            return view;
    }
    // Also reached when a creator returns null. A name that nothing answers to thus yields a plain
    // view with the element's size and title instead of no view.
    return adoptRef(new UView(rect, UIWizard::wideViewText(element.title).wideText()));
}

OPtr<UView> ContainerViewBuilders::buildAlign(UIViewElement& element, ViewBuildContext&)
{
    auto& align = static_cast<UIAlignElement&>(element);
    return adoptRef(new UAlignView(align.getSize(), align.style, align.group.narrowText()));
}

OPtr<UView> ContainerViewBuilders::buildAlternative(UIViewElement& element, ViewBuildContext& context)
{
    auto& alternative = static_cast<UIAlternativeElement&>(element);
    return adoptRef(new UAlternateView(alternative.getSize(), context.value(), alternative.style));
}

OPtr<UView> ContainerViewBuilders::buildExpandable(UIViewElement& element, ViewBuildContext& context)
{
    auto& expandable = static_cast<UIExpandableElement&>(element);
    IController* controller = context.controller();
    // The base and expand templates go in by name and are not looked up here, so a name without a
    // template does not stop the view from being made.
    OPtr<UExpandView> view = adoptRef(new UExpandView(expandable.getSize(), expandable.style,
        UIWizard::wideViewText(expandable.title).wideText(), expandable.base.narrowText(),
        expandable.expandTemplate.narrowText(), controller, context.value(),
        UIWizard::wideViewText(expandable.id).wideText()));
    // A sizer that resolves to no value leaves the size value unset. The reference held here ends
    // with this block.
    if (OPtr<UValue> sizer = context.resolvedValue(expandable.sizer))
        view->setSizeValue(sizer.get());
    return view;
}

OPtr<UView> ContainerViewBuilders::buildRowColumn(UIViewElement& element, ViewBuildContext& context)
{
    auto& rowColumn = static_cast<UIRowColElement&>(element);
    OPtr<URowColumn> view = adoptRef(new URowColumn(rowColumn.getSize(), rowColumn.style));
    view->getLayout().cellSize = rowColumn.itemExtent;
    nameAndSpaceRowColumn(*view, rowColumn, context);
    return view;
}

OPtr<UView> ContainerViewBuilders::buildRack(UIViewElement& element, ViewBuildContext& context)
{
    auto& rack = static_cast<UIRackElement&>(element);
    OPtr<URackView> view = adoptRef(new URackView(rack.getSize(), rack.style, context.value()));
    // A rack is a row-column view too and shares its naming and margins, but unlike buildRowColumn
    // this builder does not pass on the element's item extent.
    nameAndSpaceRowColumn(*view, rack, context);
    return view;
}

OPtr<UView> ContainerViewBuilders::buildExtensible(UIViewElement& element, ViewBuildContext& context)
{
    auto& extensible = static_cast<UIExtensibleElement&>(element);
    UIDescription* description = context.description();
    // The base template is required: without it there is nothing to extend and the element yields
    // no view.
    UIElement* base = description ? description->findTemplate(extensible.base.narrowText()) : nullptr;
    if (!base)
        return nullptr;
    UIWizard& holder = context.holder();
    // One controller serves both the base view and the extensible view around it, so data names
    // the sub-controller for the two together.
    IController* controller = dataSubController(element, context.controller());
    OPtr<UView> baseView = holder.createViewFromTemplate(*static_cast<UITemplateElement*>(base), controller);
    if (!baseView)
        return nullptr;
    // The view may extend as it is made: with this holder, current or not.
    CurrentHolderScope building(&holder);
    // take() passes the base view's reference on to the new view, and baseView is empty
    // afterwards.
    OPtr<UExtensibleView> view = adoptRef(new UExtensibleView(extensible.getSize(), context.value(), extensible.style,
        baseView.take(), controller, extensible.extension.narrowText(), extensible.minTopLeft,
        extensible.minBottomRight, extensible.separatorSize));
    // The scope above ends with this function. A holder other than the shared instance is
    // therefore handed to the view as a counted pointer, for use after the build.
    if (&holder != &UIWizard::instance())
        view->setWizard(IPtr<UIWizard>(&holder));
    return view;
}

OPtr<UView> ContainerViewBuilders::buildCustomView(UIViewElement& element, ViewBuildContext& context)
{
    OPtr<UCustomViewSettings> settings = customSettingsOf(element, context);
    // Neither the controller nor the description has settings under the element's name, so there
    // is nothing to construct the view from.
    if (!settings)
        return nullptr;
    auto& custom = static_cast<UICustomViewElement&>(element);
    OPtr<UCustomView> view = adoptRef(new UCustomView(custom.getSize(), settings.take(), context.controller()));
    view->getLayout().setMargins(
        custom.spacingOrigin.x, custom.spacingOrigin.y, custom.spacingSize.x, custom.spacingSize.y);
    return view;
}

OPtr<UView> ContainerViewBuilders::buildViewList(UIViewElement& element, ViewBuildContext& context)
{
    OPtr<UViewListDescription> list
        = UViewListDescription::createViewListDescription(static_cast<UIViewListElement&>(element));
    if (!list)
        return nullptr;
    // The view builds its shown children as it is made: with this holder, current or not.
    CurrentHolderScope building(&context.holder());
    // The scope is still active while this expression runs the constructor. get() only lends the
    // list; the reference held here is dropped on return.
    return adoptRef<UView>(new UViewListView(element.getSize(), list.get(), context.controller()));
}

OPtr<UView> ContainerViewBuilders::buildWindowComposerView(UIViewElement& element, ViewBuildContext& context)
{
    OPtr<UWindowComposerDescription> composer
        = UWindowComposerDescription::findDefinition(context.description(), element.getName().narrowText());
    if (!composer)
        return nullptr;
    // The composer's controller loads its settings template into the skin being built.
    CurrentHolderScope building(&context.holder());
    // The new controller is given the context's controller, and the view gets the new one in its
    // place.
    OPtr<UWindowComposerController> controller
        = adoptRef(new UWindowComposerController(composer.get(), context.controller()));
    return adoptRef<UView>(new UWindowComposerView(element.getSize(), controller.get()));
}

OPtr<UView> ContainerViewBuilders::buildDependentContentView(UIViewElement& element, ViewBuildContext& context)
{
    UValue* value = context.value();
    // This view is built around its value, so an element without one yields no view.
    if (!value)
        return nullptr;
    auto& dependent = static_cast<UIDependentContentViewElement&>(element);
    // The holder goes in as an argument here, where buildViewList makes it the current one
    // instead.
    return adoptRef<UView>(new UDependentContentView(dependent.getSize(), value, dependent.templateName.narrowText(),
        context.controller(), nullptr, &context.holder(), int32(dependent.style)));
}

OPtr<UView> ContainerViewBuilders::buildDecor(UIViewElement& element, ViewBuildContext& context)
{
    auto& decor = static_cast<UIDecorElement&>(element);
    OPtr<UFrame> view = adoptRef(new UFrame(decor.getSize(), decor.style, nullptr));
    UColor color;
    // A color that does not resolve leaves the frame with the brush it was constructed with.
    if (!decor.bgColor.isEmpty() && context.resolveColor(decor.bgColor.narrowText(), color))
        view->setBrush(UBrush(color));
    if (!decor.title.isEmpty())
        view->setName(context.substitutedText(decor.title, false).wideText());
    if (decor.attach)
        view->setAttach(uint16(decor.attach));
    return view;
}

OPtr<UView> ContainerViewBuilders::buildMultiPane(UIViewElement& element, ViewBuildContext& context)
{
    auto& multiPane = static_cast<UIMultiPaneElement&>(element);
    OPtr<UMultiPane> view = adoptRef(new UMultiPane(multiPane.getSize(), multiPane.style));
    if (!multiPane.title.isEmpty())
        view->setName(UIWizard::wideViewText(multiPane.title).wideText());
    view->setValue(context.value());
    // A width of 0 or less sets no fixed tab width.
    if (multiPane.tabWidth > 0)
        view->setFixedTabWidth(multiPane.tabWidth);
    return view;
}

OPtr<UView> ContainerViewBuilders::buildExchangeable(UIViewElement& element, ViewBuildContext& context)
{
    OPtr<UTemplateList> templates = exchangeableTemplates(element, context);
    // Null only when there is neither a tag list nor an item child. An existing but empty tag list
    // still gives a view.
    if (!templates)
        return nullptr;
    auto& exchangeable = static_cast<UIExchangeableElement&>(element);
    return adoptRef<UView>(new UExchangeableView(templates.get(), exchangeable.getSize(), context.value(),
        exchangeable.style, context.controller()));
}

void ContainerViewBuilders::buildLayoutContainer(UView* parent, UIElement& element, ViewBuildContext& context)
{
    auto& frame = static_cast<UIFrameElement&>(element);
    // The element's kind decides the direction, whatever its style says: the direction bits are
    // masked out of the style before this one is set, so a row stays horizontal even if its style
    // asks for vertical.
    const uint32 direction = element.getKind() == UIRowElement::kKind ? ULayout::kHorizontal : ULayout::kVertical;
    OPtr<URowColumn> container = adoptRef(new URowColumn(URect(0, 0, frame.width, frame.height),
        (frame.style & ~UIFrameElement::kDirections) | direction));
    container->setName(UIWizard::wideViewText(frame.title).wideText());
    container->setMargins(frame.margin, frame.margin, frame.spacing, frame.spacing);
    // The children have to be in place before autoSize below, which sizes the container to them.
    context.holder().buildChildren(container.get(), element, context.controller());

    // The lock spans autoSize and the enlargement below. An early return put between here and the
    // unlocking call would leave it on.
    container->setChildLayoutLocked(true, false);
    container->autoSize(0, 0);
    URect size(container->getFrame());
    // Width and height act as minimums. With a width of 200, a container autosized to 150 becomes
    // 200 wide and one autosized to 260 stays at 260.
    if (size.right - size.left < frame.width)
        size.right = size.left + frame.width;
    if (size.bottom - size.top < frame.height)
        size.bottom = size.top + frame.height;
    container->setSize(size, false);
    container->setChildLayoutLocked(false, false);

    if (frame.attach)
        container->setAttach(uint16(frame.attach));
    parent->addSubview(container.take());
}

void ContainerViewBuilders::buildSeparated(UView* parent, UIElement& element, ViewBuildContext& context)
{
    auto& separated = static_cast<UISeparatedElement&>(element);
    IController* controller = context.controller();
    // Views that the parent already holds are left out: only those built from this index on get
    // separators.
    const int32 first = parent->getSubviewCount();
    context.holder().buildChildren(parent, element, controller);
    // The views are noted before any separator is added, because separators go into the same
    // parent and would otherwise be paired too. Three views give two separators, one between the
    // first and second and one between the second and third; a single view gives none.
    std::vector<UView*> added;
    for (int32 index = first; index < parent->getSubviewCount(); ++index)
        added.push_back(parent->getSubviewAt(index));

    UBitmap* bitmap = nullptr;
    UIDescription* description = context.description();
    if (description && !separated.bitmap.isEmpty())
        bitmap = description->getBitmap(separated.bitmap.narrowText());
    for (size_t index = 1; index < added.size(); ++index) {
        OPtr<USeparatorView> separator
            = adoptRef(new USeparatorView(added[index - 1], added[index], separated.style, bitmap, 0));
        separator->setMinFirst(separated.minTopLeft);
        separator->setMinSecond(separated.minBottomRight);
        // The controller may keep, replace or refuse each separator. If it answers null or another
        // view, the separator made here is not taken, and its owning pointer drops it at the end
        // of the pass.
        UView* kept = controller ? controller->verifyView(separator.get(), &element) : separator.get();
        if (kept == separator.get())
            parent->addSubview(separator.take());
        else if (kept) {
            // The controller's own view: the parent takes a reference of its own.
            kept->addRef();
            parent->addSubview(kept);
        }
    }
}

void ContainerViewBuilders::buildForLoop(UView* parent, UIElement& element, ViewBuildContext& context)
{
    auto& loop = static_cast<UIForElement&>(element);
    UIWizard& holder = context.holder();
    IController* controller = context.controller();
    // The count divides by the step and a step below 1 never reaches the end.
    if (loop.step < 1) {
        holder.noteSkipped(element, "step below 1");
        return;
    }
    // One variable serves all passes and gets a new text in each. Its scope ends with this
    // function, after the children of the last pass are built.
    UIWizard::VariableScope variable(&holder, loop.getName().narrowText(), u"");
    const int64 from = loop.range.x;
    const int64 to = loop.range.y;
    const int64 direction = to > from ? 1 : (to < from ? -1 : 0);
    const int64 increment = loop.step * direction;
    // The span is counted in the running direction, both ends included. From 1 to 4 with step 2
    // gives 4 / 2 = 2 passes, with 1 and 3; from 3 to 1 with step 1 gives three, with 3, 2 and 1.
    // Equal ends with step 1 give one pass.
    const int64 iterations = ((to - from) * direction + 1) / loop.step;
    int64 current = from;
    Point shift;
    for (int64 pass = 0; pass < iterations; ++pass) {
        variable.setValue(loopNumberText(current).c_str());
        // Advanced before the condition is tested, so that the continue below still moves on to
        // the next number. The variable already holds the number of this pass.
        current += increment;
        if (!loop.condition.isEmpty() && !holder.evaluateCondition(loop.condition.narrowText(), controller)) {
            // The flags differ in the gap they leave. Take offset 0,20, numbers 1 to 3 and a
            // condition that fails at 2: skipping bypasses the shift below and puts the views of 3
            // at 20, while spacing lets the shift grow and puts them at 40.
            if (loop.style & kLoopFailSkip)
                continue;
            if (!(loop.style & kLoopFailSpace))
                break;
        } else {
            const int32 first = parent->getSubviewCount();
            holder.buildChildren(parent, element, controller);
            shiftSubviews(*parent, first, shift);
        }
        shift.x += loop.offset.x;
        shift.y += loop.offset.y;
    }
}

void ContainerViewBuilders::buildMutable(UView* parent, UIElement& element, ViewBuildContext& context)
{
    auto& mutableElement = static_cast<UIMutableElement&>(element);
    UIWizard& holder = context.holder();
    const std::vector<std::string> names = UIWizard::splitList(mutableElement.variable.narrowText());
    const std::vector<std::string> settings = UIWizard::splitList(mutableElement.setting.narrowText());
    // A list constructs each scope in place and never moves it, whereas a growing vector would
    // have to relocate its elements.
    std::list<UIWizard::VariableScope> variables;
    // A failed condition withholds only the variables. The imposed symbols and the children below
    // still follow.
    if (mutableElement.condition.isEmpty()
        || holder.evaluateCondition(mutableElement.condition.narrowText(), context.controller())) {
        for (size_t index = 0; index < names.size(); ++index) {
            // Names beyond the last setting get an empty text: names a and b with the single
            // setting 5 give 5 for a and nothing for b. Surplus settings are ignored.
            const String setting(index < settings.size() ? settings[index].c_str() : "");
            variables.emplace_back(&holder, names[index].c_str(), UIWizard::wideViewText(setting).wideText());
        }
    }
    // Lives until the function returns, as the variables do, so whatever is built below sees both.
    DefinedSymbolsScope imposed(holder, UIWizard::splitList(mutableElement.impose.narrowText()));

    if (mutableElement.child.isEmpty()) {
        holder.buildChildren(parent, element, context.controller());
        return;
    }
    auto* plain = new UView(URect(), u"");
    // The parent takes over the reference from new, and plain stays usable as its subview. If the
    // template is not found, an empty view remains in the parent.
    parent->addSubview(plain);
    buildTemplateChildren(plain, mutableElement.child, context);
    plain->autoSize(0, 0);
}

void ContainerViewBuilders::buildScrollView(UView* parent, UIElement& element, ViewBuildContext& context)
{
    auto& scroll = static_cast<UIScrollViewElement&>(element);
    // With neither a child template nor child elements there is nothing to scroll, and the parent
    // gets no view.
    if (scroll.child.isEmpty() && element.countChildren() == 0)
        return;
    IController* controller = context.controller();
    OPtr<UView> content = adoptRef(new UView(URect(), u""));
    if (scroll.child.isEmpty())
        context.holder().buildChildren(content.get(), element, controller);
    else
        buildTemplateChildren(content.get(), scroll.child, context);
    // A lone view becomes the content itself, without the wrapper around it. It has to leave the
    // wrapper first, because the assignment to content then releases the wrapper. No views, or
    // several, stay in the wrapper, which is sized to them.
    if (content->getSubviewCount() == 1) {
        UView* only = content->getFirstSubview();
        content->removeSubview(only);
        content = adoptRef(only);
    } else {
        content->autoSize(0, 0);
    }

    URect frame(scroll.getSize());
    // A side of 0 or less is taken from the content: a size of 0 by 100 around content of 300 by
    // 500 gives a frame of 300 by 100. This has to happen before content.take() below empties the
    // pointer.
    if (frame.right - frame.left <= 0)
        frame.right = frame.left + content->getFrame().right - content->getFrame().left;
    if (frame.bottom - frame.top <= 0)
        frame.bottom = frame.top + content->getFrame().bottom - content->getFrame().top;
    OPtr<UScrollView> scrollView = adoptRef(new UScrollView(frame, scroll.style, content.take(), kSkinScrollBarSize));
    if (scroll.attach)
        scrollView->setAttach(uint16(scroll.attach));

    // The two scroll values are resolved independently, so a skin may name one, both or neither.
    if (OPtr<UValue> horizontal = context.resolvedValue(scroll.horizontalValue))
        scrollView->setHScrollValueObject(horizontal.get());
    if (OPtr<UValue> vertical = context.resolvedValue(scroll.verticalValue))
        scrollView->setVScrollValueObject(vertical.get());

    UColor color;
    if (!scroll.bgColor.isEmpty() && context.resolveColor(scroll.bgColor.narrowText(), color))
        scrollView->setBackground(UBrush(color));
    parent->addSubview(scrollView.take());
}

} // namespace Quillmark
