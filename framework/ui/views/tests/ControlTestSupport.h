#pragma once

#include "ui/views/environment/IViewApplication.h"
#include "base/core/object/OPtr.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark::ViewTests {

// An application whose current and default scheme is one plain scheme with the button
// and scroll-bar metrics set. It installs itself while it exists.
class SchemeApplication : public IViewApplication {
public:
    static constexpr int32 kButtonWidth = 75;
    static constexpr int32 kButtonHeight = 23;
    static constexpr int32 kScrollBarWidth = 17;

    SchemeApplication()
        : scheme(adoptRef(new UScheme))
    {
        scheme->setMetric(UScheme::kButtonWidth, kButtonWidth);
        scheme->setMetric(UScheme::kButtonHeight, kButtonHeight);
        scheme->setMetric(UScheme::kScrollBarWidth, kScrollBarWidth);
        setViewApplication(this);
    }
    ~SchemeApplication() { setViewApplication(nullptr); }
    SchemeApplication(const SchemeApplication&) = delete;
    SchemeApplication& operator=(const SchemeApplication&) = delete;

    int32 getWindowMode() override { return kFrameChildren; }
    UScheme* getCurrentScheme() override { return scheme; }
    UScheme* getDefaultScheme() override { return scheme; }
    void activateMainFrameWindow() override { }
    void setActiveDocument(CmObject*) override { }
    bool showContextMenu(UView*, bool) override { return false; }

    OPtr<UScheme> scheme;
};

// An application of a chosen frame-window mode and no scheme, installed while it exists.
class WindowModeApplication : public IViewApplication {
public:
    explicit WindowModeApplication(int32 mode)
        : mode(mode)
    {
        setViewApplication(this);
    }
    ~WindowModeApplication() { setViewApplication(nullptr); }
    WindowModeApplication(const WindowModeApplication&) = delete;
    WindowModeApplication& operator=(const WindowModeApplication&) = delete;

    int32 getWindowMode() override { return mode; }
    UScheme* getCurrentScheme() override { return nullptr; }
    UScheme* getDefaultScheme() override { return nullptr; }
    void activateMainFrameWindow() override { }
    void setActiveDocument(CmObject*) override { }
    bool showContextMenu(UView*, bool) override { return false; }

    int32 mode;
};

// A value from minimum to maximum that tells its dependents at once.
inline OPtr<UIntValue> immediateValue(int32 minimum, int32 maximum)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(minimum, maximum));
    value->setImmediate(true);
    return value;
}

} // namespace Quillmark::ViewTests
