#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class String;

// What controls ask of the command manager for the commands they are bound to. The
// module's command manager installs itself with setViewCommands while it exists.
class IViewCommands {
public:
    // The command's title; false, title untouched, when no such command is known.
    virtual bool getCommandTitle(const char8* category, const char8* name, String& title) = 0;
    // The display texts of the keys bound to the command in brackets; false, text
    // untouched, when no key is bound.
    virtual bool getKeyText(const char8* category, const char8* name, String& text) = 0;

protected:
    ~IViewCommands() = default;
};

// Null while no command manager exists.
IViewCommands* viewCommands();
void setViewCommands(IViewCommands* commands);

} // namespace Quillmark
