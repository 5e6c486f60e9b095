#include "ui/application/application/UApplication.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/lists/UStringList.h"
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/skins/alerts/ApplicationDialogs.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/ModalAnswerPolicy.h"
#include "ui/views/window/UWindow.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

UStringList* findList(UView& view)
{
    if (view.isTypeOf("UStringList", true))
        return static_cast<UStringList*>(&view);
    for (int32 index = 0; index < view.getSubviewCount(); ++index) {
        if (UStringList* list = findList(*view.getSubviewAt(index)))
            return list;
    }
    return nullptr;
}

} // namespace

// The report in the skins' alert box: the list sits in the box, and "OK" (the default
// button of a scripted run) clears the warnings without asking for a file.
TEST(WarningsReport, TheListShowsInTheAlertBoxAndOkClearsTheWarnings)
{
    FakeControllerPlatform platform;
    PlatformInstalled installed(&platform);
    UApplication application(UApplication::kStandAlone, "Desk Test");
    IPtr<UScheme> scheme = adoptRef(new UScheme);
    UApplicationSchemes::setMainScheme(scheme);
    UApplicationSchemes::setDialogScheme(scheme);
    UApplicationSchemes::setCurrentScheme(scheme);
    IApplicationDialogs* previous = applicationDialogs();
    setApplicationDialogs(nullptr);
    ApplicationDialogs::install();
    bool wasScripted = ModalAnswerPolicy::setScripted(true);
    int32 windows = 0;
    int32 rows = 0;
    int32 height = 0;
    ModalAnswerPolicy::WindowScript previousScript = ModalAnswerPolicy::setWindowScript([&](UWindow& window) {
        ++windows;
        if (UStringList* list = findList(window)) {
            rows = list->getCount();
            height = list->getFrame().bottom - list->getFrame().top;
        }
        return false;
    });

    application.setWarningsEnabled(true);
    for (int32 i = 0; i < 25; ++i)
        application.addWarning(u"Unknown plug-in");
    EXPECT_TRUE(application.showWarnings());
    EXPECT_EQ(windows, 1) << "the alert only, no save dialog";
    EXPECT_EQ(rows, 25);
    EXPECT_EQ(height, UApplication::kWarningRowsMax * UApplication::kWarningRowHeight);
    EXPECT_EQ(application.getWarnings().count(), 0);

    ModalAnswerPolicy::setWindowScript(previousScript);
    ModalAnswerPolicy::setScripted(wasScripted);
    setApplicationDialogs(previous);
}
