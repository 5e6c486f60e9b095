/*
 * Keeps on a view a list of the direct children to be told when an ancestor moves or changes size,
 * one list for each kind of change. Entering climbs from the parent towards the root and marks
 * views as relays; leaving climbs the same way and undoes it, so both calls need the same
 * dependent flags on the view.
 */
#include "ui/views/view/AncestorChains.h"

#include "base/objects/containers/CmLinkedList.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

namespace {

struct Chain {
    const char8* name;
    uint32 dependent;
    uint32 relay;
};

constexpr Chain kMoveChain { "AncestorMoveDependents", UView::kAncestorMoveDependent,
    UView::kAncestorMoveRelay };
constexpr Chain kSizeChain { "AncestorSizeDependents", UView::kAncestorSizeDependent,
    UView::kAncestorSizeRelay };

CmLinkedList* dependents(const UView& view, const Chain& chain)
{
    return static_cast<CmLinkedList*>(view.getObject(chain.name, "CmLinkedList"));
}

CmLinkedList* makeDependents(UView& view, const Chain& chain)
{
    if (CmLinkedList* list = dependents(view, chain))
        return list;
    auto* list = new CmLinkedList;
    // The view adopts the list, which is left out of streaming and copying.
    view.setObject(chain.name, list, kAttributeAdopt, kAttributeNotStreamed | kAttributeNotCopied);
    return list;
}

void enter(UView& view, UView& ancestor, const Chain& chain)
{
    makeDependents(ancestor, chain)->add(&view);
    // A flagged ancestor is already listed with its own parent, so the climb can stop.
    if (ancestor.hasFlags(chain.dependent | chain.relay) || !ancestor.getParent())
        return;
    ancestor.setFlags(chain.relay, true);
    enter(ancestor, *ancestor.getParent(), chain);
}

void leave(UView& view, UView& ancestor, const Chain& chain)
{
    CmLinkedList* list = dependents(ancestor, chain);
    // While another child remains listed, the ancestor must stay a relay.
    if (!list || !list->remove(&view) || !list->isEmpty())
        return;
    // An ancestor that is itself dependent keeps its own entry further up.
    if (!ancestor.hasFlags(chain.relay) || ancestor.hasFlags(chain.dependent))
        return;
    ancestor.setFlags(chain.relay, false);
    if (UView* parent = ancestor.getParent())
        leave(ancestor, *parent, chain);
}

} // namespace

void enterAncestorChains(UView& view, UView& parent)
{
    if (view.hasFlags(UView::kAncestorSizeDependent))
        enter(view, parent, kSizeChain);
    if (view.hasFlags(UView::kAncestorMoveDependent))
        enter(view, parent, kMoveChain);
}

void leaveAncestorChains(UView& view, UView& parent)
{
    if (view.hasFlags(UView::kAncestorSizeDependent))
        leave(view, parent, kSizeChain);
    if (view.hasFlags(UView::kAncestorMoveDependent))
        leave(view, parent, kMoveChain);
}

CmLinkedList* ancestorMoveDependents(const UView& view)
{
    return dependents(view, kMoveChain);
}

CmLinkedList* ancestorSizeDependents(const UView& view)
{
    return dependents(view, kSizeChain);
}

} // namespace Quillmark
