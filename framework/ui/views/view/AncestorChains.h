#pragma once

namespace Quillmark {

class CmLinkedList;
class UView;

// The lists through which a view hears that an ancestor moved or changed size: each view
// keeps, in its attributes "AncestorMoveDependents" and "AncestorSizeDependents", the
// subviews that want the notice or pass it on (relays). Registration runs when a view joins
// or leaves a live tree.
void enterAncestorChains(UView& view, UView& parent);
void leaveAncestorChains(UView& view, UView& parent);

// The view's list of the chain, or null when it has none yet. A list holds subviews of the
// view only, so the views without subviews (most of a tree) need not look for one.
CmLinkedList* ancestorMoveDependents(const UView& view);
CmLinkedList* ancestorSizeDependents(const UView& view);

} // namespace Quillmark
