#pragma once

#include "base/core/object/IPtr.h"
#include "ui/application/hostviews/IHostView.h"
#include "ui/application/hostviews/IHostViewCapture.h"
#include "ui/application/hostviews/IHostViewContent.h"
#include "ui/application/hostviews/IHostViewFrame.h"
#include "ui/application/hostviews/IHostViewScheme.h"
#include "ui/views/view/UView.h"

namespace Quillmark {

class UWindow;

// A view whose content an outside client draws and drives: the client gets a draw context
// for every paint, the mouse, key, wheel, focus, idle and size events, the platform handle
// of the window when the view joins one, coordinate conversions, the mouse capture and the
// scheme's colours, metrics and fonts. The client's optional faces (IHostViewClient,
// IHostViewClientEx, IHostViewMouse, IHostViewClient2, and a host's embeddable view) are
// asked for at every use; an event that no face takes goes on through the view tree.
// Made by its class id, which is IHostView's. UI thread only.
class UHostView : public UView, public IHostView, public IHostViewFrame, public IHostViewCapture, public IHostViewScheme {
    QM_CLASS(UHostView, UView)
    QM_REFCOUNT_METHODS(UView)
public:
    UHostView();
    // Shares the client and the saved capture window; the copy holds no capture.
    UHostView(const UHostView& other);
    UHostView& operator=(const UHostView&) = delete;
    ~UHostView() override;

    [[nodiscard]] CmObject* clone() const override { return new UHostView(*this); }
    tresult queryInterface(const FUID& iid, void** obj) override;

    // IHostView
    tresult setClient(IHostViewContent* client) override;
    tresult invalidate(const Rect* rect) override;
    tresult redraw(const Rect* rect) override;
    tresult getMouseButtons(int32& buttons) override;
    tresult getMousePosition(int32& x, int32& y) override;
    tresult getScheme(IHostViewScheme*& scheme) override;
    // IHostViewFrame
    tresult clientToWindow(Point& point) override;
    tresult clientToScreen(Point& point) override;
    // IHostViewCapture
    tresult setCapture(bool capture) override;
    // IHostViewScheme
    tresult getColor(const char8* name, uint32& argb) override;
    tresult getMetric(const char8* name, int32& value) override;
    tresult getFont(const char8* name, FUnknown*& font) override;

    IHostViewContent* getClient() const { return m_client.get(); }
    // Does nothing; a caller keeps the class, which is made by its id only, linked.
    static void linkClass();

    // The view's own drawing and events, handed to the client.
    bool draw(const URect& update) override;
    bool onMouseDown(UPoint& p) override;
    bool onMouseEnter(UPoint& p) override;
    bool onMouseMove(UPoint& p) override;
    bool onMouseLeave(UPoint& p) override;
    bool onKeyDown(const UKeyCode& key) override;
    bool onKeyUp(const UKeyCode& key) override;
    void onFocus() override;
    void onFocusLost() override;
    void onIdle(const uint32* ticks) override;
    void onSize(const URect& oldClient) override;
    bool attached(UView* parent) override;
    bool removed(UView* parent) override;
    // "Wheel" (float "Distance") and "GetIHostViewClient2" (sets object "Client").
    int32 handleMessage(FMessage& message) override;

    using UView::clientToScreen;
    using UView::clientToWindow;
    using UView::getMouseButtons;
    using UView::getScheme;
    using UView::invalidate;
    using UView::redraw;

private:
    // The frame the client's face asks for, applied with the client area.
    void takeSizeFrom(const Rect& size);

    IPtr<IHostViewContent> m_client;
    IPtr<UWindow> m_savedCapture;
    // Set while the view's window holds the capture it took: the window saved may be none.
    bool m_holdsCapture = false;
};

} // namespace Quillmark
