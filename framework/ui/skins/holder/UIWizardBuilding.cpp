/*
 * Turns a tree of skin elements into nested views by recursion. buildChildren hands each child to
 * buildChild, which either passes the child's content on to the same view, with another controller
 * or further symbols where needed, or has createElementView make a new view and recurses into
 * that. The holder's symbols and variables are shared state during the walk, so conditions and
 * names depend on which elements enclose the current one.
 */
#include "ui/skins/holder/UIWizard.h"

#include "ui/skins/elements/structure/UIControllerElement.h"
#include "ui/skins/elements/structure/UISetElement.h"
#include "ui/skins/elements/structure/UIValueDefineElement.h"
#include "ui/skins/elements/structure/UIVariantElement.h"
#include "ui/skins/holder/DefinedSymbolsScope.h"
#include "ui/skins/holder/ValueDefineStore.h"
#include "ui/skins/holder/ViewBuildContext.h"
#include "ui/skins/model/UIElementKinds.h"
#include "ui/skins/model/UIViewElement.h"
#include "ui/views/controller/IController.h"
#include "ui/views/view/UView.h"

#include <string>
#include <vector>

namespace Quillmark {

namespace {

// The radio group's view builds its own children.
constexpr const char8* kRadioGroupClass = "URadioGroup";

} // namespace

// The original name is saved first, because the destructor puts it back. The substituted text is
// copied into a String, since the holder's buffer lasts only until the next substitution.
UIWizard::NameSubstitutionScope::NameSubstitutionScope(UIWizard& holder, UIElement& element)
    : m_element(element)
    , m_name(element.getName())
{
    element.setName(String(holder.substituteVariables(m_name.narrowText(), false)));
}

UIWizard::NameSubstitutionScope::~NameSubstitutionScope() { m_element.setName(m_name); }

void UIWizard::buildChildren(UView* view, UIElement& element, IController* controller)
{
    for (int32 index = 0; index < element.countChildren(); ++index)
        buildChild(view, *element.getChild(index), controller);
}

// The order of the tests matters: a kind with a structure builder is finished there and never
// reaches the branches below.
void UIWizard::buildChild(UView* view, UIElement& child, IController* controller)
{
    const int32 kind = child.getKind();
    if (const UIElementKinds::StructureBuilder structure = UIElementKinds::builderOf(kind).structure) {
        ViewBuildContext context(*this, child, controller);
        structure(view, child, context);
        return;
    }
    if (kind == UIValueDefineElement::kKind) {
        if (ValueDefineStore* store = ValueDefineStore::instance())
            store->define(static_cast<UIValueDefineElement&>(child), controller);
        return;
    }
    // A variant without a name skips this branch, since evaluateCondition answers false for empty
    // text and would drop its content.
    if (kind == UIVariantElement::kKind && !child.getName().isEmpty()) {
        if (evaluateCondition(child.getName().narrowText(), controller))
            buildChildren(view, child, controller);
        return;
    }
    if (kind == UIControllerElement::kKind) {
        // The name is copied out of the substitution buffer, which building the children may
        // overwrite. Without a sub-controller of that name the whole branch is left out.
        String name(substituteVariables(child.getName().narrowText(), false));
        IController* sub = controller ? controller->getSubController(name.narrowText()) : nullptr;
        if (sub)
            buildChildren(view, child, sub);
        return;
    }
    if (kind == UISetElement::kKind) {
        buildSetChildren(view, child, controller);
        return;
    }
    // Elements that are no views leave no trace in the view tree: their children go straight into
    // the surrounding view.
    if (!child.isKindOf(UIViewElement::kKind)) {
        buildChildren(view, child, controller);
        return;
    }
    UView* made = createElementView(view, child, controller);
    // When no view was made, the element's children are dropped with it.
    if (!made || made->isA(kRadioGroupClass))
        return;
    buildChildren(made, child, controller);
    // Sizing waits until the children have been built in, so that autoSize can take them into
    // account.
    if (static_cast<UIViewElement&>(child).getSize().isEmpty())
        made->autoSize(0, 0);
}

void UIWizard::buildSetChildren(UView* view, UIElement& element, IController* controller)
{
    // The scope must stay a named local: a temporary would end before buildChildren evaluates the
    // conditions that use these symbols.
    DefinedSymbolsScope symbols(*this, splitList(element.getName().narrowText()));
    buildChildren(view, element, controller);
}

// For "a | b" the first bar is at 2, so "a " is trimmed to "a"; the search resumes at 3 and " b"
// gives "b". A trailing bar yields an empty last item: in "a|" start becomes 2, equal to the size,
// and the loop still runs once. Null counts as empty text.
std::vector<std::string> UIWizard::splitList(const char8* text)
{
    std::vector<std::string> items;
    const std::string list(text ? text : "");
    size_t start = 0;
    while (start <= list.size()) {
        const size_t bar = list.find('|', start);
        std::string item = list.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        const size_t first = item.find_first_not_of(" \t\r\n");
        const size_t last = item.find_last_not_of(" \t\r\n");
        items.push_back(first == std::string::npos ? std::string() : item.substr(first, last - first + 1));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return items;
}

// The list is appended to and not cleared, so entries from before the call also make the result
// true. The recursive result is ignored for that reason. Unlike in buildChild, a variant without a
// name is skipped here together with its content.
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

// With a parent, addSubview receives the reference, so the pointer is saved before take() empties
// the holder. Without one, the caller gets the reference and must release it.
UView* UIWizard::createElementView(UView* parent, UIElement& element, IController* controller)
{
    if (!element.isKindOf(UIViewElement::kKind))
        return nullptr;
    const UIElementKinds::ViewBuilder builder = UIElementKinds::builderOf(element.getKind()).view;
    if (!builder)
        return nullptr;
    auto& viewElement = static_cast<UIViewElement&>(element);
    ViewBuildContext context(*this, element, controller);
    OPtr<UView> view = builder(viewElement, context);
    if (!view)
        return nullptr;
    view = finishElementView(std::move(view), viewElement, context);
    if (!view || !parent)
        return view.take();
    // Added before the view itself, so that the cursor view lies beneath it in the subview order.
    addCursorView(parent, *view, viewElement);
    UView* added = view.get();
    parent->addSubview(view.take());
    return added;
}

// A kind without a tag is logged as "element", so a name of Gain and the reason "no builder" give:
// skipped element "Gain": no builder. Lines accumulate across builds, as nothing here clears the
// log.
void UIWizard::noteSkipped(const UIElement& element, const char8* reason)
{
    const char8* tag = UIElementKinds::tagOf(element.getKind());
    m_buildLog.append("skipped ").append(tag ? tag : "element").append(" \"");
    m_buildLog.append(element.getName()).append("\": ").append(reason).append("\n");
}

} // namespace Quillmark
