#pragma once

namespace Quillmark {

class UMenu;

// Told when a framework menu is about to be tracked as a popup and when the popup closed.
// One observer per module, installed by whoever needs to know (none by default).
class IPopupMenuObserver {
public:
    virtual void popupOpening(UMenu* menu) = 0;
    virtual void popupClosed(UMenu* menu) = 0;

    static IPopupMenuObserver* installed();
    // Null removes the observer.
    static void install(IPopupMenuObserver* observer);

protected:
    ~IPopupMenuObserver() = default;
};

} // namespace Quillmark
