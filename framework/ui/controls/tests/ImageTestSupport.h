#pragma once

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/tests/BitmapDrawLog.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/view/UView.h"

#include <string>

namespace Quillmark::ImageTests {

// A root view whose subviews draw on a device that logs each bitmap drawing as
// "device <source> -> <destination>" in the root's coordinates.
struct LoggedRoot {
    LoggedRoot() { root->setDrawDevice(device.get()); }
    ~LoggedRoot()
    {
        root->removeAll();
        root->setDrawDevice(nullptr);
    }
    LoggedRoot(const LoggedRoot&) = delete;
    LoggedRoot& operator=(const LoggedRoot&) = delete;

    // Adds the view at its frame; borrowed back.
    template<class T>
    T* add(OPtr<T> view)
    {
        T* added = view.get();
        root->addSubview(view.take());
        return added;
    }
    // The drawings of the view's background over update (the whole view when empty).
    Test::DrawLog drawn(UView* view, URect update = URect())
    {
        if (update.isEmpty())
            update = URect(0, 0, view->getWidth(), view->getHeight());
        log.clear();
        lastAnswer = view->drawBackground(update);
        return log;
    }

    Test::DrawLog log;
    bool lastAnswer = false;
    OPtr<Test::LoggingDevice> device = adoptRef(new Test::LoggingDevice(log));
    OPtr<UView> root = adoptRef(new UView(URect(0, 0, 2000, 2000), nullptr));
};

// A root view that draws its subviews into a new transparent bitmap.
struct PictureRoot {
    PictureRoot(int32 width, int32 height)
        : bitmap(adoptRef(new UBitmap(Point(width, height), 0)))
        , root(adoptRef(new UView(URect(0, 0, width, height), nullptr)))
    {
        OPtr<UOffscreen> offscreen = adoptRef(new UOffscreen(bitmap.get()));
        root->setDrawDevice(offscreen.get());
    }
    ~PictureRoot()
    {
        root->removeAll();
        root->setDrawDevice(nullptr);
    }
    PictureRoot(const PictureRoot&) = delete;
    PictureRoot& operator=(const PictureRoot&) = delete;

    // Paints the view (taken over) at its frame.
    void paint(OPtr<UView> view)
    {
        UView* shown = view.get();
        root->addSubview(view.take());
        shown->paint(URect(0, 0, shown->getWidth(), shown->getHeight()));
    }

    OPtr<UBitmap> bitmap;
    OPtr<UView> root;
};

// A bitmap of the size filled with the colour (0xAARRGGBB), with further rectangles
// painted over it.
inline OPtr<UBitmap> paintedBitmap(int32 width, int32 height, uint32 colour)
{
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(width, height), 0));
    UOffscreen device(bitmap.get());
    device.setBrush(UBrush(UColor(colour)));
    device.fillRect(Rect(0, 0, width, height));
    return bitmap;
}

inline void paintRect(UBitmap& bitmap, const Rect& rect, uint32 colour)
{
    UOffscreen device(&bitmap);
    device.setBrush(UBrush(UColor(colour)));
    device.fillRect(rect);
}

} // namespace Quillmark::ImageTests
