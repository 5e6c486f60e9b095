/*
 * Gives view tests a window that runs without a real desktop window. ShownWindow joins a
 * TestWindow to a RecordingPlatformWindow and shows it, after which the calls the window makes on
 * its platform are kept as counters and lists for a test to read. In the other direction a test
 * sets fields such as mousePosition, which the window then receives as the platform's answers.
 */
#pragma once

#include "base/core/object/FObject.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/interfaces/IWindowSurface.h"
#include "ui/views/window/IPlatformWindow.h"
#include "ui/views/window/UWindow.h"

#include <vector>

namespace Quillmark::ViewTests {

// The number of references an object holds now.
template<class T>
uint32 refCount(T* object)
{
    // release returns the count that is left, so an object with two references goes to three and
    // back to two. The caller must hold a reference, or the release would destroy the object.
    object->addRef();
    return object->release();
}

template<class T>
uint32 refCount(const IPtr<T>& object)
{
    return refCount(static_cast<T*>(object));
}

// A platform window that records what the window asks of it. Given a back buffer, it
// offers it as the window's pixels.
class RecordingPlatformWindow : public FObject, public IPlatformWindow, public Graphics::IWindowSurface {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IPlatformWindow>(iid, this, obj))
            return kResultOk;
        // The surface is offered only while a back buffer exists, so a test chooses between the
        // two kinds of window by calling makeBackBuffer or not.
        if (backBuffer && answerInterface<Graphics::IWindowSurface>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }

    // A new transparent back buffer of the size, in place of the one before.
    void makeBackBuffer(int32 width, int32 height) { backBuffer = adoptRef(new UBitmap(Point(width, height), 0)); }
    Graphics::IBitmap* getBackBuffer() override { return backBuffer ? backBuffer->getImage() : nullptr; }

    void show(bool visible) override { shown.push_back(visible); }
    void setTitle(const char16*) override { ++titles; }
    void setFrame(const Point&, const Point&) override { }
    void update() override { ++updates; }
    void centerWindow() override { }
    void bringToFront() override { ++fronts; }
    void setEnabled(bool on) override { enabled.push_back(on); }
    void invalidate(const Rect& rect) override { invalidated.push_back(rect); }
    // A null rect is kept as a default Rect, so the call still adds an entry.
    void eraseRect(const Rect* rect) override { erased.push_back(rect ? *rect : Rect()); }
    void setShowState(int32 flags) override { showStates.push_back(flags); }
    void* getSystemHandle() override { return this; }
    void clientToScreen(Point& point) override
    {
        // A fixed offset that differs per axis, so a converted point is easy to recognise: 5,5
        // becomes 1005,2005.
        point.x += 1000;
        point.y += 2000;
    }
    void setWindowFeature(int32 feature, bool on) override { features.push_back({ feature, on }); }
    void setOpacity(float) override { }
    void scroll(const Rect& rect, int32 dx, int32 dy) override { scrolls.push_back({ rect, dx, dy }); }
    void mapFrameWindowPoint(bool, Point&) override { }
    void setModalState(int32 state) override { modalState = state; }
    int32 getModalState() override { return modalState; }
    bool setCapture(bool on) override
    {
        captures.push_back(on);
        return true;
    }
    bool addToolTip(UView*, const char16*) override { return true; }
    bool removeToolTip(UView*) override { return true; }
    void setTransparentColor(const UColor&) override { }
    bool getRestoredRect(Rect&) override { return false; }
    void* getLayeredDC() override { return nullptr; }
    bool getMousePosition(Point& point) override
    {
        // The point is written even when the answer is false, so the return value decides whether
        // it counts.
        point = mousePosition;
        return hasMouse;
    }
    uint16 getMouseButtons() override { return mouseButtons; }

    struct Feature {
        int32 feature;
        bool on;
    };
    std::vector<Rect> invalidated;
    struct Scroll {
        Rect rect;
        int32 dx;
        int32 dy;
    };
    std::vector<Scroll> scrolls;
    std::vector<Rect> erased;
    OPtr<UBitmap> backBuffer;
    // One entry per call, in call order, as in the other lists here.
    std::vector<bool> shown;
    std::vector<bool> enabled;
    std::vector<bool> captures;
    std::vector<int32> showStates;
    std::vector<Feature> features;
    int32 titles = 0;
    int32 fronts = 0;
    int32 updates = 0;
    int32 modalState = kNotModal;
    Point mousePosition;
    bool hasMouse = false;
    uint16 mouseButtons = 0;
};

// A window of a chosen type.
class TestWindow : public UWindow {
public:
    explicit TestWindow(int32 type = kDocument, const URect& frame = URect(0, 0, 400, 300),
        uint32 style = 0)
        : UWindow(&frame, style, u"test")
        , m_type(type)
    {
    }
    TestWindow(const TestWindow& other) = default;

    // The caller owns the new object's first reference.
    [[nodiscard]] CmObject* clone() const override { return new TestWindow(*this); }

    // Not in effect while the UWindow constructor runs, because overrides are not reached until
    // the base is built.
    int32 getWindowType() override { return m_type; }
    using UWindow::setWindowFlags;

private:
    int32 m_type;
};

// A shown window on a recording platform window, which it holds.
struct ShownWindow {
    ShownWindow()
        : window(adoptRef(new TestWindow))
        , platform(adoptRef(new RecordingPlatformWindow))
    {
        // The temporary pointer takes its own reference and hands it to the window. The platform
        // member keeps another, so the recorded calls stay readable for as long as this struct
        // lives.
        window->setPlatformWindow(IPtr<RecordingPlatformWindow>(platform).take());
        // Comes after the platform window is set, so that showing can reach it.
        window->show();
    }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

    OPtr<TestWindow> window;
    OPtr<RecordingPlatformWindow> platform;
};

} // namespace Quillmark::ViewTests
