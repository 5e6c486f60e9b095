#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// Opens addresses in place of the browser's program or the shell, for an application that
// shows web pages itself.
class IHTMLBrowserDelegate {
public:
    // True when it opened the address itself.
    virtual bool openURL(const char16* address) = 0;

protected:
    ~IHTMLBrowserDelegate() = default;
};

} // namespace Quillmark
