#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class Rect;
class UDrawDevice;
class UFont;

// A component that substitutes the text physical devices draw and takes over their
// measuring. Process-wide, null by default; the installer keeps it alive while installed.
class ITextDrawHook {
public:
    // The text to draw in place of text.
    virtual const char16* mapText(UDrawDevice& device, const char16* text, const Rect& rect) = 0;
    virtual int32 measureWidth(UFont& font, const char16* text) = 0;
    virtual void measureExtent(UFont& font, const char16* text, Rect& extent) = 0;

    static ITextDrawHook* get();
    // Answers the hook installed before.
    static ITextDrawHook* set(ITextDrawHook* hook);

protected:
    ~ITextDrawHook() = default;
};

} // namespace Quillmark
