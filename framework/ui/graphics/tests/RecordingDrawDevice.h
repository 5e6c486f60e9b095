/*
 * Lets tests see what a drawing class sends to its back end. Each drawing or state call is
 * formatted into one line of text and appended to a list, which a test empties with take() and
 * compares with the lines it expects. Nothing is drawn and nearly every call reports success;
 * drawLine alone can be told to answer something else. BackEndDevice puts the library's physical
 * draw device in front of such a recorder, so calls made on the former can be observed on the
 * latter.
 */
#pragma once

#include "base/core/object/FObject.h"
#include "ui/graphics/interfaces/IDrawDevice.h"
#include "ui/graphics/interfaces/IFastLines.h"
#include "ui/graphics/interfaces/IFastRects.h"
#include "ui/graphics/devices/UPhysicalDrawDevice.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace Quillmark::Test {

// A back-end device that records every call as a line of text and draws nothing.
class RecordingDrawDevice : public FObject, public Graphics::IDrawDevice {
    QM_CLASS(RecordingDrawDevice, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    using Point = Graphics::Point;
    using Rect = Graphics::Rect;

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // The draw device interface is answered here; other ids are left to the base class.
        if (answerInterface<Graphics::IDrawDevice>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }

    tresult drawLine(Point from, Point to) override
    {
        // %g drops trailing zeros, so 10.0 is recorded as 10 and 0.5 as 0.5. It keeps six
        // significant digits: 1234567 becomes 1.23457e+06.
        record("line %g,%g %g,%g", from.x, from.y, to.x, to.y);
        return lineResult;
    }
    // Rectangles are recorded as left, top, width and height, not as right and bottom.
    tresult drawRect(Rect r, int32 mode) override { return record("rect %g,%g %g,%g %d", r.left, r.top, r.width, r.height, mode); }
    tresult drawEllipse(Rect r, int32 mode) override { return record("ellipse %g,%g %g,%g %d", r.left, r.top, r.width, r.height, mode); }
    tresult drawPath(Graphics::IGraphicsPath*, int32 mode, const Graphics::Transform*) override { return record("path %d", mode); }
    tresult drawString(const char16*, Rect r, Graphics::IFontFace* face, Graphics::Color color, int32 flags) override
    {
        // The string itself is not recorded, only whether there is a font face. The colour has
        // eight hex digits, so opaque red reads FFFF0000.
        return record("text %g,%g %g,%g %s %08X %d", r.left, r.top, r.width, r.height, face ? "face" : "null", color, flags);
    }
    tresult drawBitmap(Graphics::IBitmap*, Rect, Point, double) override { return record("bitmap"); }
    tresult drawBitmapStretched(Graphics::IBitmap*, Rect, double) override { return record("stretched"); }
    tresult clearRect(Rect r) override { return record("clear %g,%g %g,%g", r.left, r.top, r.width, r.height); }
    tresult setAntialias(bool on) override { return record("antialias %d", on ? 1 : 0); }
    tresult setPenColor(Graphics::Color color) override { return record("pen %08X", color); }
    tresult setPenWidth(double width) override { return record("width %g", width); }
    tresult setPenStyle(const Graphics::PenStyle& style) override { return record("style %u", style.dashCount); }
    tresult setBrushColor(Graphics::Color color) override { return record("brush %08X", color); }
    tresult setTransform(const Graphics::Transform&) override { return record("transform"); }
    tresult setClipRect(Rect r) override { return record("clip %g,%g %g,%g", r.left, r.top, r.width, r.height); }
    tresult saveState() override { return record("save"); }
    tresult restoreState() override { return record("restore"); }
    // No fast line or rectangle objects are offered, so callers get null here.
    Graphics::IFastLines* createFastLines() override { return nullptr; }
    tresult drawFastLines(Graphics::IFastLines*) override { return record("fastlines"); }
    Graphics::IFastRects* createFastRects() override { return nullptr; }
    tresult drawFastRects(Graphics::IFastRects*, int32 mode) override { return record("fastrects %d", mode); }

    // The calls recorded since the last take.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    // Set by a test to make drawLine answer with another result; the call is recorded all the
    // same.
    tresult lineResult = kResultOk;

private:
    // The compiler checks each call's arguments against its format.
    [[gnu::format(printf, 2, 3)]] tresult record(const char* format, ...)
    {
        // vsnprintf cuts longer text to 199 characters and a terminating zero.
        char line[200];
        va_list args;
        va_start(args, format);
        std::vsnprintf(line, sizeof line, format, args);
        va_end(args);
        calls.emplace_back(line);
        // Returning success from here lets most methods record and answer in a single statement.
        return kResultOk;
    }
};

// A draw device over a back-end device, which it holds a reference to.
class BackEndDevice : public UPhysicalDrawDevice {
public:
    explicit BackEndDevice(Graphics::IDrawDevice* backEnd)
    {
        // The reference added here is the one passed to adoptBackEnd; the caller keeps its own.
        backEnd->addRef();
        adoptBackEnd(backEnd);
    }
};

} // namespace Quillmark::Test
