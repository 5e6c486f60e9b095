#pragma once

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UPhysicalDrawDevice.h"
#include "base/core/object/OPtr.h"

#include <cstdio>
#include <string>
#include <vector>

namespace Quillmark::Test {

// Lines of text naming the bitmap drawings of a test, in order.
using DrawLog = std::vector<std::string>;

inline std::string rectText(const Rect& r)
{
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
    return text;
}

// A bitmap of a size, without pixels, that records each draw as
// "<name> <source> -> <destination>".
class LoggedBitmap : public UBitmap {
public:
    LoggedBitmap(DrawLog& log, const char* name, int32 width, int32 height)
        : m_log(log)
        , m_name(name)
        , m_width(width)
        , m_height(height)
    {
    }

    bool isValid() const override { return true; }
    int32 getWidth() const override { return m_width; }
    int32 getHeight() const override { return m_height; }
    bool draw(UDrawDevice&, const Rect& source, const Rect& destination, int16 mode) override
    {
        m_log.push_back(m_name + " " + rectText(source) + " -> " + rectText(destination) + (mode ? " mode " + std::to_string(mode) : ""));
        return true;
    }

private:
    DrawLog& m_log;
    std::string m_name;
    int32 m_width;
    int32 m_height;
};

// A device without a back end that records each drawBitmap (drawBitmapAt too) as
// "device <source> -> <destination>" in place of drawing.
class LoggingDevice : public UPhysicalDrawDevice {
public:
    explicit LoggingDevice(DrawLog& log)
        : m_log(log)
    {
    }

    void drawBitmap(UBitmap*, const Rect& source, const Rect& destination, int16 mode) override
    {
        m_log.push_back("device " + rectText(source) + " -> " + rectText(destination) + (mode ? " mode " + std::to_string(mode) : ""));
    }

private:
    DrawLog& m_log;
};

} // namespace Quillmark::Test
