#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/object/IPtr.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class UChildWindow;
class UKeyCode;
class UView;

// What both generations of host plug views do with the framework view they show: a child
// window made inside the host's native window holds the view while the host has the view
// attached; sizes, the wheel, keys and the focus reach the window or the view.
class HostViewEmbedding {
public:
    // Holds a reference to view (null allowed).
    explicit HostViewEmbedding(UView* view);
    // Shares the window and the view.
    HostViewEmbedding(const HostViewEmbedding& other);
    HostViewEmbedding& operator=(const HostViewEmbedding&) = delete;
    // A window the host never detached is closed: nothing else would ever close it.
    ~HostViewEmbedding();

    UChildWindow* getWindow() const { return m_window.get(); }
    UView* getView() const { return m_view.get(); }
    // The view with the reference held here, which passes to the caller.
    [[nodiscard]] UView* takeView();

    // kResultFailed when a window exists already or there is no view. With
    // adoptController a base view's controller becomes the window's.
    tresult attach(void* parent, bool adoptController);
    // kResultFailed when not attached.
    tresult remove();
    // The window's size, or the view's while detached, at 0, 0; kResultFailed without both.
    tresult getSize(Rect* size);
    tresult setSize(Rect* rect);
    // True when a view took the wheel.
    bool wheel(float distance);
    // The key goes to the window; true when it was taken.
    bool keyToWindow(const UKeyCode& key, bool down);
    // The window takes or gives up the focus; kResultFailed when not attached.
    tresult focusWindow(bool state);

private:
    void closeWindow();

    IPtr<UChildWindow> m_window;
    IPtr<UView> m_view;
};

} // namespace Quillmark
