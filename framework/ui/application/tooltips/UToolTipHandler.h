#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/string/String.h"
#include "base/objects/containers/CmHashTable.h"
#include "base/objects/object/CmObject.h"
#include "ui/application/events/IUIEventHandler.h"
#include "ui/application/tooltips/UTipExItem.h"
#include "ui/views/window/ICloseWindowNotification.h"

namespace Quillmark {

class ITipExViewMaker;
class UPoint;
class UPopupWindow;
class UView;

// Decides, for every mouse movement in every framework window, whether a view under the
// mouse has a tip and shows it: a plain tip (the view's tooltip text) through the native
// tip of the view's window at once, or an extended tip (an item of the table found by the
// view's "tipexID" key) in a popup after a delay. The mouse may travel from the view onto
// an extended tip without losing it. One handler serves the process (instance); it watches
// the windows through the global UI event handlers and never consumes an event.
//
// The delay before an extended tip counts on the controller's tick: while a tip is pending
// the handler is an idle object and shows the tip on the first idle pass at or after it.
class UToolTipHandler : public CmObject, public IUIEventHandler, public ICloseWindowNotification {
    QM_CLASS(UToolTipHandler, CmObject)
public:
    static constexpr int32 kShowDelay = 500;
    static constexpr int32 kAutoCloseTimeout = 30000;
    // Distance around an extended tip within which the mouse keeps it.
    static constexpr int32 kNearTipMargin = 20;
    // The view attribute under which a view keeps its item once found.
    static constexpr const char8* kItemAttribute = "TipExItem";
    static constexpr const char8* kTipFileName = "tipex.xml";
    // A tip file larger than this is not read (a line on the debugging output names it).
    static constexpr int64 kMaxTipFileBytes = 16 << 20;

    // Enabled, and registered with the global UI event handlers.
    UToolTipHandler();
    UToolTipHandler(const UToolTipHandler&) = delete;
    UToolTipHandler& operator=(const UToolTipHandler&) = delete;
    ~UToolTipHandler() override;

    // The process-wide handler, or null.
    static UToolTipHandler* instance();
    // The process-wide handler, made (and registered for release at module exit) when
    // there is none and the module's singletons are not yet destroyed.
    static UToolTipHandler* makeInstance();
    // Installed by the skin layer; null removes it (no extended tip is shown then).
    static void setViewMaker(ITipExViewMaker* maker);

    bool isEnabled() const { return m_enabled; }
    // Disabling hides the tip and stops watching the windows.
    void setEnabled(bool enabled);
    // The view leaves: its tip goes.
    void forgetView(UView* view);
    // Removes a native tip, cancels a pending extended tip and closes an open one; with
    // forget the owner view, item and text are forgotten too.
    void hideTip(bool forget);
    // Opens the item's link, confined to the language folder: a document below it, named
    // without "..", that is no program. False when refused or not opened.
    bool openLink(UTipExItem* item);
    // The view's item: the one kept in its attributes, else the table's item of its key
    // (then kept in the view). No reference is added; null without one.
    UTipExItem* getTipItem(UView* view);
    // Shows the extended tip of the owner view with the mouse at point (screen).
    void showTipEx(const UPoint& point);
    bool isMouseNearTip();
    // The heart of the handler: the mouse moved to point (window coordinates) in window.
    void onWindowMouseMove(UWindow* window, const UPoint& point);

    // Reads the items of the UI language from "tipex.xml" in the language folder below
    // folder (the folder of index 0, "us", when the UI language has none). False when a
    // folder is missing (the table stays), when the file cannot be read or does not parse
    // (the table and the link base are then empty; a parse error is shown as an alert).
    bool loadTipEx(const String& folder);

    int32 getDelay() const { return m_delay; }
    void setDelay(int32 milliseconds) { m_delay = milliseconds; }
    int32 getAutoCloseTimeout() const { return m_autoClose; }
    UView* getOwnerView() const { return m_ownerView; }
    const String& getTipText() const { return m_tipText; }
    UTipExItem* getCurrentItem() const { return m_currentItem; }
    UPopupWindow* getTipPopup() const { return m_tipPopup; }
    bool isTipPending() const { return m_showPending; }
    const String& getLinkBase() const { return m_linkBase; }
    CmHashTable& getTable() { return m_table; }

    // "Idle": shows a pending extended tip whose delay has passed.
    int32 handleMessage(FMessage& message) override;
    [[nodiscard]] CmObject* clone() const override { return nullptr; }

    // IUIEventHandler
    bool onMouseDown(UWindow* window, uint16 modifiers) override;
    bool onMouseUp(UWindow*, uint16) override { return false; }
    bool onMouseMove(UWindow* window) override;
    void onMouseLeave(UWindow* window) override;
    bool onMouseWheel(UWindow*, int32, int32, int32, int32) override { return false; }
    bool onKeyDown(const UKeyCode&) override { return false; }
    bool onKeyUp(const UKeyCode&) override { return false; }
    void onWindowMoved(UWindow* window) override;
    void onWindowSized(UWindow*) override { }
    void onWindowShown(UWindow* window, bool shown) override;
    void onApplicationActivated(bool active) override;

    // ICloseWindowNotification: the tip popup closed itself (its time-out); the owner,
    // item and text stay, so the tip does not come back until another tip is reached.
    void windowClosed(IWindow* window) override;

private:
    // The view of the tip under point, or null.
    UView* findTipView(UWindow* window, const UPoint& point);
    // Arms or cancels the delay of a pending extended tip.
    void armShowDelay();
    void cancelShowDelay();
    // The pending tip's delay has passed.
    void onShowDelay();
    // The extended tip's popup made from view, or null.
    UPopupWindow* openTipPopup(OPtr<UView> view);
    void placeTipPopup(UPopupWindow& popup, const UPoint& mouse);
    bool isTipPopup(UWindow* window) const;
    // Empties the table and the link base after a failed read.
    void clearTable();

    bool m_enabled = true;
    UView* m_ownerView = nullptr;
    String m_tipText;
    IPtr<UTipExItem> m_currentItem;
    IPtr<UPopupWindow> m_tipPopup;
    // The tip popup that closed last, compared only: the desktop's word that it closed
    // may come after its own, and must not hide the tip's owner.
    const UWindow* m_closedTipPopup = nullptr;
    CmHashTable m_table { 10 };
    bool m_showPending = false;
    uint32 m_showStart = 0;
    int32 m_delay = kShowDelay;
    int32 m_autoClose = kAutoCloseTimeout;
    String m_linkBase;
    // The language folder's native path, to which links are confined.
    String m_languageFolder;
};

} // namespace Quillmark
