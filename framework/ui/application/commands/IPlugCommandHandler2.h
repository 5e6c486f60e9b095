#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The editor's question to a plug-in's command handler.
class IPlugCommandHandler2 : public FUnknown {
public:
    static constexpr FUID iid { 0x6B9BCBD8, 0xB24F4DFA, 0xA50E2FB9, 0xEC5D18F7 };

    // kResultOk when the handler takes the action in an editor.
    virtual tresult canHandleInEditor(const char8* category, const char8* name) = 0;

protected:
    ~IPlugCommandHandler2() = default;
};

} // namespace Quillmark
