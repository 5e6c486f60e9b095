#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"
#include "ui/application/native/IPlugViewFrame.h"

#include <functional>

namespace Quillmark {

class UView;

// The native child window "Plugin View" inside a framework window that a foreign plug-in
// view is attached to. It follows the position, size and focus of the framework view
// that shows the foreign view (its owner), and tells the owner when the native side
// resizes it or a click lands in the foreign view. The native window's events reach it
// through fromHandle; its key events go through the key router first.
class PlugViewWrapperView : public CmObject, public IPlugViewFrame {
    QM_CLASS(PlugViewWrapperView, CmObject)
    QM_REFCOUNT_METHODS(CmObject)
public:
    // The platform type of the native handle: an X11 window id.
    static constexpr const char8* kPlatformType = "X11Window";
    static constexpr const char8* kWindowTitle = "Plugin View";

    // A wrapper of an existing native window (null for none). The owner holds the wrapper
    // and outlives it.
    PlugViewWrapperView(UView* owner, IForeignViewAttach* foreignView, void* handle);
    // Destroys the native window, and with it the foreign view's windows.
    ~PlugViewWrapperView() override;
    PlugViewWrapperView(const PlugViewWrapperView&) = delete;
    PlugViewWrapperView& operator=(const PlugViewWrapperView&) = delete;

    // A wrapper window inside the native window of the owner's window; null when the owner
    // has no window with a native window or none can be made.
    static OPtr<PlugViewWrapperView> createPlugViewFrame(UView* owner, IForeignViewAttach* foreignView);
    // The wrapper of a native window; null for any other window.
    static PlugViewWrapperView* fromHandle(void* handle);

    tresult queryInterface(const FUID& iid, void** obj) override;
    // Two wrappers of one native window would destroy it twice: refused.
    [[nodiscard]] CmObject* clone() const override { return nullptr; }

    // IPlugViewFrame
    void* getSystemHandle() override { return m_handle; }
    void setRect(const Rect& rect) override;
    const char8* getPlatformType() override { return kPlatformType; }
    tresult attachPlugView() override;
    tresult releaseFocus() override;

    // The native window was resized: the owner keeps its top-left corner and takes the size,
    // unless a size handler takes the new size instead.
    void onNativeSize(int32 width, int32 height);
    void setSizeHandler(std::function<void(int32 width, int32 height)> handler) { m_sizeHandler = std::move(handler); }
    // A mouse button went down in a window inside the wrapper: the owner takes the focus.
    void onChildButtonDown();

private:
    UView* m_owner;
    IForeignViewAttach* m_foreignView;
    void* m_handle;
    std::function<void(int32 width, int32 height)> m_sizeHandler;
};

} // namespace Quillmark
