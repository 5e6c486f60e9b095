/*
 * Starts the handlers that skins attach to views when the mouse moves, presses or releases, or a
 * switch clicks. The first setHandler call installs the collection with the view layer and the
 * switches. From then on moves are compared with the remembered hover view, while presses and
 * releases search the window's view tree for a set. A set is held by an IPtr while it runs, since
 * a handler may cause its view to be removed.
 */
#include "ui/skins/builders/UIEventCollection.h"

#include "ui/controls/ControlServices.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/scripting/UAnimationExecutor.h"
#include "ui/skins/scripting/UIScript.h"
#include "ui/skins/scripting/UIScriptContext.h"
#include "ui/skins/scripting/UIScriptExecutor.h"
#include "ui/views/animation/UFilmStripAnimation.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/window/UWindow.h"

#include <cstring>
#include <utility>

namespace Quillmark {

namespace {

// Both "script:" and "inline:" are 7 characters long, so one length serves to compare the prefix
// and to skip it: "script:Blink" leaves "Blink".
constexpr size_t kEventPrefixLength = 7;

void fireSwitchEvent(UView& view, int32 event)
{
    UIEventCollection::instance().trigger(&view, event);
}

// A window of type UWindow::kModal other than window takes every event.
bool isBehindModalWindow(UWindow& window)
{
    // Without a desktop or a modal window nothing is blocked, and the modal window itself still
    // gets its events.
    IViewDesktop* desktop = viewDesktop();
    UWindow* modal = desktop ? desktop->findWindowOfType(UWindow::kModal) : nullptr;
    return modal && modal != &window;
}

} // namespace

UIEventCollection::~UIEventCollection()
{
    // Another collection may have been installed since, and its registration must stay.
    if (viewEventCollection() == this) {
        setViewEventCollection(nullptr);
        ControlServices::setViewEventFirer(nullptr);
    }
}

UIEventCollection& UIEventCollection::instance()
{
    static UIEventCollection collection;
    return collection;
}

void UIEventCollection::activate()
{
    m_active = true;
    setViewEventCollection(this);
    ControlServices::setViewEventFirer(fireSwitchEvent);
}

void UIEventCollection::setHandler(UView* view, int32 index, UIEventHandler* handler)
{
    // Adopted before the null check, so that the caller's reference is given up even when there is
    // no view to file the handler under.
    OPtr<UIEventHandler> adopted = adoptRef(handler);
    if (!view)
        return;
    if (!m_active)
        activate();
    IPtr<UIEventHandlerSet>& set = m_sets[view];
    if (!set)
        set = adoptRef(new UIEventHandlerSet);
    set->setHandler(index, adopted.take());
}

UIEventHandlerSet* UIEventCollection::findSet(const UView* view) const
{
    auto found = m_sets.find(view);
    return found == m_sets.end() ? nullptr : found->second.get();
}

bool UIEventCollection::trigger(UView* view, int32 index)
{
    IPtr<UIEventHandlerSet> set = findSet(view);
    if (!set)
        return false;
    set->start(index);
    return true;
}

bool UIEventCollection::hasHandlers(UView* view) const
{
    return findSet(view) != nullptr;
}

UIEventHandler* UIEventCollection::getHandler(UView* view, int32 index) const
{
    UIEventHandlerSet* set = findSet(view);
    return set ? set->getHandler(index) : nullptr;
}

void UIEventCollection::removeView(UView* view)
{
    if (view == m_hoverView) {
        m_hoverView = nullptr;
        m_hoverSet = nullptr;
    }
    auto found = m_sets.find(view);
    if (found == m_sets.end())
        return;
    // Moved out before the erase so that the set outlives its map entry: it can still be compared
    // with m_hoverSet, and its handlers are released only once the map is consistent.
    IPtr<UIEventHandlerSet> set = std::move(found->second);
    m_sets.erase(found);
    if (set == m_hoverSet)
        m_hoverSet = nullptr;
}

void UIEventCollection::onMouseMove(UWindow& window, const UPoint& point)
{
    if (isBehindModalWindow(window))
        return;
    UView* found = window.findViewAt(point, true, nullptr);
    if (!found || !found->isShown() || found == m_hoverView)
        return;
    IPtr<UView> view = found;
    // The old set is forgotten before its mouseout handler runs, and the new view's set is looked
    // up only afterwards, because the handler may change the sets.
    if (IPtr<UIEventHandlerSet> previous = std::exchange(m_hoverSet, nullptr))
        previous->start(kOnMouseout);
    IPtr<UIEventHandlerSet> set = findSet(view);
    m_hoverView = view;
    if (!set)
        return;
    // Stored before the start, so that a removeView call made by the handler can still clear it.
    m_hoverSet = set;
    set->start(kOnMouseover);
}

UIEventHandlerSet* UIEventCollection::findPressedSet(UView& view, const UPoint& point) const
{
    // The last subview is tried first, and its own set only after those of its descendants. A hit
    // subview with no set in its branch does not end the search: the siblings before it are tried
    // next. The set of view itself is not considered.
    for (int32 index = view.getSubviewCount() - 1; index >= 0; --index) {
        UView* subview = view.getSubviewAt(index);
        if (!subview->isShown())
            continue;
        UPoint inner(point);
        subview->parentToClient(inner);
        if (!subview->hitTest(inner))
            continue;
        if (UIEventHandlerSet* set = findPressedSet(*subview, inner))
            return set;
        if (UIEventHandlerSet* set = findSet(subview))
            return set;
    }
    return nullptr;
}

void UIEventCollection::onButton(UWindow& window, const UPoint& point, int32 index)
{
    if (isBehindModalWindow(window))
        return;
    if (IPtr<UIEventHandlerSet> set = findPressedSet(window, point))
        set->start(index);
}

void UIEventCollection::onMouseDown(UWindow& window, const UPoint& point)
{
    onButton(window, point, kOnMousedown);
}

void UIEventCollection::onMouseUp(UWindow& window, const UPoint& point)
{
    onButton(window, point, kOnMouseup);
}

OPtr<UIEventHandler> UIEventCollection::createHandler(const UIDescription& description, const char8* attribute,
    UView& view, UAnimatedBitmap* bitmap)
{
    if (!attribute || !attribute[0])
        return nullptr;
    // Once a prefix matches, a failure gives null; the text is not tried as an animation name.
    if (std::strncmp(attribute, "script:", kEventPrefixLength) == 0) {
        UIScript* script = description.getScript(attribute + kEventPrefixLength);
        return script ? OPtr<UIEventHandler>(adoptRef(new UIScriptExecutor(script, &view))) : nullptr;
    }
    if (std::strncmp(attribute, "inline:", kEventPrefixLength) == 0) {
        UIScriptContext* context = description.mayRunScripts() ? UIScriptContext::instance() : nullptr;
        IScriptEngineContext::Handle handle
            = context ? context->compile(attribute + kEventPrefixLength, -1, nullptr) : nullptr;
        if (!handle)
            return nullptr;
        OPtr<UIScript> script = adoptRef(new UIScript(handle));
        return adoptRef(new UIScriptExecutor(script.get(), &view));
    }
    OPtr<UAnimation> animation = description.createAnimation(attribute, &view, bitmap);
    if (!animation)
        return nullptr;
    return adoptRef(new UAnimationExecutor(animation.get(), bitmap));
}

} // namespace Quillmark
