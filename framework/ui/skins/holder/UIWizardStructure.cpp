/*
 * Builds the elements that arrange other elements: frames, rows and columns, separated groups,
 * loops, mutable blocks and scroll views. buildStructure picks a builder by kind, and the builders
 * send nested elements back through buildChildren, so these elements can contain one another.
 * Loops and mutable blocks work through the holder's variables and symbols, which scope objects
 * take back once the children are built. Separators and loop shifts apply to the subviews that
 * buildChildren has just appended, found by the subview count taken beforehand.
 */
#include "ui/skins/holder/UIWizard.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/UIColElement.h"
#include "ui/skins/elements/UIForElement.h"
#include "ui/skins/elements/UIFrameElement.h"
#include "ui/skins/elements/UIMutableElement.h"
#include "ui/skins/elements/UIRowElement.h"
#include "ui/skins/elements/UIScrollViewElement.h"
#include "ui/skins/elements/UISeparatedElement.h"
#include "ui/views/controller/IController.h"
#include "ui/views/layout/URowColumn.h"
#include "ui/views/layout/USeparatorView.h"
#include "ui/views/view/UScrollView.h"
#include "ui/views/view/UView.h"

#include <list>
#include <string>
#include <vector>

namespace Quillmark {

namespace {

// The loop step flags of a for element.
constexpr uint32 kLoopFailSkip = 0x1;
// Looked at only when kLoopFailSkip is not set. With neither flag, a failed condition ends the
// loop.
constexpr uint32 kLoopFailSpace = 0x2;

// The scroll-bar size (the constructor's last argument) of a scroll view built from a skin.
constexpr int32 kSkinScrollBarSize = 16;

// The decimal text of a loop number as UTF-16.
std::u16string loopNumberText(int64 number)
{
    const std::string digits = std::to_string(number);
    // Digits and the minus sign are ASCII, so widening char by char gives valid UTF-16: -12
    // becomes u"-12".
    return std::u16string(digits.begin(), digits.end());
}

// Defines the imposed symbols that are not yet defined and undefines just those again,
// also when building stops early.
class ImposedSymbols {
public:
    ImposedSymbols(UIWizard& holder, const std::vector<std::string>& symbols)
        : m_holder(holder)
    {
        for (const std::string& symbol : symbols) {
            // A symbol listed twice is already defined the second time round, so it is recorded
            // once and undefined once.
            if (symbol.empty() || holder.isDefined(symbol.c_str()))
                continue;
            holder.define(symbol.c_str());
            m_defined.push_back(symbol);
        }
    }
    ~ImposedSymbols()
    {
        for (const std::string& symbol : m_defined)
            m_holder.undefine(symbol.c_str());
    }
    // A copy would undefine the same symbols a second time.
    ImposedSymbols(const ImposedSymbols&) = delete;
    ImposedSymbols& operator=(const ImposedSymbols&) = delete;

private:
    UIWizard& m_holder;
    std::vector<std::string> m_defined;
};

} // namespace

// Returns true when the element has been dealt with, nested elements included, so buildChild must
// not go on with it; false leaves the element to buildChild. The match is on the exact kind, so a
// kind derived from one of these needs its own case here.
bool UIWizard::buildStructure(UView* view, UIElement& child, IController* controller)
{
    switch (child.getKind()) {
    case UIFrameElement::kKind:
    case UIRowElement::kKind:
    case UIColElement::kKind:
        buildLayoutContainer(view, child, controller);
        return true;
    case UISeparatedElement::kKind:
        buildSeparated(view, child, controller);
        return true;
    case UIForElement::kKind:
        buildForLoop(view, child, controller);
        return true;
    case UIMutableElement::kKind:
        buildMutable(view, child, controller);
        return true;
    case UIScrollViewElement::kKind:
        buildScrollView(view, child, controller);
        return true;
    default:
        return false;
    }
}

// Builds the children into the container first, then sizes the container around them and hands it
// to view. The cast relies on buildStructure sending just the frame, row and column kinds here;
// anything but a row is laid out vertically.
UView* UIWizard::buildLayoutContainer(UView* view, UIElement& element, IController* controller)
{
    auto& frame = static_cast<UIFrameElement&>(element);
    const uint32 direction = element.getKind() == UIRowElement::kKind ? ULayout::kHorizontal : ULayout::kVertical;
    OPtr<URowColumn> container = adoptRef(new URowColumn(URect(0, 0, frame.width, frame.height),
        (frame.style & ~UIFrameElement::kDirections) | direction));
    container->setName(wideViewText(frame.title).wideText());
    container->setMargins(frame.margin, frame.margin, frame.spacing, frame.spacing);
    buildChildren(container.get(), element, controller);

    container->setChildLayoutLocked(true, false);
    container->autoSize(0, 0);
    // The element's width and height act as minimums: with a width of 100, content 80 wide gives a
    // container 100 wide, while content 140 wide stays at 140.
    URect size(container->getFrame());
    if (size.right - size.left < frame.width)
        size.right = size.left + frame.width;
    if (size.bottom - size.top < frame.height)
        size.bottom = size.top + frame.height;
    container->setSize(size, false);
    container->setChildLayoutLocked(false, false);

    if (frame.attach)
        container->setAttach(uint16(frame.attach));
    // Read before take() empties the owner; from then on the parent holds the reference and the
    // returned pointer is borrowed.
    UView* added = container.get();
    view->addSubview(container.take());
    return added;
}

// Puts a separator between each pair of neighbouring views: three built views get two separators,
// one or none gets no separator.
void UIWizard::buildSeparated(UView* view, UIElement& element, IController* controller)
{
    auto& separated = static_cast<UISeparatedElement&>(element);
    const int32 first = view->getSubviewCount();
    buildChildren(view, element, controller);
    // The new views are listed before the first separator goes in, because separators are appended
    // to the same parent and would otherwise be counted as content.
    std::vector<UView*> added;
    for (int32 index = first; index < view->getSubviewCount(); ++index)
        added.push_back(view->getSubviewAt(index));

    UBitmap* bitmap = nullptr;
    if (m_description && !separated.bitmap.isEmpty())
        bitmap = m_description->getBitmap(separated.bitmap.narrowText());
    for (size_t index = 1; index < added.size(); ++index) {
        OPtr<USeparatorView> separator
            = adoptRef(new USeparatorView(added[index - 1], added[index], separated.style, bitmap, 0));
        separator->setMinFirst(separated.minTopLeft);
        separator->setMinSecond(separated.minBottomRight);
        // The controller may keep the separator, replace it, or return null to leave this gap
        // without one.
        UView* kept = controller ? controller->verifyView(separator.get(), &element) : separator.get();
        if (kept == separator.get())
            view->addSubview(separator.take());
        else if (kept) {
            // The controller's own view: the parent takes a reference of its own.
            kept->addRef();
            view->addSubview(kept);
        }
    }
}

void UIWizard::buildForLoop(UView* view, UIElement& element, IController* controller)
{
    auto& loop = static_cast<UIForElement&>(element);
    // The count divides by the step and a step below 1 never reaches the end.
    if (loop.step < 1) {
        noteSkipped(element, "step below 1");
        return;
    }
    // One variable serves all passes and goes when the function returns; its value is replaced at
    // the start of each pass, before the condition is evaluated, so the condition can use it.
    VariableScope variable(this, loop.getName().narrowText(), u"");
    const int64 from = loop.range.x;
    const int64 to = loop.range.y;
    const int64 direction = to > from ? 1 : (to < from ? -1 : 0);
    const int64 increment = loop.step * direction;
    // The range is made positive by the direction, so it works both ways. From 1 to 6 with step 2
    // gives (5 + 1) / 2 = 3 passes: 1, 3, 5. From 3 to 1 with step 1 also gives 3: 3, 2, 1.
    const int64 iterations = ((to - from) * direction + 1) / loop.step;
    int64 current = from;
    Point shift;
    for (int64 pass = 0; pass < iterations; ++pass) {
        variable.setValue(loopNumberText(current).c_str());
        // Advanced ahead of the condition, so that a skipped pass still moves on to the next
        // number.
        current += increment;
        if (!loop.condition.isEmpty() && !evaluateCondition(loop.condition.narrowText(), controller)) {
            if (loop.style & kLoopFailSkip)
                continue;
            if (!(loop.style & kLoopFailSpace))
                break;
        } else {
            const int32 first = view->getSubviewCount();
            buildChildren(view, element, controller);
            shiftSubviews(*view, first, shift);
        }
        // Reached by built passes and by failed ones that leave a space. With an offset of 20 and
        // the second of four passes failing, the others stand at 0, 40 and 60 with kLoopFailSpace,
        // but at 0, 20 and 40 with kLoopFailSkip.
        shift.x += loop.offset.x;
        shift.y += loop.offset.y;
    }
}

// Moves the subviews from index first onwards; earlier ones belong to previous passes or other
// elements and stay put.
void UIWizard::shiftSubviews(UView& view, int32 first, const Point& shift)
{
    if (shift.x == 0 && shift.y == 0)
        return;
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

// Builds the children with extra variables and symbols in force. The condition decides about the
// variables alone: when it fails, the symbols are still imposed and the children still built.
void UIWizard::buildMutable(UView* view, UIElement& element, IController* controller)
{
    auto& mutableElement = static_cast<UIMutableElement&>(element);
    const std::vector<std::string> names = splitList(mutableElement.variable.narrowText());
    const std::vector<std::string> settings = splitList(mutableElement.setting.narrowText());
    // A list constructs each scope in place and does not relocate it when it grows; the destructor
    // of a scope pops a variable, so scopes must not be moved about.
    std::list<VariableScope> variables;
    if (mutableElement.condition.isEmpty()
        || evaluateCondition(mutableElement.condition.narrowText(), controller)) {
        for (size_t index = 0; index < names.size(); ++index) {
            // Names and settings pair up by position; names "a|b" with the setting "1" give a the
            // value 1 and b an empty text.
            const String setting(index < settings.size() ? settings[index].c_str() : "");
            variables.emplace_back(this, names[index].c_str(), wideViewText(setting).wideText());
        }
    }
    ImposedSymbols imposed(*this, splitList(mutableElement.impose.narrowText()));

    if (mutableElement.child.isEmpty()) {
        buildChildren(view, element, controller);
        return;
    }
    auto* plain = new UView(URect(), u"");
    view->addSubview(plain);
    buildTemplateChildren(plain, mutableElement.child, controller);
    plain->autoSize(0, 0);
}

// Builds the template's children straight into view, without a view for the template itself. An
// unknown template adds nothing.
void UIWizard::buildTemplateChildren(UView* view, const FString& templateName, IController* controller)
{
    UIElement* source = m_description ? m_description->findTemplate(templateName.narrowText()) : nullptr;
    if (source)
        buildChildren(view, *source, controller);
}

void UIWizard::buildScrollView(UView* view, UIElement& element, IController* controller)
{
    auto& scroll = static_cast<UIScrollViewElement&>(element);
    if (scroll.child.isEmpty() && element.countChildren() == 0)
        return;
    OPtr<UView> content = adoptRef(new UView(URect(), u""));
    // A named template takes precedence over the element's own children.
    if (scroll.child.isEmpty())
        buildChildren(content.get(), element, controller);
    else
        buildTemplateChildren(content.get(), scroll.child, controller);
    // A single child becomes the content itself, and its wrapper is released by the assignment.
    // Otherwise the wrapper stays and is sized around its children.
    if (content->getSubviewCount() == 1) {
        UView* only = content->getFirstSubview();
        content->removeSubview(only);
        content = adoptRef(only);
    } else {
        content->autoSize(0, 0);
    }

    // A missing extent is taken from the content: left 10, no width and content 120 wide give
    // right 130. This has to happen before take() hands the content over.
    URect frame(scroll.getSize());
    if (frame.right - frame.left <= 0)
        frame.right = frame.left + content->getFrame().right - content->getFrame().left;
    if (frame.bottom - frame.top <= 0)
        frame.bottom = frame.top + content->getFrame().bottom - content->getFrame().top;
    OPtr<UScrollView> scrollView = adoptRef(new UScrollView(frame, scroll.style, content.take(), kSkinScrollBarSize));
    if (scroll.attach)
        scrollView->setAttach(uint16(scroll.attach));

    OPtr<CmObject> horizontal = resolveValue(scroll.horizontalValue.narrowText(), controller);
    // The static cast below is valid only for a UValue, so other objects found under the name are
    // ignored.
    if (horizontal && horizontal->isTypeOf("UValue", true))
        scrollView->setHScrollValueObject(static_cast<UValue*>(horizontal.get()));
    OPtr<CmObject> vertical = resolveValue(scroll.verticalValue.narrowText(), controller);
    if (vertical && vertical->isTypeOf("UValue", true))
        scrollView->setVScrollValueObject(static_cast<UValue*>(vertical.get()));

    UColor color;
    if (!scroll.bgColor.isEmpty() && resolveColor(scroll.bgColor.narrowText(), color))
        scrollView->setBackground(UBrush(color));
    view->addSubview(scrollView.take());
}

} // namespace Quillmark
