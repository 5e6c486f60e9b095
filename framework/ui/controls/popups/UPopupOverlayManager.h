#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/containers/CmArray.h"
#include "base/objects/containers/CmOrderedArray.h"
#include "ui/graphics/types/UColor.h"
#include "ui/graphics/types/URect.h"

namespace Quillmark {

class UPopupOverlayGadget;
class UPopupOverlayMaskerPopup;
class UPopupOverlayOptionPopup;
class UView;
class UWindow;

// The one popup overlay that can be open: it covers the gadget's window with a masker,
// shows the content view in an option popup next to the gadget (opened by mouse) or
// centred over the window (by key command), and runs that popup nested in the UI thread's
// popup loop. When it closes, the masker closes with it and everything is let go.
//
// open only stores and posts "OpenOverlay"; the overlay runs when that is delivered.
// While open, a change of a panel value refits the masker ("ResizeMasker"), and a size
// change of the window re-places a keyboard-opened popup that left the window's window.
class UPopupOverlayManager : public CmObject {
    QM_CLASS(UPopupOverlayManager, CmObject)
public:
    static constexpr const char8* kOpenOverlay = "OpenOverlay";
    static constexpr const char8* kResizeMasker = "ResizeMasker";
    static constexpr const char8* kResizePopup = "ResizePopup";
    static constexpr const char8* kRectAttribute = "Rect";
    // The distance of the popup from the gadget and from a monitor's edge.
    static constexpr int32 kGap = 6;
    // What a view tells its dependents after its size changed.
    static constexpr int32 kSizeChanged = 11;
    static constexpr int32 kResizeAnimationMs = 200;

    // Made on first use, deleted at exit.
    static UPopupOverlayManager* instance();

    // Holds the three and posts "OpenOverlay" (once while one waits).
    void open(UPopupOverlayGadget* gadget, UWindow* window, UView* contentView, const UColor& maskColor);

    void notify(CmObject* sender, int32 message) override;
    int32 handleMessage(FMessage& message) override;

    // The window's client area on the screen, cut to the screen (and to the work area
    // under a document window).
    URect maskerRect();
    // rect (its size kept) next to the gadget or centred in the window, kept on a monitor.
    void placePopup(URect& rect);
    // Posts "ResizePopup" with rect (once while one waits).
    void postResize(const URect& rect);
    // The option popup's closing step: the masker goes at once.
    void closeMasker();

    UPopupOverlayMaskerPopup* getMasker() const { return m_masker.get(); }
    UPopupOverlayOptionPopup* getOptionPopup() const { return m_optionPopup.get(); }

private:
    UPopupOverlayManager();
    ~UPopupOverlayManager() override;

    void runOverlay();
    void runPopups(UWindow* top);
    void collectControls();
    void letGo();
    void fitMasker();
    void resizePopup(URect rect);
    void replaceAfterWindowResize();
    bool isWatched(CmObject* sender) const;
    void post(const char8* name, bool unique, const URect* rect);

    IPtr<UPopupOverlayGadget> m_gadget;
    IPtr<UWindow> m_window;
    IPtr<UView> m_contentView;
    UColor m_maskColor;
    IPtr<UPopupOverlayMaskerPopup> m_masker;
    IPtr<UPopupOverlayOptionPopup> m_optionPopup;
    CmOrderedArray m_watchedValues { 10 };
    // In view-tree order, which an array ordered by compare (the address) would lose: the
    // first control takes the focus when the popup opens.
    CmArray m_controls { 10 };
};

} // namespace Quillmark
