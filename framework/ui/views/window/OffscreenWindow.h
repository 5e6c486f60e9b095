#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"
#include "ui/graphics/interfaces/IWindowSurface.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/window/IPlatformWindow.h"

#include <optional>
#include <string>
#include <vector>

namespace Quillmark {

class UBitmap;
class UWindow;

// The platform window that needs no display: its pixels are an ARGB32 back buffer of the
// client size (the graphics back end's bitmap, offered as IWindowSurface), it has no
// decoration, so its frame is its client area placed at its screen position, and its
// invalid areas are painted from the calling thread's event loop or by update: each pending
// area once, so that exactly the invalidated pixels are painted (an area may overlap another).
//
// The windows of a thread are kept in stacking order (see threadWindows): bringing one to
// the front, the modal state and the search for the thread's top window work on that list.
class OffscreenWindow : public CmObject, public IPlatformWindow, public Graphics::IWindowSurface {
    QM_CLASS(OffscreenWindow, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    // A hidden window of the owner's frame, owned by ownerWindow (null for none); the owner
    // learns its frame at once.
    OffscreenWindow(UWindow* owner, OffscreenWindow* ownerWindow);
    OffscreenWindow(const OffscreenWindow&) = delete;
    OffscreenWindow& operator=(const OffscreenWindow&) = delete;
    ~OffscreenWindow() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    // A copy would show the same window twice: refused.
    [[nodiscard]] CmObject* clone() const override { return nullptr; }

    // IPlatformWindow
    void show(bool visible) override;
    void setTitle(const char16* title) override;
    void setFrame(const Point& position, const Point& clientSize) override;
    void update() override;
    void centerWindow() override;
    void bringToFront() override;
    void setEnabled(bool enabled) override;
    void invalidate(const Rect& rect) override;
    void eraseRect(const Rect* rect) override;
    void setShowState(int32 flags) override;
    void* getSystemHandle() override { return this; }
    void clientToScreen(Point& point) override;
    void setWindowFeature(int32 feature, bool on) override;
    void setOpacity(float opacity) override;
    void scroll(const Rect& rect, int32 dx, int32 dy) override;
    // There is no frame window's client area to map to: the point stays.
    void mapFrameWindowPoint(bool, Point&) override { }
    void setModalState(int32 state) override;
    int32 getModalState() override { return m_modalState; }
    bool setCapture(bool on) override;
    bool addToolTip(UView* view, const char16* text) override;
    bool removeToolTip(UView* view) override;
    void setTransparentColor(const UColor& colour) override;
    bool getRestoredRect(Rect& rect) override;
    void* getLayeredDC() override { return nullptr; }
    // There is no pointer without a display.
    bool getMousePosition(Point&) override { return false; }
    uint16 getMouseButtons() override { return 0; }

    // IWindowSurface
    Graphics::IBitmap* getBackBuffer() override;

    // What the window shows and holds, for snapshots and tests.
    UBitmap* getBackBufferBitmap() const { return m_backBuffer; }
    // Counts the paint passes and back-buffer changes: while it stays, the pixels the
    // window painted stay.
    uint32 getPaintCount() const { return m_paintCount; }
    bool isVisible() const { return m_visible; }
    bool isEnabled() const { return m_enabled; }
    bool hasCapture() const { return m_capture; }
    bool hasMaximizeBox() const { return m_maximizeBox; }
    const std::u16string& getTitle() const { return m_title; }
    // The frame in screen coordinates: the client area, as there is no decoration, and the
    // top band above it.
    Rect getFrame() const;
    // The height of the band that the platform window shows above the client area, inside
    // the frame (a menu bar); 0 without one.
    int32 getTopBand() const { return m_topBand; }
    // 0 normal, 1 minimized, 2 maximized.
    int32 getShowState() const { return m_showState; }
    // The opacity set, 0..255: 255 while opaque.
    int32 getAlpha() const { return int32(m_opacity * kOpaqueAlpha); }
    const std::optional<UColor>& getTransparentColor() const { return m_transparentColor; }
    const std::vector<Rect>& getPendingUpdates() const { return m_pending; }
    // The tip of a view, or null.
    const char16* getToolTip(UView* view) const;
    OffscreenWindow* getOwnerWindow() const { return m_ownerWindow; }
    UWindow* getOwner() const { return m_owner; }
    // Floating and popup windows, and full-screen windows that do not activate.
    bool isToolWindow() const;

    // The offscreen windows of the calling thread, back to front.
    static const std::vector<OffscreenWindow*>& threadWindows();

    // How a window with UWindow::kAnimated appears when it is shown: with kBlendAnimation
    // it fades in from transparent to its opacity over the time, from the thread's event
    // loop (nothing waits for it); without it, or with no time, it appears at once.
    static constexpr uint32 kBlendAnimation = 0x80000;
    static constexpr float kOpaqueAlpha = 255.0F;
    static constexpr int32 kDefaultAnimationTime = 800;
    static void setShowAnimation(uint32 flags, int32 milliseconds);
    // The opacity the window shows now, 0..1: below its opacity while it fades in.
    float getShownOpacity() const { return m_shownOpacity; }

protected:
    // Paints one pending rectangle of the back buffer: here its background.
    virtual void paintRect(const Rect& rect);
    // Tells the owner its frame and client area.
    virtual void updateOwnerFrame();
    // The system changed the show state (0 normal, 1 minimized, 2 maximized) and the frame
    // follows from it: the state is kept, and the frame of a window leaving the normal state
    // becomes its restored frame.
    void noteShowState(int32 state);
    // Shows the window at opacity (0..1); the opacity set stays as it is.
    virtual void showOpacity(float opacity) { m_shownOpacity = opacity; }
    // Shows a band of height above the client area: the frame keeps its place and size and
    // the client area gives up the height; 0 takes the band away again.
    void setTopBand(int32 height);

private:
    struct ToolTip {
        UView* view;
        std::u16string text;
    };

    // The pending areas an invalidation is compared with: the latest ones and the largest.
    // A layout pass invalidates thousands of areas, so they cannot all be compared; an area
    // inside an older one is kept and painted again, which paints the same pixels.
    static constexpr size_t kPendingChecks = 8;

    // Whether an area lies inside the largest or one of the latest pending areas.
    bool isPending(const Rect& area) const;
    void resizeBackBuffer(const Point& size);
    // The client size of a frame: the frame less the top band.
    Point clientSizeOf(const Rect& frame) const;
    void schedulePaint();
    void startFadeIn();
    void fadeStep();
    void stopFade();
    void enterModalState(int32 state);
    void leaveModalState();

    UWindow* m_owner;
    OffscreenWindow* m_ownerWindow;
    int32 m_type;
    OPtr<UBitmap> m_backBuffer;
    Point m_position;
    Point m_size;
    Rect m_restoredFrame;
    std::u16string m_title;
    std::vector<Rect> m_pending;
    size_t m_largestPending = 0;
    std::vector<ToolTip> m_toolTips;
    std::optional<UColor> m_transparentColor;
    int32 m_topBand = 0;
    int32 m_showState = 0;
    int32 m_modalState = kNotModal;
    float m_opacity = 1.0F;
    float m_shownOpacity = 1.0F;
    int m_paintSource = 0;
    int m_fadeSource = 0;
    int64 m_fadeStart = 0;
    uint32 m_paintCount = 0;
    bool m_visible = false;
    bool m_enabled = true;
    bool m_capture = false;
    bool m_maximizeBox = true;
};

} // namespace Quillmark
