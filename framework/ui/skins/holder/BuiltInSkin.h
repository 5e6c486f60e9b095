#pragma once

#include "base/core/object/OPtr.h"
#include "ui/skins/holder/UIWizard.h"

namespace Quillmark {

// A skin description compiled into the program, for the templates a part of the framework
// shows even when the application's skin lacks them. Its holder is made on first need and
// never becomes the current one, so view building elsewhere keeps the application's skin.
// It lives until release() or the end of the run; the description text must outlive it.
class BuiltInSkin {
public:
    explicit BuiltInSkin(const char8* description);
    BuiltInSkin(const BuiltInSkin&) = delete;
    BuiltInSkin& operator=(const BuiltInSkin&) = delete;

    // The holder of the built-in description.
    UIWizard& holder();
    // The current holder when its skin has the template, else the built-in holder.
    UIWizard& holderWith(const char8* templateName);
    // The current holder when its skin has the template, else null.
    static UIWizard* currentWith(const char8* templateName);
    // Frees the holder; the next call makes it again.
    void release();

private:
    const char8* m_description;
    OPtr<UIWizard> m_holder;
};

} // namespace Quillmark
