#include "base/runtime/valueobjects/UValue.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/application/lists/UStringList.h"
#include "ui/application/tests/FakeControllerPlatform.h"
#include "ui/controls/dialogs/UFileDialog.h"
#include "ui/skins/alerts/ApplicationDialogs.h"
#include "ui/views/controller/IController.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/ModalAnswerPolicy.h"
#include "ui/views/window/UWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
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

// The application on the fake platform with a scheme, the skins' dialogs installed and
// modal windows scripted.
struct ReportFixture : ::testing::Test {
    FakeControllerPlatform platform;
    PlatformInstalled installed { &platform };
    UApplication application { UApplication::kStandAlone, "Desk Test" };
    IPtr<UScheme> scheme = adoptRef(new UScheme);
    IApplicationDialogs* previous = applicationDialogs();
    bool wasScripted = ModalAnswerPolicy::setScripted(true);
    ModalAnswerPolicy::WindowScript previousScript;

    ReportFixture()
    {
        UApplicationSchemes::setMainScheme(scheme);
        UApplicationSchemes::setDialogScheme(scheme);
        UApplicationSchemes::setCurrentScheme(scheme);
        setApplicationDialogs(nullptr);
        ApplicationDialogs::install();
        application.setWarningsEnabled(true);
    }
    ~ReportFixture() override
    {
        ModalAnswerPolicy::setWindowScript(std::move(previousScript));
        ModalAnswerPolicy::setScripted(wasScripted);
        setApplicationDialogs(previous);
    }
    void script(ModalAnswerPolicy::WindowScript run) { previousScript = ModalAnswerPolicy::setWindowScript(std::move(run)); }
};

// Presses the alert's second button ("Export Warnings"), as its button would.
bool pressExport(UWindow& window)
{
    IController* controller = window.getWindowController();
    CmObject* object = controller ? controller->getObject("button2") : nullptr;
    auto* button = object && object->isTypeOf("UValue", true) ? static_cast<UValue*>(object) : nullptr;
    if (!button)
        return false;
    button->setValueNotify(button->getMax(), true);
    window.close();
    return true;
}

} // namespace

// The report in the skins' alert box: the list sits in the box, and "OK" (the default
// button of a scripted run) clears the warnings without asking for a file.
TEST_F(ReportFixture, TheListShowsInTheAlertBoxAndOkClearsTheWarnings)
{
    int32 windows = 0;
    int32 rows = 0;
    int32 height = 0;
    script([&](UWindow& window) {
        ++windows;
        if (UStringList* list = findList(window)) {
            rows = list->getCount();
            height = list->getFrame().bottom - list->getFrame().top;
        }
        return false;
    });
    for (int32 i = 0; i < 25; ++i)
        application.addWarning(u"Unknown plug-in");
    EXPECT_TRUE(application.showWarnings());
    EXPECT_EQ(windows, 1) << "the alert only, no save dialog";
    EXPECT_EQ(rows, 25);
    EXPECT_EQ(height, UApplication::kWarningRowsMax * UApplication::kWarningRowHeight);
    EXPECT_EQ(application.getWarnings().count(), 0);
}

// "Export Warnings" asks for the file in the save dialog, which suggests the name with the
// text type's extension; cancelled, nothing is written.
TEST_F(ReportFixture, ExportAsksForTheFileAndACancelledDialogWritesNothing)
{
    TestSupport::TemporaryFolder folder("qm-warnings-export");
    bool cancel = true;
    script([&](UWindow& window) {
        if (!window.isTypeOf("UFileDialog", true))
            return pressExport(window);
        auto& dialog = static_cast<UFileDialog&>(window);
        FNPath target(FNPath::kFolder);
        target.setNativePath(folder.path().c_str(), FNPath::kFolder);
        EXPECT_TRUE(dialog.enterFolder(target));
        if (cancel) {
            window.close();
            return true;
        }
        dialog.setFileName(u"report.txt");
        return false;
    });
    application.addWarning(u"Unknown plug-in");
    EXPECT_TRUE(application.showWarnings());
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_EQ(application.getWarnings().count(), 0);

    cancel = false;
    application.addWarning(u"Unknown plug-in");
    EXPECT_TRUE(application.showWarnings());
    std::string bytes = TestSupport::readFile(folder.at("report.txt"));
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE"
                                              "D\0",
                                      4));
    EXPECT_NE(bytes.find(std::string("U\0n\0k\0", 6)), std::string::npos);
}
