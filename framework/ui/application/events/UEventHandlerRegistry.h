#pragma once

#include "base/core/templates/TArray.h"
#include "base/objects/object/CmObject.h"
#include "ui/application/events/IUIEventHandler.h"

namespace Quillmark {

// The list of global UI event handlers. It exists while it has handlers; event sources
// reach it through its published handler face (handler()), which is null without it.
// Consumable events go to every handler in list order and count as consumed when one
// answered true; notifications go to every handler. The handlers are borrowed.
class UEventHandlerRegistry : public CmObject, public IUIEventHandler {
    QM_CLASS(UEventHandlerRegistry, CmObject)
public:
    UEventHandlerRegistry() = default;
    // A copy of the handler list; the copy is not published.
    UEventHandlerRegistry(const UEventHandlerRegistry& other);
    ~UEventHandlerRegistry() override;

    // Makes and publishes the registry on first use; the same handler may be added twice.
    // True.
    static bool addHandler(IUIEventHandler* handler);
    // Releases the registry with its last handler.
    static void removeHandler(IUIEventHandler* handler);
    // The published registry and its face; null while there is none.
    static UEventHandlerRegistry* instance();
    static IUIEventHandler* handler();

    int32 countHandlers() const { return m_handlers.count(); }
    [[nodiscard]] CmObject* clone() const override;

    // IUIEventHandler
    bool onMouseDown(UWindow* window, uint16 modifiers) override;
    bool onMouseUp(UWindow* window, uint16 modifiers) override;
    bool onMouseMove(UWindow* window) override;
    void onMouseLeave(UWindow* window) override;
    bool onMouseWheel(UWindow* window, int32 x, int32 y, int32 horizontal, int32 vertical) override;
    bool onKeyDown(const UKeyCode& key) override;
    bool onKeyUp(const UKeyCode& key) override;
    void onWindowMoved(UWindow* window) override;
    void onWindowSized(UWindow* window) override;
    void onWindowShown(UWindow* window, bool shown) override;
    void onApplicationActivated(bool active) override;

private:
    // Asks every handler, the count read again after each call; true when one took it.
    template<class Ask>
    bool askAll(Ask ask);

    TArray<IUIEventHandler*> m_handlers { 0, 10 };
};

} // namespace Quillmark
