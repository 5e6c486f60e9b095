#pragma once

#include "ui/application/application/UApplication.h"
#include "ui/application/controller/UController.h"
#include "ui/application/tests/FakeControllerPlatform.h"

namespace Quillmark::AppTest {

// An application of a chosen mode with its controller and desktop, on a platform the
// test drives.
class ModeApplication : public UApplication {
public:
    explicit ModeApplication(int32 mode)
        : UApplication(mode, "Native")
    {
    }
    bool handleKey(const UKeyCode&) override { return false; }
};

struct ApplicationFixture {
    explicit ApplicationFixture(int32 mode = UApplication::kStandAlone)
        : application(mode)
    {
    }
    FakeControllerPlatform platform;
    PlatformInstalled installed { &platform };
    ModeApplication application;
    UController& controller = *UController::instance();
};

} // namespace Quillmark::AppTest
