#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/object/Types.h"

namespace Quillmark::RFB {

class FramebufferBitmap;
class ISourceViewHandler;

// What the framebuffer server serves: the pixels and size of a view tree drawn offscreen,
// the lock under which they are read, and the way the clients' key and pointer input
// reaches the views. The server calls it from its receive threads and from the thread
// that stops it; the view keeps everything that touches views on the main thread.
class ISourceView {
public:
    // The handler told of redrawn rectangles and finished drawing, or null.
    virtual void setHandler(ISourceViewHandler* handler) = 0;
    // The framebuffer's size; 0 x 0 without one.
    virtual void getSize(int32& width, int32& height) = 0;
    // Active while at least one client is counted: the framebuffer exists and is drawn.
    virtual void setActive(bool active) = 0;
    // The framebuffer, or null while inactive; read under lockBitmap.
    virtual FramebufferBitmap* getBitmap() = 0;
    // Whether the framebuffer holds the whole picture: false from an activation until the
    // view has drawn all of it, so that no client is answered with a blank framebuffer;
    // the view reports its update once it is drawn.
    virtual bool isDrawn() = 0;
    // true takes the framebuffer lock, false releases it.
    virtual void lockBitmap(bool lock) = 0;
    // Holds a source's framebuffer lock for its scope.
    class BitmapLock {
    public:
        explicit BitmapLock(ISourceView& source)
            : m_source(source)
        {
            m_source.lockBitmap(true);
        }
        ~BitmapLock() { m_source.lockBitmap(false); }
        BitmapLock(const BitmapLock&) = delete;
        BitmapLock& operator=(const BitmapLock&) = delete;

    private:
        ISourceView& m_source;
    };
    // The client's input, in its order; false when the client sends faster than the view
    // takes it, past its patience: the client is to be dropped.
    virtual bool keyEvent(uint32 keySymbol, bool down) = 0;
    virtual bool pointerEvent(const Point& point, uint8 buttonMask) = 0;
    virtual void cutText(const char8* text, int32 length) = 0;

protected:
    ~ISourceView() = default;
};

} // namespace Quillmark::RFB
