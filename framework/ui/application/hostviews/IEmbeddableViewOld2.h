/*
 * Lets a host that asks for the newer id also pass focus, size, frame and key releases, on top of
 * the inherited calls.
 */
#pragma once

#include "ui/application/hostviews/IEmbeddableViewOld.h"

namespace Quillmark {

class IEmbeddingFrameOld;

// The extension of the older interface, continuing its table.
class IEmbeddableViewOld2 : public IEmbeddableViewOld {
public:
    // IHostViewClientEx carries this same id and slot order, with its reserved standing where
    // setFrame is, so reordering the methods here breaks callers that come through that type.
    static constexpr FUID iid { 0x69BB5DEC, 0xACA84AE3, 0xAC557263, 0x9397C636 };

    virtual tresult onFocus(bool state) = 0;
    virtual tresult getSize(Rect* size) = 0;
    virtual tresult setFrame(IEmbeddingFrameOld* frame) = 0;
    virtual tresult onKeyUp(char8 key, int16 keyCode, int16 modifiers) = 0;

protected:
    ~IEmbeddableViewOld2() = default;
};

} // namespace Quillmark
