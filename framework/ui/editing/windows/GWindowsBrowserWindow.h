#pragma once

#include "ui/application/windows/UDocWindow.h"

namespace Quillmark {

// The window browser as a resizable document window that comes back where it was: its
// place and size are kept in the preference section "GWindowsBrowser" ("XPos" -1: none
// stored yet, the default place). It shows itself when made. "OK" and Cancel close it.
class GWindowsBrowserWindow : public UDocWindow {
    QM_CMOBJECT_CLASS(GWindowsBrowserWindow, UDocWindow)
public:
    static constexpr const char8* kSettingsSection = "GWindowsBrowser";
    static constexpr int32 kDefaultSize = 350;
    static constexpr int32 kMaximumSize = 1000;
    static constexpr int32 kNoPlace = -1;

    GWindowsBrowserWindow();
    GWindowsBrowserWindow(const GWindowsBrowserWindow&) = delete;
    GWindowsBrowserWindow& operator=(const GWindowsBrowserWindow&) = delete;
    // Stores the place and size when the section exists.
    ~GWindowsBrowserWindow() override;

    // The browser follows one desktop: a copy is refused (null).
    [[nodiscard]] CmObject* clone() const override { return nullptr; }
    void notify(CmObject* changed, int32 message) override;
};

} // namespace Quillmark
