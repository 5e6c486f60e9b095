#pragma once

#include "base/core/object/IPtr.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/controller/IControllerFocusView.h"
#include "ui/views/view/IContentFittingView.h"
#include "ui/views/view/UView.h"

#include <functional>

namespace Quillmark {

class IController;
class FMessage;
class UScheme;
class UWindow;

// The view that stands for a whole window's content: it carries what belongs to its window
// (title, help identifier, controller, size limits, background brush, colour scheme, the
// style of the windows made for it, the template it was built from, the saved window
// state) and hands them to the window while it is that window's only content, so that a
// window can be made anew around the same view. setWindowType moves the view into a new
// window of another kind, keeping its size and place.
class UBaseView : public UView, public IControllerFocusView, public IContentFittingView {
    QM_CLASS(UBaseView, UView)
    QM_REFCOUNT_METHODS(UView)
public:
    enum BaseFlags : uint32 {
        // The window type is user-selectable.
        kUserWindowType = 0x1,
        // The position was set explicitly.
        kPositionSet = 0x2,
        // getBackground answers the view's own brush.
        kOwnBackground = 0x4,
        // A click into the view makes its controller the window's focus controller.
        kControllerTakesFocus = 0x8,
        // The view follows the size of its subviews.
        kSizeToContent = 0x10,
        // A builder may replace the view by its one subview.
        kStrippable = 0x20,
        // Full screen may be chosen.
        kFullScreenAllowed = 0x40,
    };

    // The view's window types (setWindowType).
    enum WindowKind : int32 {
        // Out of its window.
        kNoWindow = 0,
        kDocumentWindow = 1,
        // The "Always on Top" panel.
        kPanelWindow = 2,
        kPopupWindow = 3,
        // The type saved under "State".
        kRestoredWindow = 4,
        kDialogWindow = 5,
        // Full screen on the monitor of the view attribute "monitor".
        kFullScreenWindow = 6,
    };

    // The context menu's entries: "Always on Top", then one per monitor from the first.
    static constexpr int32 kAlwaysOnTopTag = 111000;
    static constexpr int32 kFirstMonitorTag = 111001;
    static constexpr int32 kMaxMonitorEntries = 10;
    // The view attribute naming the monitor of the full-screen window.
    static constexpr const char8* kMonitorAttribute = "monitor";
    // The preference that keeps the chosen window type.
    static constexpr const char8* kStateKey = "State";

    // Called by setWindowType before it acts; may change the type, the centring, the show
    // and the owner window.
    using WindowTypeHook = std::function<void(UBaseView& view, int32& type, bool& center, bool& show, UWindow*& owner)>;
    // An empty hook removes the one installed.
    static void setWindowTypeHook(WindowTypeHook hook);
    // Makes the modal dialog window of kDialogWindow (frame, style, title, the view's own
    // scheme or null), which the layer of the dialogs installs; without it that type cannot
    // be applied.
    using DialogWindowMaker = OPtr<UWindow> (*)(const URect& frame, uint32 style, const char16* title, UScheme* scheme);
    // Null removes the one installed.
    static void setDialogWindowMaker(DialogWindowMaker maker);

    // No minimum, at most 10000 by 10000.
    static constexpr int32 kNoMinimum = -1;
    static constexpr int32 kDefaultMaximum = 10000;

    // name may be null.
    UBaseView(const URect& frame, uint32 windowStyle, const char16* name);
    UBaseView(const UBaseView& other);
    UBaseView& operator=(const UBaseView&) = delete;
    ~UBaseView() override;

    [[nodiscard]] CmObject* clone() const override { return new UBaseView(*this); }

    uint32 getWindowStyle() const { return m_windowStyle; }
    void setWindowStyle(uint32 style) { m_windowStyle = style; }
    const String& getTemplateName() const { return m_templateName; }
    void setTemplateName(const String& name) { m_templateName = name; }

    uint32 getBaseFlags() const { return m_baseFlags; }
    bool hasBaseFlags(uint32 flags) const { return (m_baseFlags & flags) != 0; }
    void setBaseFlags(uint32 flags, bool on) { m_baseFlags = on ? (m_baseFlags | flags) : (m_baseFlags & ~flags); }
    void setControllerTakesFocus(bool on) { setBaseFlags(kControllerTakesFocus, on); }
    // IControllerFocusView: with kControllerTakesFocus and a controller, the controller
    // becomes the window's controller focus: true; else false.
    bool restoreControllerFocus() override;
    // IContentFittingView: sets kSizeToContent.
    void fitToContent() override { setBaseFlags(kSizeToContent, true); }

    // Holds a reference to controller in place of the old one; the same controller changes
    // nothing and a view is refused. A plain base view without a state key takes the
    // controller's class name as its key.
    void setController(IController* controller);
    IController* getController() const { return m_controller; }

    // The preference section of the saved window state.
    const String& getStateKey() const { return m_stateKey; }
    void setStateKey(const String& key) { m_stateKey = key; }
    int32 getStateVersion() const { return m_stateVersion; }
    void setStateVersion(int32 version) { m_stateVersion = version; }

    // Kept, and given to the window while the view is its only content.
    void setHelpId(const char8* helpId);
    const String& getHelpId() const { return m_helpId; }

    // Minimum width, minimum height, maximum width, maximum height; also given to the
    // window while the view is its only content.
    void setSizeLimits(const URect& limits);
    const URect& getSizeLimits() const { return m_sizeLimits; }

    // Keeps brush as the view's own background.
    void setBackground(const UBrush& brush);
    // The own brush, or null without one.
    const UBrush* getBackground() const { return hasBaseFlags(kOwnBackground) ? &m_background : nullptr; }

    // Borrowed; null leaves the parent's scheme in force.
    void setScheme(UScheme* scheme) { m_scheme = scheme; }
    // The own scheme, else the parent's.
    UScheme* getScheme() override;
    // A background of its own is filled here unless the view is its window's content, whose
    // window paints it.
    bool drawBackground(const URect& update) override;
    // Null without one.
    UScheme* getOwnScheme() const { return m_scheme; }

    // True when the view's window holds it as its first and last subview.
    bool isOnlyContent();

    // Geometry: the window's while the view is its only content, else the view's frame.
    UPoint getContentSize();
    void setContentSize(const UPoint& size);
    UPoint getPosition();
    // Also marks the position as set explicitly (a new window is then not centred).
    void setPosition(const UPoint& position);
    // The window's flag that keeps its placement on the first show, while only content.
    void setWindowReplaced(bool replaced);
    // Activates the window while the view is its only content.
    void activate();
    // Closes the view's window at once.
    void closeWindow();

    // Moves the view into a new window of type (WindowKind), centred or at its saved place,
    // shown when show is set and owned by owner when given. Answers the new window, which
    // holds itself until it closes; for kNoWindow the old window, already closed, to be
    // compared with null only; null for a type it cannot apply (a view already in a window
    // moves only into a document, panel or full-screen window; a dialog needs the installed
    // maker).
    UWindow* setWindowType(int32 type, bool center, bool show, UWindow* owner = nullptr);
    int32 getCurrentType() const { return m_currentType; }
    // Writes type under "State" in the section of the state key, unless one is there and
    // force is not set.
    void saveWindowType(int32 type, bool force);
    // The size and top-left of the last normal window.
    const UPoint& getSavedSize() const { return m_savedSize; }
    const UPoint& getSavedPosition() const { return m_savedPosition; }

    tresult queryInterface(const FUID& iid, void** obj) override;

    // UView
    bool show() override;
    bool hide() override;
    void setName(const char16* name) override;
    // Kept within the size limits; false when clamped. As only content the window applies them.
    bool checkSize(URect& proposed) override;
    bool resizeSubview(UView* view, const URect& frame, bool redraw) override;
    bool attached(UView* parent) override;
    bool removed(UView* parent) override;
    // A click makes the controller of the innermost base view that takes the controller
    // focus the window's controller focus.
    bool onMouseDown(UPoint& point) override;
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    // The window-type entries of the context menu and their choice, the active pane, and
    // other messages for the controller when the view is not its window's only content.
    int32 handleMessage(FMessage& message) override;

private:
    // The window that holds the view as its direct subview, or null.
    UWindow* parentWindow();
    // The controller unless it is the window's own or the view itself.
    IController* ownController();
    void giveHelpIdToWindow();
    // Hands the controller focus back when the window holds the view's controller there.
    void releaseControllerFocus();
    int32 notifyController(const char8* name, UWindow* window, int32 newType);
    int32 readSavedType();
    // Type kNoWindow: out of the window, which closes.
    UWindow* leaveWindow();
    // Leaves old for a new window of type: the frame becomes the place to open at.
    void leaveForNewWindow(UWindow& old, int32 type);
    OPtr<UWindow> makeWindow(int32 type);
    void enterWindow(UWindow& window);
    int32 addWindowTypeEntries(FMessage& message);
    int32 selectWindowTypeEntry(int32 tag);

    uint32 m_windowStyle;
    String m_templateName;
    IPtr<IController> m_controller;
    URect m_sizeLimits;
    UBrush m_background;
    uint32 m_baseFlags = 0;
    UScheme* m_scheme = nullptr;
    String m_stateKey;
    int32 m_stateVersion = 0;
    String m_helpId;
    int32 m_currentType = kNoWindow;
    UPoint m_savedSize;
    UPoint m_savedPosition;
};

} // namespace Quillmark
