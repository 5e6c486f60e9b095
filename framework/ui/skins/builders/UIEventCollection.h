#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"
#include "ui/skins/scripting/UIEventHandlerSet.h"
#include "ui/views/environment/IViewEventCollection.h"

#include <unordered_map>

namespace Quillmark {

class UIDescription;
class UAnimatedBitmap;

// The handlers skins give views for their UI events, by view, and the view last found
// under the mouse. Windows report mouse moves, presses and releases, and switches report
// their on and off clicks; the collection starts the view's handler of the event. Windows
// report nothing until the first handler is filed.
class UIEventCollection : public CmObject, public IViewEventCollection {
    QM_CLASS(UIEventCollection, CmObject)
public:
    // The events, by slot index.
    enum Event : int32 {
        kOnMouseover = 0,
        kOnMouseout = 1,
        kOnMousedown = 2,
        kOnMouseup = 3,
        kOnSwitchon = 4,
        kOnSwitchoff = 5,
    };

    UIEventCollection() = default;
    UIEventCollection(const UIEventCollection&) = delete;
    UIEventCollection& operator=(const UIEventCollection&) = delete;
    // Stops reaching windows, views and switches when it is the one installed.
    ~UIEventCollection() override;

    // The process-wide collection, made on first use.
    static UIEventCollection& instance();

    // Files the handler (taking over the caller's reference; null empties the slot) under
    // the view and event, making the view's set; the collection becomes active.
    void setHandler(UView* view, int32 index, UIEventHandler* handler);
    // Starts the view's handler of the event (index -1: stops the current one); false
    // when the view has no handlers.
    bool trigger(UView* view, int32 index);
    bool hasHandlers(UView* view) const;
    UIEventHandler* getHandler(UView* view, int32 index) const;
    bool isActive() const { return m_active; }
    UView* getHoverView() const { return m_hoverView; }

    // The handler a skin attribute names for view: "script:" and a script name of the
    // description, "inline:" and a script text, or an animation name of the description
    // for the animated bitmap. Null for an empty text and for what cannot be made;
    // scripts only when the description may run scripts.
    static OPtr<UIEventHandler> createHandler(const UIDescription& description, const char8* attribute, UView& view,
        UAnimatedBitmap* bitmap);

    // IViewEventCollection
    void onMouseMove(UWindow& window, const UPoint& point) override;
    void onMouseDown(UWindow& window, const UPoint& point) override;
    void onMouseUp(UWindow& window, const UPoint& point) override;
    void removeView(UView* view) override;

private:
    UIEventHandlerSet* findSet(const UView* view) const;
    // The deepest shown view under point (in view's coordinates) among view's subviews,
    // topmost first, that has a set; its set or null.
    UIEventHandlerSet* findPressedSet(UView& view, const UPoint& point) const;
    void onButton(UWindow& window, const UPoint& point, int32 index);
    // Installs the collection in the view layer and with the switches.
    void activate();

    std::unordered_map<const UView*, IPtr<UIEventHandlerSet>> m_sets;
    // Neither is retained: a view's destruction removes it.
    UView* m_hoverView = nullptr;
    UIEventHandlerSet* m_hoverSet = nullptr;
    bool m_active = false;
};

} // namespace Quillmark
