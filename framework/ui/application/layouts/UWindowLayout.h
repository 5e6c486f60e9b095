#pragma once

#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/object/CmObject.h"
#include "ui/application/layouts/UWindowState.h"

#include <vector>

namespace Quillmark {

class UWindow;
class URect;

// A named snapshot of the application's windows: one state per window that a window
// factory owns, the stacking order of those windows and the screen size at capture time.
// Capturing fills it from the screen; applying opens the listed windows through their
// factories, closes the other factory windows their factories release, scales frames down
// to a smaller screen and restores the stacking order. Workspaces are layouts too.
// Main thread only.
class UWindowLayout : public CmObject {
    QM_CMOBJECT_CLASS(UWindowLayout, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    enum Flags : uint16 {
        kHasContent = 0x02,
        kWorkspace = 0x04,
        kLocked = 0x08,
    };
    // The limits a stored layout must keep.
    static constexpr int32 kMaxStates = 1000;
    static constexpr int32 kMaxLegacyStateSize = 0xFFFFF;
    static constexpr int32 kStreamVersion = 5;

    explicit UWindowLayout(const String& name = String());
    // Name, a copy of every state, the z-order, the flags, the screen size and the id.
    UWindowLayout(const UWindowLayout& other);
    UWindowLayout& operator=(const UWindowLayout&) = delete;
    ~UWindowLayout() override;

    [[nodiscard]] CmObject* clone() const override;

    int32 getId() const { return m_id; }
    void setId(int32 id) { m_id = id; }
    const String& getName() const { return m_name; }
    void setName(const String& name) { m_name = name; }
    uint16 getFlags() const { return m_flags; }
    void setFlags(uint16 flags, bool on) { m_flags = on ? (m_flags | flags) : (m_flags & ~flags); }
    bool isLocked() const { return m_flags & kLocked; }
    bool isWorkspace() const { return m_flags & kWorkspace; }
    bool hasContent() const { return m_flags & kHasContent; }
    int32 getScreenWidth() const { return m_screenWidth; }
    int32 getScreenHeight() const { return m_screenHeight; }
    void setScreenSize(int32 width, int32 height)
    {
        m_screenWidth = width;
        m_screenHeight = height;
    }
    int32 countStates() const { return int32(m_states.size()); }
    UWindowState* getState(int32 index) const;
    void addState(UWindowState* state);
    const std::vector<int32>& getZOrder() const { return m_zOrder; }
    void setZOrder(std::vector<int32> order) { m_zOrder = std::move(order); }

    // Fills the layout from the windows on the desktop. True.
    bool capture(int64 context);
    // Arranges the screen after the layout; false without content or while the desktop
    // already applies a layout.
    bool apply(int64 context);
    // Restores one window from its factory's state and makes the pair the pending one
    // that the next apply treats as already opened; whether the state restored.
    bool restoreWindow(UWindow* window);
    bool getStateFrame(int32 index, URect& frame, String& name) const;
    // Moves the window to the state's frame scaled by the factors, and scales a sizable
    // window's client size; false without window or state.
    static bool applyScaledFrame(UWindow* window, UWindowState* state, double xScale, double yScale);

    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    // Version 5; reading takes every older version and stops with false at the first
    // count above its limit, keeping what was read before it.
    bool writeToStream(CmStreamContext& context) override;
    bool readFromStream(CmStreamContext& context) override;

private:
    bool readLegacy(CmStreamContext& context, int32 version);
    bool readCurrent(CmStreamContext& context, int32 version);
    bool readZOrder(class FStreamer& stream);

    int32 m_id = -1;
    String m_name;
    std::vector<OPtr<UWindowState>> m_states;
    std::vector<int32> m_zOrder;
    uint16 m_flags = 0;
    int32 m_screenWidth = 0;
    int32 m_screenHeight = 0;
};

} // namespace Quillmark
