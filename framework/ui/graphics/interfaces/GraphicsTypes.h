#pragma once

#include "base/core/object/Types.h"

// The value types that pass through the graphics back-end interfaces.
namespace Quillmark::Graphics {

struct Point {
    double x = 0;
    double y = 0;
};

// Integer rectangles of the framework convert with width = right - left, height =
// bottom - top.
struct Rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// 0xAARRGGBB; alpha 255 is opaque, 0 invisible.
using Color = uint32;

// A point (x, y) maps to (x * m11 + y * m21 + dx, x * m12 + y * m22 + dy).
struct Transform {
    double m11 = 1;
    double m12 = 0;
    double m21 = 0;
    double m22 = 1;
    double dx = 0;
    double dy = 0;
};

struct PenStyle {
    static constexpr uint32 kMaxDashes = 12;
    enum Cap : int32 { kCapFlat = 0,
        kCapRound = 1,
        kCapSquare = 2 };
    enum Join : int32 { kJoinMiter = 0,
        kJoinRound = 1,
        kJoinBevel = 2 };

    int32 cap = kCapFlat;
    int32 join = kJoinMiter;
    double miterLimit = 10;
    double dashOffset = 0;
    // 0 draws solid lines.
    uint32 dashCount = 0;
    double dashes[kMaxDashes] {};
};

// In pixels. lineSpacing is the distance from one base line to the next: ascent, descent
// and the font's external leading together.
struct FontMetrics {
    double ascent = 0;
    double descent = 0;
    double lineSpacing = 0;
    double capHeight = 0;
};

// Bits of a draw mode: outline with the pen, fill with the brush (the fill first).
enum DrawMode : int32 {
    kDrawOutline = 1,
    kDrawFill = 2,
};

// Bits of text alignment; neither bit of an axis centres the text on it.
enum TextFlags : int32 {
    kAlignLeft = 1,
    kAlignRight = 2,
    kAlignTop = 4,
    kAlignBottom = 8,
};

// Bits of a bitmap lock mode. Without kLockPremultiplied the pixels are presented with
// straight alpha while locked.
enum LockMode : int32 {
    kLockPremultiplied = 1,
    kLockWrite = 2,
};

// Style bits of a font face.
enum FontStyle : int32 {
    kFontBold = 1,
    kFontItalic = 2,
};

// The pixel format of every accessor: 32 bits, bytes blue, green, red, alpha in memory
// order.
constexpr int32 kPixelFormatBGRA = 3;

} // namespace Quillmark::Graphics
