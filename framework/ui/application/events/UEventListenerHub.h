#pragma once

#include "base/core/object/FObject.h"
#include "base/core/templates/TArray.h"
#include "base/runtime/valueobjects/IValueObserver.h"
#include "ui/application/events/IUIActionNotifier.h"
#include "ui/application/events/IUIEventHandler.h"
#include "ui/application/events/IUIEventListenerRegistry.h"

namespace Quillmark {

class IUIActionObserver;
class IUIEventListener;

// The component through which outside code watches the user interface: its listeners get
// the events of the global event-handler registry (which the hub joins while it has
// listeners) with window interfaces, coordinates and plain key codes, and its observers
// get the action notices. While it has observers it is also the values' published
// observer, so that each value change a value reports to its target reaches them as a
// value edit. One exists, made on the first request; nothing is counted.
class UEventListenerHub : public FObject,
                          public IUIEventListenerRegistry,
                          public IUIActionNotifier,
                          public IUIEventHandler,
                          public IValueObserver {
public:
    UEventListenerHub() = default;
    ~UEventListenerHub() override;

    // The hub's registry face without a reference; made on demand when create is set.
    static IUIEventListenerRegistry* registry(bool create);
    // The notifier while observers are registered, else null.
    static IUIActionNotifier* actionNotifier();
    // Add and remove an observer through the hub (made on demand); true when it agreed.
    static bool registerObserver(IUIActionObserver* observer);
    static bool unregisterObserver(IUIActionObserver* observer);

    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override;

    // IUIEventListenerRegistry
    tresult addListener(IUIEventListener* listener) override;
    tresult removeListener(IUIEventListener* listener) override;
    tresult addObserver(IUIActionObserver* observer) override;
    tresult removeObserver(IUIActionObserver* observer) override;

    // IUIActionNotifier
    void onKeyCommand(const char8* category, const char8* name, int32 value) override;
    void onAction(int32 first, const char8* name, const char16* title, int32 last) override;
    void onValueEdited(FUnknown* value, int32 first, int32 second) override;
    void onNotice(int32 first, int32 second) override;

    // IValueObserver: a value edit with the value's tag and its integer value.
    void valueChanged(IValue* value) override;

    // IUIEventHandler
    bool onMouseDown(UWindow* window, uint16 modifiers) override;
    bool onMouseUp(UWindow* window, uint16 modifiers) override;
    bool onMouseMove(UWindow* window) override;
    void onMouseLeave(UWindow*) override { }
    bool onMouseWheel(UWindow* window, int32 x, int32 y, int32 horizontal, int32 vertical) override;
    bool onKeyDown(const UKeyCode& key) override;
    bool onKeyUp(const UKeyCode& key) override;
    void onWindowMoved(UWindow* window) override;
    void onWindowSized(UWindow* window) override;
    void onWindowShown(UWindow* window, bool shown) override;
    void onApplicationActivated(bool) override { }

private:
    // Asks the listeners in order until one answers kResultOk.
    template<class Ask>
    bool askUntilTaken(Ask ask);
    template<class Tell>
    void tellAll(Tell tell);
    template<class Tell>
    void tellObservers(Tell tell);

    TArray<IUIEventListener*> m_listeners { 0, 10 };
    TArray<IUIActionObserver*> m_observers { 0, 10 };
};

} // namespace Quillmark
