#pragma once

#include "base/core/geometry/Rect.h"
#include "ui/application/hostviews/IHostViewClient.h"

namespace Quillmark {

// IHostViewClient with focus, size and key releases; a client offering it puts its view on
// the idle list and sizes it.
class IHostViewClientEx : public IHostViewClient {
public:
    static constexpr FUID iid { 0x69BB5DEC, 0xACA84AE3, 0xAC557263, 0x9397C636 };

    virtual tresult onFocus(bool focused) = 0;
    virtual tresult getSize(Rect& size) = 0;
    // Not called by the view.
    virtual tresult reserved() = 0;
    virtual tresult onKeyUp(char16 character, int16 keyCode, int16 modifiers) = 0;

protected:
    ~IHostViewClientEx() = default;
};

} // namespace Quillmark
