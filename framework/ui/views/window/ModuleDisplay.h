#pragma once

namespace Quillmark {

// The X display of a module's copy of the framework. What the image of a module keeps is
// not freed when the host unloads it, so a module that goes closes its connection to the
// display: a host that loads it again would otherwise keep one more each time.
class ModuleDisplay {
public:
    // In a module, ends what the framework still holds on the display (the clipboard's
    // selection), then closes the connection for good; in a program, nothing. Called on the
    // main thread as the module's service ends, after its application, windows and skins
    // went: nothing of the module opens the display again.
    static void close();
};

} // namespace Quillmark
