#pragma once

#include "ui/views/controls/MsControl.h"

namespace Quillmark {

// What the three native buttons share: they take the label font of their owner's scheme
// and show a checked state. It answers type tests as the control base does.
class MsButton : public MsControl {
public:
    MsButton(UPlatformControl& owner, const Rect& rect);

    bool isChecked() const { return m_checked; }

protected:
    void setChecked(bool checked);
    // A check box or radio button: the box at the left, the title beside it.
    void paintBox(UDrawPort& port, UScheme& scheme, const URect& rect);

private:
    bool m_checked = false;
};

} // namespace Quillmark
