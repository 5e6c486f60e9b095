#pragma once

#include "ui/views/window/UWindow.h"

namespace Quillmark {

class UMdiClientView;

// The main window of a stand-alone program: the frame window with the application's
// title, whose MDI client fills the client area behind the document windows. It is not in
// the desktop's list of windows (the desktop knows it as its frame window). Closing it
// asks the controller to quit, which closes the program's windows; it goes only with the
// frame.
class UMainFrameWindow : public UWindow {
    QM_CLASS(UMainFrameWindow, UWindow)
public:
    // Framed, sizable, with minimize and maximize boxes and a system menu.
    static constexpr uint32 kFrameStyle = kSizable | kMaximize | kMinimize | kCloseButton | kSystemMenu | kTitle | kFrame;

    UMainFrameWindow(const URect& frame, const char16* title);

    // A second main window would be a second program: refused.
    [[nodiscard]] CmObject* clone() const override { return nullptr; }
    int32 getWindowType() override { return kDocument; }

    UMdiClientView* getMdiClient() const { return m_mdiClient; }

    // Shown without entering the desktop's list; the first show hangs the controller's
    // bar, installed on the frame meanwhile, on the new platform window, and gives the
    // platform window a drop target that serves the desktop.
    bool show() override;
    // Asks the controller to quit; the window itself stays: false.
    bool close() override;

private:
    void hangControllerBar();
    void takeDropsForTheDesktop();

    UMdiClientView* m_mdiClient;
};

} // namespace Quillmark
