/*
 * Gives tests a screen source whose picture, input log and counters they control. A test changes
 * pixels through paint or draw, which notify the handler that was set; input arriving through the
 * overridden calls is logged for the test to read back. One recursive mutex guards the framebuffer
 * and both logs, while the handler pointer and the counters are atomics. The view starts inactive,
 * so setActive(true) has to come before drawing has any effect.
 */
#pragma once

#include "extension/rfb/FramebufferBitmap.h"
#include "extension/rfb/ISourceView.h"
#include "extension/rfb/ISourceViewHandler.h"
#include "extension/rfb/tests/PaintedBitmap.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace RFBTest {

// A source view over a painted picture: its framebuffer is a copy made at activation and
// freed at deactivation, like the panel's; paint and draw change a rectangle and report it.
// Records the activations and the input it is given.
class TestSourceView : public Quillmark::RFB::ISourceView {
public:
    using Paint = std::function<Quillmark::uint32(Quillmark::int32, Quillmark::int32)>;

    TestSourceView(Quillmark::int32 width, Quillmark::int32 height, Paint picture)
        : m_width(width)
        , m_height(height)
        , m_picture(std::move(picture))
    {
    }

    void setHandler(Quillmark::RFB::ISourceViewHandler* handler) override { m_handler = handler; }
    void getSize(Quillmark::int32& width, Quillmark::int32& height) override
    {
        // The size follows the framebuffer, not the constructor arguments: an inactive view
        // reports 0 by 0.
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        width = m_framebuffer ? m_width : 0;
        height = m_framebuffer ? m_height : 0;
    }
    void setActive(bool active) override
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        // Asking for the state already held changes nothing and counts nothing, so the counters
        // tell real transitions, not calls.
        if (active == bool(m_framebuffer))
            return;
        if (active) {
            // Painted afresh from the original picture, so whatever draw changed before a
            // deactivation is gone after the next activation.
            m_framebuffer = std::make_unique<Quillmark::RFB::FramebufferBitmap>(paintedBitmap(m_width, m_height, m_picture));
            ++m_activations;
        } else {
            m_framebuffer.reset();
            ++m_deactivations;
        }
    }
    // Takes no lock. The pointer dangles once setActive(false) frees the bitmap, so use it between
    // lockBitmap(true) and lockBitmap(false).
    Quillmark::RFB::FramebufferBitmap* getBitmap() override { return m_framebuffer.get(); }
    // Painted as it is made.
    bool isDrawn() override { return true; }
    void lockBitmap(bool lock) override
    {
        // The lock outlives this call, so each lockBitmap(true) needs its lockBitmap(false) on the
        // same thread.
        if (lock)
            m_lock.lock();
        else
            m_lock.unlock();
    }
    bool keyEvent(Quillmark::uint32 keySymbol, bool down) override
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_keys.push_back({ keySymbol, down });
        return true;
    }
    bool pointerEvent(const Quillmark::Point& point, Quillmark::uint8 buttonMask) override
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        m_pointer.push_back({ point, buttonMask });
        return true;
    }
    void cutText(const Quillmark::char8*, Quillmark::int32) override { ++m_cutTexts; }

    // Paints rect in colour and reports it, as the panel's redraw does; then the update.
    void paint(const Quillmark::Rect& rect, Quillmark::uint32 colour)
    {
        draw(rect, [colour](Quillmark::int32, Quillmark::int32) { return colour; });
    }
    // Draws rect anew, each pixel picture(x, y), and reports it; then the update.
    void draw(const Quillmark::Rect& rect, const Paint& picture)
    {
        using namespace Quillmark;
        {
            std::lock_guard<std::recursive_mutex> guard(m_lock);
            // An inactive view leaves the whole function here: neither invalidate nor update is
            // sent.
            if (!m_framebuffer)
                return;
            // Pixels are indexed as 32 bits each with m_width to a row, and rect is not clipped,
            // so it has to lie within the picture.
            auto* pixels = static_cast<uint32*>(m_framebuffer->lockPixels().first);
            for (int32 y = rect.top; y < rect.bottom; ++y)
                for (int32 x = rect.left; x < rect.right; ++x)
                    pixels[y * m_width + x] = picture(x, y);
            m_framebuffer->unlockPixels();
            if (RFB::ISourceViewHandler* handler = m_handler.load())
                handler->invalidate(rect);
        }
        // Sent after the lock is released, unlike invalidate, so a thread that reacts to the
        // update need not wait for this one to leave the bitmap. The handler is loaded again
        // because it may have been cleared in between.
        if (RFB::ISourceViewHandler* handler = m_handler.load())
            handler->update();
    }

    struct Key {
        Quillmark::uint32 symbol;
        bool down;
    };
    struct Pointer {
        Quillmark::Point point;
        Quillmark::uint8 mask;
    };
    int activations() const { return m_activations.load(); }
    int deactivations() const { return m_deactivations.load(); }
    int cutTexts() const { return m_cutTexts.load(); }
    std::vector<Key> keys()
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        return m_keys;
    }
    std::vector<Pointer> pointer()
    {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        return m_pointer;
    }

private:
    Quillmark::int32 m_width;
    Quillmark::int32 m_height;
    Paint m_picture;
    // Recursive, because invalidate is called with it held and a handler may call back into
    // getSize or lockBitmap on the same thread.
    std::recursive_mutex m_lock;
    std::unique_ptr<Quillmark::RFB::FramebufferBitmap> m_framebuffer;
    // Not owned; null until setHandler is called, and then draw changes pixels silently.
    std::atomic<Quillmark::RFB::ISourceViewHandler*> m_handler { nullptr };
    std::atomic<int> m_activations { 0 };
    std::atomic<int> m_deactivations { 0 };
    std::atomic<int> m_cutTexts { 0 };
    std::vector<Key> m_keys;
    std::vector<Pointer> m_pointer;
};

} // namespace RFBTest
