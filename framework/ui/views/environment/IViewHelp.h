#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

// The online help as windows reach it. The help installs itself with setViewHelp while it
// exists; without it windows offer no help.
class IViewHelp {
public:
    // Shows the topic of a help locator; true when something was shown.
    virtual bool showHelp(const char8* locator) = 0;

protected:
    ~IViewHelp() = default;
};

// Null while no online help exists.
IViewHelp* viewHelp();
void setViewHelp(IViewHelp* help);

} // namespace Quillmark
