#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A platform window whose finished drawings are shown by a step of its own (a layered
// window composites its layer): the draw device tells it when a drawing into its layer is
// done. The window may show it at once or collect several drawings into one.
class IRedrawCollector : public FUnknown {
public:
    static constexpr FUID iid { 0x48CA8E03, 0x7EED4FCA, 0x80183ACF, 0xFFD6A3DC };

    // layer is what getLayeredDC of the window answered; another one is ignored.
    virtual void redraw(void* layer) = 0;

protected:
    ~IRedrawCollector() = default;
};

} // namespace Quillmark
