#pragma once

#include "ui/views/window/UWindow.h"

namespace Quillmark {

// The window that renders views which belong to no window (snapshots). It has no platform
// window and still counts as open, so controls inside it show their values at once.
class URenderWindow : public UWindow {
    QM_CLASS(URenderWindow, UWindow)
public:
    URenderWindow();
    URenderWindow(const URenderWindow& other) = default;

    [[nodiscard]] CmObject* clone() const override { return new URenderWindow(*this); }

    int32 getWindowType() override { return kRender; }
    bool isWindowOpen() override { return true; }
};

} // namespace Quillmark
