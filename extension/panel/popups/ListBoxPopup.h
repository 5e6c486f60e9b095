#pragma once

#include "extension/panel/widgets/BitmapLoader.h"
#include "extension/panel/widgets/IListBoxOwner.h"
#include "extension/panel/widgets/PanelFade.h"

#include "ui/views/view/UView.h"

#include "base/core/object/OPtr.h"

class TouchPanelView;

namespace Quillmark {
class UDrawDevice;
class UTimer;
} // namespace Quillmark

// The panel's choice dialog: over its page (veiled in 75 percent black except the anchor
// rectangle, the field that opened it) it shows one or two lists, fades in and out over
// kFadeMs, hands touches inside its area to the lists and closes on a touch outside it.
// Every chosen item is reported to the page (popupEvent), which reads the member's chosen
// indexes and usually closes the popup; the popup never closes on a choice. Its frame is the
// whole panel.
//
// Rules of use: a page creates its popups once and releases them with itself. While the page
// is active its popups are subviews of the view manager; on deactivation the page removes
// them and closes them at once (buttonReleased(false)). The lists' touch loops end when the
// popup closes, its page is deactivated or the panel window is hidden (the last client gone).
// Main thread only.
class ListBoxPopup : public Quillmark::UView, public BitmapLoader, public IListBoxOwner {
    QM_CLASS(ListBoxPopup, UView)
public:
    static constexpr Quillmark::int32 kFadeMs = 250;

    ~ListBoxPopup() override;

    // Opens the popup (nothing when open); a close fade turns round from where it stands.
    void buttonPressed();
    // Closes it, with the fade when animate is true, at once when false.
    void buttonReleased(bool animate);
    // The anchor rectangle, left unveiled.
    void setPopupRect(const Quillmark::URect& rect);

    // IListBoxOwner.
    bool isListOpen() const override;
    void invalidateListRect(const Quillmark::URect& rect) override;
    Quillmark::int32 modifierKeys() const override;
    Quillmark::UPoint touchPosition() override;
    bool isTouchHeld() override;
    // Reported only with a page and for one of the popup's own lists.
    void listItemChosen(ListBox* list, Quillmark::int32 index) override;

    // The fade timer's "Timer".
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    bool draw(const Quillmark::URect& update) override;
    // Follows the Ctrl key and redraws the pending list rectangles.
    void onIdle(const Quillmark::uint32* tick) override;

    bool isOpen() const { return m_open; }
    bool isFading() const { return m_fade.isFading(); }
    double fadeProgress() const { return m_fade.progress(); }
    const Quillmark::URect& anchorRect() const { return m_anchorRect; }
    const Quillmark::URect& pendingListRect() const { return m_pendingListRect; }
    TouchPanelView* page() const { return m_page; }
    Quillmark::UTimer& fadeTimer() const { return m_fade.timer(); }

protected:
    explicit ListBoxPopup(TouchPanelView* page);

    // Stores the choice of list in the member's chosen index; false when list is not one of
    // the member's own.
    virtual bool takeChoice(ListBox* list, Quillmark::int32 index) = 0;
    virtual void drawPopup(Quillmark::UDrawDevice& port) = 0;
    // The popup starts to show.
    virtual void onOpen() = 0;
    // The popup has finished closing.
    virtual void onClose() = 0;

    // Marks the whole panel for redrawing while the page is active.
    void markPanel();
    // One pass of a touch loop: false when the touch is released, the page inactive or the
    // panel hidden; else the pending events are processed and point is the touch.
    bool trackTouch(Quillmark::UPoint& point);
    Quillmark::int32 now() const;

private:
    bool pageShown() const;
    void finishClose();

    TouchPanelView* m_page;
    Quillmark::URect m_pendingListRect;
    Quillmark::URect m_anchorRect;
    bool m_open = false;
    bool m_ctrlSeen = false;
    PanelFade m_fade;
};
