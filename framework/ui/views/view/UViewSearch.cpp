// UView: saved view state, the extended tool-tip key and the searches over the tree.

#include "base/objects/attributes/FAttributes.h"
#include "base/objects/containers/CmLinkedList.h"
#include "base/objects/object/CmObjectFilter.h"
#include "ui/views/view/UScrollView.h"
#include "ui/views/view/UView.h"
#include "ui/views/view/UViewClassFilter.h"
#include "ui/views/window/UWindow.h"

namespace Quillmark {

namespace {

// The names up to kViewDepth are shared by storeViewState and restoreViewState, so state stored
// under an old name is not found after a rename.
constexpr const char8* kClientSize = "ClientSize";
constexpr const char8* kFrameRect = "FrameRect";
constexpr const char8* kSubViews = "SubViews";
constexpr const char8* kViewDepth = "View Depth";
constexpr const char8* kTipexId = "tipexID";

bool accepts(CmObjectFilter* filter, UView* view)
{
    return !filter || filter->matches(view);
}

} // namespace

// State

// The descendants that save their state, level by level, each level in list order.
std::vector<UView*> UView::collectSavedViews() const
{
    std::vector<UView*> saved;
    std::vector<UView*> level = copySubviews();
    while (!level.empty()) {
        std::vector<UView*> next;
        for (UView* view : level) {
            // A view without kSavesState is left out, but its descendants are still visited.
            if (view->hasFlags(kSavesState))
                saved.push_back(view);
            view->forEachSubview([&](UView* subview) { next.push_back(subview); });
        }
        level.swap(next);
    }
    return saved;
}

bool UView::storeViewState(FAttributes& attributes)
{
    UPoint clientSize(getWidth(), getHeight());
    attributes.storeObject(kClientSize, clientSize);
    attributes.storeObject(kFrameRect, m_frame);
    for (UView* view : collectSavedViews()) {
        OPtr<FAttributes> entry = adoptRef(new FAttributes);
        view->storeAttributes(*entry);
        // Restoring matches entries to views by position in the list; the depth stored here is the
        // check on that match.
        entry->setInt64(kViewDepth, view->getDepth());
        attributes.addToSubList(kSubViews, entry.take());
    }
    return true;
}

// Gives the view its stored size while the saved views read their attributes, then puts the
// present frame back. Without a stored frame it returns false before changing anything.
bool UView::restoreViewState(FAttributes& attributes)
{
    URect storedFrame;
    if (!attributes.restoreObject(kFrameRect, storedFrame))
        return false;
    Rect target = m_frame;
    bool resize = false;
    UPoint clientSize(getWidth(), getHeight());
    if (attributes.restoreObject(kClientSize, clientSize)) {
        // Only the right and bottom edges move, by the difference in client size: a frame of 0, 0,
        // 100, 50 with a client area of 100 x 50 and a stored one of 300 x 200 gives 0, 0, 300,
        // 200.
        int32 dw = clientSize.x - getWidth();
        int32 dh = clientSize.y - getHeight();
        resize = dw != 0 || dh != 0;
        target.right += dw;
        target.bottom += dh;
    } else {
        // Without a stored client size the stored frame is used as it stands, but a window that is
        // not shown is not resized.
        target = storedFrame;
        resize = static_cast<UView*>(getWindow()) != this || isShown();
    }
    bool restoreFrame = resize && target != m_frame;
    URect present(m_frame);
    if (restoreFrame)
        setSize(URect(target), false);

    // Collected after the resize, so the count compares the views that exist at the stored size.
    std::vector<UView*> saved = collectSavedViews();
    // With a different number of saved views the positions no longer correspond, so no entry is
    // applied.
    if (int32(saved.size()) == attributes.getListCount(kSubViews)) {
        attributes.rewindList(kSubViews);
        for (UView* view : saved) {
            OPtr<FAttributes> entry = adoptRef(attributes.getSubList(kSubViews));
            int64 depth = 0;
            // The first missing entry or differing depth ends the loop. Views restored before it
            // keep their state, and an entry without a depth is accepted.
            if (!entry || (entry->entries().getInt(kViewDepth, depth) && depth != view->getDepth()))
                break;
            view->restoreAttributes(*entry);
        }
    }
    if (restoreFrame)
        setSize(present, false);
    return true;
}

// Tool tips

void UView::setTipexId(const char8* id)
{
    if (!id) {
        remove(kTipexId);
        return;
    }
    setString(kTipexId, id, false);
}

const char8* UView::getTipexId() const
{
    FStringIDAttribute* entry = find(kTipexId);
    if (!entry || !(entry->getFlags() & FAttributeValue::kText))
        return nullptr;
    return entry->getString8();
}

// Ancestors

UView* UView::findParent(CmObjectFilter& filter, bool outermost) const
{
    UView* found = nullptr;
    for (UView* view = m_parent; view; view = view->m_parent) {
        if (!filter.matches(view))
            continue;
        // With outermost set, the walk goes on to the root and each match replaces the one before.
        found = view;
        if (!outermost)
            break;
    }
    return found;
}

UView* UView::findParentIsA(const char8* className) const
{
    for (UView* view = m_parent; view; view = view->m_parent) {
        if (view->isA(className))
            return view;
    }
    return nullptr;
}

// Levels count from the parent, so 3 covers the parent and the two views above it; the view itself
// is not tested.
UScrollView* UView::findScrollView(uint32 levels) const
{
    UView* view = m_parent;
    for (uint32 level = 0; view && level < levels; ++level, view = view->m_parent) {
        if (view->isTypeOf("UScrollView", true))
            return static_cast<UScrollView*>(view);
    }
    return nullptr;
}

// Subviews

UView* UView::findSubview(CmObjectFilter& filter, bool recursive) const
{
    // A view is tested before its descendants, unlike in findViewInWalk, so an outer match wins
    // over one inside it.
    for (UView* view : m_subviews) {
        if (filter.matches(view))
            return view;
        if (UView* found = recursive ? view->findSubview(filter, true) : nullptr)
            return found;
    }
    return nullptr;
}

bool UView::findSubviews(CmObjectFilter& filter, CmContainer& list, bool recursive) const
{
    forEachSubview([&](UView* view) {
        if (filter.matches(view))
            list.add(view);
        if (recursive)
            view->findSubviews(filter, list, true);
    });
    // Tells whether the list holds anything, so entries the caller put in beforehand also give
    // true.
    return !list.isEmpty();
}

bool UView::findSubviewsOfClass(const char8* className, CmContainer& list, bool recursive) const
{
    UViewClassFilter filter(className);
    return findSubviews(filter, list, recursive);
}

bool UView::collectInnermostViews(CmObjectFilter& filter, CmContainer& list) const
{
    bool addedOwn = false;
    forEachSubview([&](UView* view) {
        if (view->collectInnermostViews(filter, list))
            return;
        if (filter.matches(view)) {
            list.add(view);
            addedOwn = true;
        }
    });
    return addedOwn;
}

// Points

UView* UView::findViewAt(const UPoint& p, bool recursive, CmObjectFilter* filter)
{
    // The last subview is asked first. If none answers, this view is the fallback, without a test
    // of p against its own area.
    for (auto view = m_subviews.rbegin(); view != m_subviews.rend(); ++view) {
        if (UView* found = findViewAtSubview(*view, p, recursive, filter))
            return found;
    }
    if (filter)
        return filter->matches(this) ? this : nullptr;
    return this;
}

// The answer of one subview for findViewAt: null when it is hidden or not under p.
UView* UView::findViewAtSubview(UView* subview, const UPoint& p, bool recursive,
    CmObjectFilter* filter)
{
    if (!subview->isShown() || !subview->m_frame.pointInside(p))
        return nullptr;
    if (!recursive)
        return accepts(filter, subview) ? subview : nullptr;
    UPoint inner(p);
    subview->parentToClient(inner);
    return subview->findViewAt(inner, true, filter);
}

// Lists a view before the ones inside it. This view is considered without testing p, since the
// recursion tests each subview's frame before going down.
bool UView::collectViewsAt(const UPoint& p, CmContainer& list, bool recursive,
    CmObjectFilter* filter)
{
    bool added = false;
    if (accepts(filter, this)) {
        list.add(this);
        added = true;
    }
    forEachSubview([&](UView* view) {
        if (!view->isShown() || !view->m_frame.pointInside(p))
            return;
        if (recursive) {
            UPoint inner(p);
            view->parentToClient(inner);
            // The recursive call stands left of the ||, so it still runs once added is true.
            added = view->collectViewsAt(inner, list, true, filter) || added;
        } else if (accepts(filter, view)) {
            list.add(view);
            added = true;
        }
    });
    return added;
}

} // namespace Quillmark
