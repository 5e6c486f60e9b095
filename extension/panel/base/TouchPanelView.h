#pragma once

#include "extension/panel/widgets/BitmapLoader.h"

#include "ui/views/view/UView.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"

#include <list>
#include <map>
#include <unordered_map>
#include <vector>

class KIV_Model;
class KIV_Notification;
class LabelPane;
class LabelPaneSelector;
class NumKeyEdit;
class ViewManager;

namespace JMU {
class MultiFunctionDisplayManager;
}

namespace Quillmark {
class IUpdateHandler;
class IValue;
class UBitmap;
class UControl;
class UValue;
} // namespace Quillmark

// The base of every touch page: a view of the whole panel with an optional background
// bitmap, whose controls are bound to host values, and which depends on the host objects it
// observes exactly while it is active (shown by the view manager). A bound control's change
// is written to its host value; a host change reaches its control only while the page is
// active, and activation copies every bound host value to its control. A refresh from the
// host never writes to the host: only a user's change of a control does.
//
// Rules of use: the view manager (or a tab view) constructs the page, calls createContent
// once, then activates and deactivates it. Observed host objects are held without a
// reference; the page forgets one that announces its end (message 2 or 3) and never calls it
// again. Main thread only.
class TouchPanelView : public Quillmark::UView, public BitmapLoader {
    QM_CLASS(TouchPanelView, UView)
public:
    static constexpr Quillmark::int32 kWidth = 800;
    static constexpr Quillmark::int32 kHeight = 480;

    // background names the skin bitmap drawn at 0, 0; null for none.
    TouchPanelView(ViewManager* viewManager, Quillmark::FUnknown* hostContext, KIV_Model* model,
        JMU::MultiFunctionDisplayManager* displayManager, const Quillmark::char8* background);
    ~TouchPanelView() override;

    // Ties control's value object to hostValue; false (changing nothing) when hostValue is
    // bound already. A null hostValue only removes the control's binding.
    bool bindValue(Quillmark::UControl* control, Quillmark::IValue* hostValue);
    // Removes the control's binding and stops observing its host value.
    void unbindValue(Quillmark::UControl* control);
    // Each object is listed once; the page depends on it while active.
    void observe(Quillmark::FUnknown* object);
    void unobserve(Quillmark::FUnknown* object);
    // Drops object from the observed list and the bindings without calling it: for an object
    // that is gone (a vanished channel's values).
    void forgetObserved(Quillmark::FUnknown* object);
    bool isObserved(Quillmark::FUnknown* object) const;
    // held leaves the observed objects and found (or none) joins them in its place.
    void swapObserved(Quillmark::IValue*& held, Quillmark::IValue* found);
    // While the page is active, the rect of the panel is redrawn (an empty rect: all of it).
    void invalidateArea(const Quillmark::Rect& rect);
    // While the page is active, the whole panel is redrawn.
    void invalidatePanel() { invalidateArea(Quillmark::Rect()); }
    // The control value bound to hostValue, or null.
    Quillmark::UValue* boundControlValue(Quillmark::IValue* hostValue) const;

    // Builds the page's controls; called once after construction.
    virtual void createContent() { }
    // Tabbed pages go to their next tab (after the last, the first); true when they did.
    virtual bool selectNextTab() { return false; }
    virtual bool selectTab(Quillmark::int32) { return false; }
    // The view manager's availability flag (true at start).
    virtual void setAvailable(bool) { }
    virtual void activate();
    virtual void deactivate();
    // Counted: true adds a suspension, false ends one (nothing at none).
    virtual void setSuspended(bool on);
    // Closes the page's open popup lists.
    virtual void closePopups() { }
    // The page's own label pane (or none): the old one is detached, the new one attached
    // (driving the knobs) while the page is active and not suspended.
    void setLabelPane(LabelPane* pane);
    LabelPane* labelPane() const { return m_labelPane.get(); }
    // The page's current label pane selector (or none): the old one is deactivated, the new
    // one activated while the page is active and not suspended.
    void setLabelPaneSelector(LabelPaneSelector* selector);
    LabelPaneSelector* labelPaneSelector() const { return m_labelPaneSelector; }
    // The selector's choice or shape changed.
    virtual void labelPageSelected(LabelPaneSelector*) { }
    // A popup list of the page reports a changed choice; the page reads it from the list.
    virtual void popupEvent(Quillmark::UView*) { }
    // A change the project model reports while the page is active.
    virtual void modelChanged(KIV_Notification&) { }

    bool isActive() const { return m_active; }
    ViewManager* viewManager() const { return m_viewManager; }
    JMU::MultiFunctionDisplayManager* displayManager() const { return m_displayManager; }
    Quillmark::int32 suspendCount() const { return m_suspendCount; }
    bool isListening() const { return m_listening; }

    // Host to control for bound values; forgets objects that announce their end.
    void update(Quillmark::FUnknown* changed, Quillmark::int32 message) override;
    // Control to host: a bound control value whose integer differs from its host value's is
    // written inside an edit of the host value.
    void notify(Quillmark::CmObject* sender, Quillmark::int32 message) override;
    bool draw(const Quillmark::URect& update) override;
    // Touches never fall through a page.
    bool onMouseDown(Quillmark::UPoint& p) override;
    bool onMouseUp(Quillmark::UPoint& p) override;
    bool onMouseMove(Quillmark::UPoint&) override { return true; }

protected:
    Quillmark::FUnknown* hostContext() const { return m_hostContext; }
    KIV_Model* model() const { return m_model.get(); }
    Quillmark::IUpdateHandler* updateHandler() const { return m_updateHandler.get(); }
    // The page's numeric fields, activated and deactivated with it.
    void addNumEdit(NumKeyEdit* edit);
    // While the page is active, a touch gives the keypad focus to field (null: takes it
    // away); true when a field holds the focus then, and the touch is spent.
    bool focusTouchedField(NumKeyEdit* field);
    // A page's pointer loops run while this holds: the finger is down on the active, visible
    // page of a shown panel.
    bool tracking();
    // A value of the page's own, 0 to 1 at start (told to its dependents): a new host integer
    // from the host context, or a framework value where the host makes none.
    Quillmark::OPtr<Quillmark::IValue> makeOwnValue(Quillmark::int32 start);
    // The same over minimum to maximum (the minimum set first).
    Quillmark::OPtr<Quillmark::IValue> makeOwnValue(
        Quillmark::int32 start, Quillmark::int32 minimum, Quillmark::int32 maximum);

private:
    class ModelObserver;

    bool showsLabelPanes() const { return m_active && m_suspendCount == 0; }
    void startListening();
    void stopListening();
    // Removes object from the observed list; unregisters it while listening when asked.
    void dropObserved(Quillmark::FUnknown* object, bool unregister);
    void dropBinding(Quillmark::IValue* hostValue);

    ViewManager* m_viewManager;
    Quillmark::FUnknown* m_hostContext;
    Quillmark::IPtr<KIV_Model> m_model;
    JMU::MultiFunctionDisplayManager* m_displayManager;
    Quillmark::OPtr<Quillmark::IUpdateHandler> m_updateHandler;
    Quillmark::IPtr<Quillmark::UBitmap> m_background;
    Quillmark::OPtr<ModelObserver> m_modelObserver;
    bool m_active = false;
    Quillmark::int32 m_suspendCount = 0;
    bool m_listening = false;
    std::vector<Quillmark::IPtr<NumKeyEdit>> m_numEdits;
    Quillmark::IPtr<LabelPane> m_labelPane;
    // Held by the page's view tree.
    LabelPaneSelector* m_labelPaneSelector = nullptr;
    // In the order observed (the order of the refresh on activation), each with its place in
    // the list, so that observing and dropping stay constant-time on a page observing many
    // objects (the overview tab's track list).
    std::list<Quillmark::FUnknown*> m_observed;
    std::unordered_map<Quillmark::FUnknown*, std::list<Quillmark::FUnknown*>::iterator> m_observedAt;
    std::map<Quillmark::IValue*, Quillmark::IPtr<Quillmark::UValue>> m_bindings;
    std::map<Quillmark::UValue*, Quillmark::IValue*> m_reverseBindings;
};
