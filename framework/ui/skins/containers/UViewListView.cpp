/*
 * Builds the children of the shown items, lays them out in a row or column and lets the mouse drag
 * the boundaries between them. A changed visibility value reaches notify, which has rebuild add or
 * remove children and then call layout. layout takes the current lengths from makeEntries, has
 * ViewListLayout distribute them unless the list sizes to its content, and places the children.
 * Lengths set by drag or resizeSubview are kept as preferredLength in the description's items, so
 * they outlive the child views.
 */
#include "ui/skins/containers/UViewListView.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/skins/containers/UViewListDescription.h"
#include "ui/skins/containers/UViewListInjectionController.h"
#include "ui/skins/containers/ViewListLayout.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/controller/IController.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <climits>

namespace Quillmark {

namespace {

constexpr const char8* kSplitHorizontalCursor = "split-horizontal";
constexpr const char8* kSplitVerticalCursor = "split-vertical";

} // namespace

UViewListView::UViewListView(const URect& size, UViewListDescription* description, IController* controller)
    : UView(size, nullptr)
    , m_description(description)
    , m_controller(controller)
{
    // The order matters: rebuild reads the values that attachValues sets, and the injection
    // controller is offered before the children are built with the same controller, so they can
    // already find it.
    attachValues();
    findInjectionController();
    if (m_injectionController)
        m_injectionController->addView(this);
    rebuild(true);
}

UViewListView::UViewListView(const UViewListView& other)
    : UView(other)
    , m_description(other.m_description)
    , m_controller(other.m_controller)
    , m_injectionController(other.m_injectionController)
    , m_hotItem(other.m_hotItem)
    , m_stateFlags(other.m_stateFlags)
{
}

UViewListView::~UViewListView()
{
    if (m_injectionController)
        m_injectionController->removeView(this);
    // The shared description may outlive this view, so its items must not keep pointing here. The
    // checks spare a value or child that by now belongs to another view.
    for (int32 i = 0; m_description && i < m_description->countItems(); i++) {
        UViewListItem* item = m_description->getItem(i);
        if (item->visibility && item->visibility->getTarget() == this)
            item->visibility->setTarget(nullptr, item->visibility->getTag(), false);
        if (item->view && item->view->getParent() == this)
            item->view = nullptr;
    }
}

bool UViewListView::isVertical() const
{
    return !m_description || m_description->isVertical();
}

void UViewListView::attachValues()
{
    for (int32 i = 0; m_description && i < m_description->countItems(); i++) {
        UViewListItem& item = *m_description->getItem(i);
        if (item.valueName.isEmpty())
            continue;
        UValue* found = m_controller ? m_controller->findValue(item.valueName.narrowText()) : nullptr;
        // A value the controller already has keeps its tag and state, so default-hide does not
        // affect it; a value made below starts at 1 unless that flag is set.
        if (found) {
            found->setTarget(this, found->getTag(), false);
            item.visibility = found;
            continue;
        }
        OPtr<UValue> made = adoptRef(new UValue);
        made->setTarget(this, 0, false);
        if (!item.hasFlag(UViewListItem::kDefaultHide))
            made->setValue(1);
        item.visibility = made.get();
    }
}

void UViewListView::findInjectionController()
{
    if (!m_controller || !m_description || m_description->getName().isEmpty())
        return;
    const char8* name = m_description->getName().narrowText();
    // Lists with the same controller id share the injection controller found here. If setObject
    // refuses a new one, m_injectionController stays null and the constructor registers nothing.
    CmObject* offered = m_controller->getObject(name);
    if (offered && offered->isTypeOf("UViewListInjectionController", true)) {
        m_injectionController = static_cast<UViewListInjectionController*>(offered);
        return;
    }
    OPtr<UViewListInjectionController> made = adoptRef(new UViewListInjectionController);
    if (m_controller->setObject(name, made.get(), true))
        m_injectionController = made.get();
}

bool UViewListView::buildChild(UViewListItem& item)
{
    UIWizard* holder = UIWizard::current();
    if (!holder)
        return false;
    OPtr<UView> child = UIWizard::unwrapSingleChild(holder->createView(item.name.narrowText(), m_controller.get()));
    if (!child)
        return false;
    child->setAttach(isVertical() ? (kAttachLeft | kAttachRight) : (kAttachTop | kAttachBottom));
    // The preferred length goes before the default, and the maximum, applied last, before the
    // minimum. With no preferred length, default 120, minimum 150 and maximum 140 give 140; a
    // minimum of 50 alone lifts -1 to 50. A result of 0 or less leaves the template's own size.
    int32 length = item.preferredLength > 0 ? item.preferredLength : item.defaultLength;
    if (item.minLength > 0 && length < item.minLength)
        length = item.minLength;
    if (item.maxLength > 0 && length > item.maxLength)
        length = item.maxLength;
    const Rect& frame = child->getFrame();
    if (length > 0) {
        child->setSize(URect(frame.left, frame.top, isVertical() ? frame.right : frame.left + length,
                           isVertical() ? frame.top + length : frame.bottom),
            false);
    }
    // Kept in the item, this length brings the child back at the same size after it has been
    // hidden and shown again.
    if (item.preferredLength < 1)
        item.preferredLength = lengthOf(child->getFrame());
    item.view = child.get();
    addSubview(child.take());
    return true;
}

// Compares the items' values with the children they have, so a call with nothing to change does no
// layout. An item whose child could not be built keeps a null view and is tried again at the next
// call.
void UViewListView::rebuild(bool initial)
{
    if (!m_description)
        return;
    bool changed = false;
    UViewListItem* firstBuilt = nullptr;
    for (int32 i = 0; i < m_description->countItems(); i++) {
        UViewListItem& item = *m_description->getItem(i);
        const bool hidden = item.visibility && item.visibility->getValue() == 0;
        if (hidden && item.view) {
            // This reference keeps the child alive through its removal; release() gives back the
            // one that buildChild handed over with take().
            IPtr<UView> leaving = item.view;
            if (UView* parent = leaving->getParent()) {
                parent->removeSubview(leaving.get());
                leaving->release();
            }
            item.view = nullptr;
            changed = true;
        } else if (!hidden && !item.view && !item.name.isEmpty() && buildChild(item)) {
            firstBuilt = firstBuilt ? firstBuilt : &item;
            changed = true;
        }
    }
    if (!changed)
        return;
    if (initial)
        layout(kFitEmptyFrame, nullptr);
    else
        layout(kChildChanged, firstBuilt);
}

ViewListLayout UViewListView::makeEntries()
{
    ViewListLayout entries(!isVertical());
    for (int32 i = 0; m_description && i < m_description->countItems(); i++) {
        UViewListItem* item = m_description->getItem(i);
        UView* child = item->view.get();
        if (!child || !child->getParent())
            continue;
        // An empty nested list is left out, so it gets no share of the length and has no boundary
        // to drag.
        if (child->isTypeOf("UViewListView", true) && child->getSubviewCount() == 0)
            continue;
        entries.add(item, isVertical() ? child->getHeight() : child->getWidth());
    }
    return entries;
}

void UViewListView::fitEmptyFrame()
{
    const Rect& frame = getFrame();
    if (!frame.isEmpty())
        return;
    // Fills in just the empty direction, with the largest child and not the sum: a frame 200 wide
    // and 0 high over children of 80 x 20 and 120 x 30 becomes 200 x 30.
    int32 widest = 0;
    int32 tallest = 0;
    forEachSubview([&](UView* child) {
        const Rect& r = child->getFrame();
        widest = std::max(widest, r.right - r.left);
        tallest = std::max(tallest, r.bottom - r.top);
    });
    Rect fitted = frame;
    if (frame.bottom - frame.top <= 0)
        fitted.bottom = fitted.top + tallest;
    if (frame.right - frame.left <= 0)
        fitted.right = fitted.left + widest;
    if (fitted == frame)
        return;
    // The earlier state is put back afterwards, so a lock that was already set stays set.
    const bool wasLocked = hasFlags(kChildLayoutLocked);
    setFlags(kChildLayoutLocked, true);
    setSize(URect(fitted.left, fitted.top, fitted.right, fitted.bottom), false);
    setFlags(kChildLayoutLocked, wasLocked);
}

bool UViewListView::mayGrowUpstream(bool grow)
{
    if (!grow || !m_description->hasStyle(UViewListDescription::kSizeUpstream))
        return grow;
    UWindow* window = getWindow();
    return !window || window->canChangeSize();
}

void UViewListView::placeChildren(const ViewListLayout& entries, Point& end)
{
    const bool redraw = isAttached();
    for (const ViewListEntry& entry : entries.entries) {
        UView* child = entry.item->view.get();
        URect r = isVertical() ? URect(0, end.y, getWidth(), end.y + entry.length)
                               : URect(end.x, 0, end.x + entry.length, getHeight());
        child->setSize(r, redraw);
        // The size is read back from the child, not taken from the entry, so the next child starts
        // at this one's actual end.
        if (isVertical())
            end.y += child->getHeight();
        else
            end.x += child->getWidth();
    }
}

void UViewListView::layout(uint32 mode, UViewListItem* fixed)
{
    if (!m_description)
        return;
    if (mode & kFitEmptyFrame)
        fitEmptyFrame();
    Rect client(0, 0, getWidth(), getHeight());
    const Rect before = client;
    const bool grow = mayGrowUpstream((mode & kChildChanged) != 0);
    ViewListLayout entries = makeEntries();
    const bool toContent = m_description->hasStyle(UViewListDescription::kSizeToContent);
    // distribute works on client; if it then differs from before, a list that sizes upstream may
    // ask for that size with growTo below.
    if (!toContent)
        entries.distribute(client, grow, fixed);
    Point end;
    placeChildren(entries, end);
    const Rect& frame = getFrame();
    // Children of 20, 30 and 50 in a vertical list give a height of 100. Asking through the parent
    // lets an enclosing view list record the new length and lay itself out again.
    if (toContent) {
        URect sized(frame.left, frame.top, isVertical() ? frame.right : frame.left + end.x,
            isVertical() ? frame.top + end.y : frame.bottom);
        if (getParent())
            getParent()->resizeSubview(this, sized, true);
        else
            setSize(sized, false);
        return;
    }
    if (m_description->hasStyle(UViewListDescription::kSizeUpstream) && grow && client != before) {
        URect size(0, 0, client.right - client.left, client.bottom - client.top);
        growTo(size, true);
    }
}

// Corrects the proposal along the axis and returns false if it had to. A child fixed at 100 and a
// sizable one with minimum 30 need 130, so 120 becomes 130. The upper limit holds only when every
// entry has a maximum: with 100 and 200, 400 becomes 300.
bool UViewListView::checkSize(URect& proposed)
{
    if (!m_description)
        return true;
    ViewListLayout entries = makeEntries();
    int32 least = 0;
    int32 largest = 0;
    bool limited = !entries.entries.empty();
    for (const ViewListEntry& entry : entries.entries) {
        least += entry.item->minimumFor(entry.length);
        if (entry.item->maxLength > 0)
            largest += entry.item->maxLength;
        else
            limited = false;
    }
    const int32 extent = lengthOf(proposed);
    int32 wanted = extent;
    if (extent < least)
        wanted = least;
    else if (limited && extent > largest)
        wanted = largest;
    if (wanted == extent)
        return true;
    if (isVertical())
        proposed.bottom = proposed.top + wanted;
    else
        proposed.right = proposed.left + wanted;
    return false;
}

// Lengths of 100, 50 and 80 put the boundaries at 100 and 150; the end of the last entry is not
// one. If both neighbours are sizable, the one after the boundary is chosen, by its leading edge.
// The search goes on after a match, so the later of two boundaries within reach wins.
UViewListItem* UViewListView::findBoundary(const UPoint& p, bool& leading)
{
    ViewListLayout entries = makeEntries();
    const int32 position = along(p);
    UViewListItem* found = nullptr;
    int32 boundary = 0;
    const size_t count = entries.entries.size();
    for (size_t i = 0; i + 1 < count; i++) {
        boundary += entries.entries[i].length;
        UViewListItem* before = entries.entries[i].item;
        UViewListItem* after = entries.entries[i + 1].item;
        if (!(before->isSizable() || after->isSizable()))
            continue;
        if (position < boundary - kGrabDistance || position > boundary + kGrabDistance)
            continue;
        leading = after->isSizable();
        found = leading ? after : before;
    }
    return found;
}

void UViewListView::setSplitCursor()
{
    setCursorByName(isVertical() ? kSplitVerticalCursor : kSplitHorizontalCursor);
}

// onMouseMove and onMouseUp call this too, so that m_hotItem, without which onMouseDown starts no
// drag, follows the pointer.
bool UViewListView::onMouseEnter(UPoint& p)
{
    bool leading = false;
    UViewListItem* found = findBoundary(p, leading);
    if (found != m_hotItem.get()) {
        m_hotItem = found;
        m_stateFlags = leading ? (m_stateFlags | kLeadingEdge) : (m_stateFlags & ~kLeadingEdge);
        if (found)
            setSplitCursor();
        else
            setCursor(nullptr);
    }
    return m_hotItem != nullptr;
}

bool UViewListView::onMouseDown(UPoint& p)
{
    if (!m_hotItem)
        return UView::onMouseDown(p);
    // Capture keeps the moves coming when the pointer leaves the window during the drag.
    if (IViewDesktop* desktop = viewDesktop())
        desktop->setCaptureWindow(getWindow());
    m_stateFlags |= kDragging;
    return true;
}

bool UViewListView::onMouseMove(UPoint& p)
{
    if (m_stateFlags & kDragging) {
        drag(p);
        return true;
    }
    return onMouseEnter(p);
}

bool UViewListView::onMouseUp(UPoint& p)
{
    if (!(m_stateFlags & kDragging))
        return UView::onMouseUp(p);
    m_stateFlags &= ~kDragging;
    if (IViewDesktop* desktop = viewDesktop())
        desktop->setCaptureWindow(nullptr);
    onMouseEnter(p);
    return true;
}

bool UViewListView::onMouseLeave(UPoint&)
{
    if (m_stateFlags & kDragging)
        return false;
    setCursor(nullptr);
    return true;
}

void UViewListView::drag(const UPoint& p)
{
    UViewListItem* hot = m_hotItem.get();
    if (!hot || !hot->view)
        return;
    ViewListLayout entries = makeEntries();
    Rect r = hot->view->getFrame();
    const int32 pos = along(p);
    int32 length = 0;
    int32& leadingEdge = isVertical() ? r.top : r.left;
    int32& trailingEdge = isVertical() ? r.bottom : r.right;
    // The start may move back until the items before are at their minima. With those adding up to
    // 100, a trailing edge at 300 and a maximum of 180, a pointer at 80 gives first 100, then 120,
    // and a length of 180.
    if (m_stateFlags & kLeadingEdge) {
        int32 start = 0;
        for (const ViewListEntry& entry : entries.entries) {
            if (entry.item == hot)
                break;
            start += entry.item->minimumFor(entry.length);
        }
        const int32 end = trailingEdge;
        int32 newStart = pos < start ? start : std::min(pos, end);
        if (hot->minLength > 0 && end - newStart < hot->minLength)
            newStart = end - hot->minLength;
        if (hot->maxLength > 0 && end - newStart > hot->maxLength)
            newStart = end - hot->maxLength;
        leadingEdge = newStart;
        length = end - newStart;
    } else {
        // The mirror case keeps room for the minima of the items after: in a view of 400 with 100
        // needed behind, a pointer at 350 stops at 300.
        const int32 start = leadingEdge;
        int32 after = 0;
        bool passed = false;
        for (const ViewListEntry& entry : entries.entries) {
            if (passed)
                after += entry.item->minimumFor(entry.length);
            passed = passed || entry.item == hot;
        }
        const int32 limit = (isVertical() ? getHeight() : getWidth()) - after;
        int32 newEnd = pos < start ? start : std::min(pos, limit);
        if (hot->minLength > 0 && newEnd - start < hot->minLength)
            newEnd = start + hot->minLength;
        if (hot->maxLength > 0 && newEnd - start > hot->maxLength)
            newEnd = start + hot->maxLength;
        trailingEdge = newEnd;
        length = newEnd - start;
    }
    // Both the preferred length and the child's size must be set before layout, which reads the
    // lengths from the children and gets this item as the fixed one.
    hot->preferredLength = length;
    hot->view->setSize(URect(r.left, r.top, r.right, r.bottom), true);
    layout(0, hot);
}

void UViewListView::onSize(const URect& oldClient)
{
    UView::onSize(oldClient);
    // A list that sizes to its content is resized by layout itself, so laying it out again from
    // here would call layout from within layout.
    if (!m_description || m_description->hasStyle(UViewListDescription::kSizeToContent))
        return;
    const int32 before = isVertical() ? oldClient.bottom - oldClient.top : oldClient.right - oldClient.left;
    // A change across the axis needs no layout, since the attach bits from buildChild cover that
    // direction.
    if (before != (isVertical() ? getHeight() : getWidth()))
        layout(0, nullptr);
}

bool UViewListView::resizeSubview(UView* view, const URect& frame, bool redraw)
{
    UViewListItem* owner = nullptr;
    for (int32 i = 0; m_description && i < m_description->countItems(); i++) {
        if (m_description->getItem(i)->view.get() == view)
            owner = m_description->getItem(i);
    }
    // The length a child asks for becomes its preferred one, and the item is fixed in the layout
    // that follows. For a view that belongs to no item, nothing is recorded or fixed.
    if (owner)
        owner->preferredLength = lengthOf(frame);
    UView::resizeSubview(view, frame, redraw);
    layout(kChildChanged, owner);
    return true;
}

void UViewListView::notify(CmObject* sender, int32 message)
{
    if (!sender || !sender->isTypeOf("UValue", true)) {
        UView::notify(sender, message);
        return;
    }
    // Which value changed does not matter, as rebuild goes through the items and finds the
    // differences itself.
    if (message == UValue::kChanged)
        rebuild(false);
}

} // namespace Quillmark
