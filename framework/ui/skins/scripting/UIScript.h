#pragma once

#include "base/modules/scripting/FScript.h"

namespace Quillmark {

class UView;

// A compiled script of the process-wide UI script context.
class UIScript : public FScript {
    QM_CLASS(UIScript, FScript)
public:
    // The handle must come from the process-wide context.
    explicit UIScript(IScriptEngineContext::Handle handle);

    // Runs the script with "port" and "view" attached to view (none: detached), and
    // detaches them afterwards. A script that fails is ignored.
    void runForView(UView* view);
};

} // namespace Quillmark
