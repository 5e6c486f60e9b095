#pragma once

#include "ui/skins/holder/UIWizard.h"

namespace Quillmark {

// Makes a skin holder the current one for its lifetime and puts the previous one back, so
// that what a build makes (sub-templates, popups, bitmaps of element views) finds that
// holder's skin.
class CurrentHolderScope {
public:
    explicit CurrentHolderScope(UIWizard* holder)
        : m_saved(UIWizard::current())
    {
        UIWizard::setCurrent(holder);
    }
    ~CurrentHolderScope() { UIWizard::setCurrent(m_saved); }
    CurrentHolderScope(const CurrentHolderScope&) = delete;
    CurrentHolderScope& operator=(const CurrentHolderScope&) = delete;

private:
    UIWizard* m_saved;
};

} // namespace Quillmark
