/*
 * Runs the platform font dialog modally without a user and checks which font it hands back. The
 * fixture installs a window script in the answer policy; each test assigns its own script before
 * it calls run, and that script is called with the open dialog while run is still on the stack.
 * The script sets the dialog's values and answers false to have the dialog accepted, or closes it
 * itself and answers true to cancel. The accepted face is then compared with what the fc-match
 * tool answers for the same request.
 */
#include "base/core/object/OneTimeProcedure.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "ui/application/application/UApplicationSchemes.h"
#include "ui/controls/dialogs/UPlatformFontDialog.h"
#include "ui/graphics/interfaces/IFontFace.h"
#include "ui/graphics/interfaces/IFontFamily.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/views/tests/ControlTestSupport.h"
#include "ui/views/tests/InputTestSupport.h"
#include "ui/views/window/ModalAnswerPolicy.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

// The stand-in of the platform font dialog over the pinned faces, run modally under the
// scripted answer policy; fontconfig's own matching checks the face it answers.

namespace Quillmark {
namespace {

// Registered during static initialisation, before the tests run; GoogleTest takes ownership of the
// environment.
const testing::Environment* const fontDialogFonts = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

// The family fontconfig matches for a pattern.
std::string fcMatchFamily(const std::string& pattern)
{
    std::string command = "fc-match -f '%{family}' '" + pattern + "' 2>/dev/null";
    // The pipe is closed by pclose on leaving. If popen fails the pointer is null, the loop is
    // skipped and the answer is an empty string.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string family;
    std::array<char, 256> buffer {};
    while (pipe && std::fgets(buffer.data(), int(buffer.size()), pipe.get()))
        family += buffer.data();
    return family;
}

std::string narrow(const char16* text)
{
    return String(text).narrowText();
}

struct FontDialogs : ::testing::Test {
    FontDialogs()
    {
        OneTimeProcedure::runInit(50);
        UApplicationSchemes::setDialogScheme(application.scheme);
        wasScripted = ModalAnswerPolicy::setScripted(true);
        // The lambda looks up the script member when a window opens, not now, so a test can assign
        // its script after the fixture is built. Without one it answers false.
        previousScript = ModalAnswerPolicy::setWindowScript([this](UWindow& window) {
            EXPECT_TRUE(window.isTypeOf("UPlatformFontDialog", false));
            return script ? script(static_cast<UPlatformFontDialog&>(window)) : false;
        });
    }
    ~FontDialogs() override
    {
        // The policy outlives the fixture, so its earlier state is put back here, while the
        // members that the installed lambda and the scheme refer to still exist.
        ModalAnswerPolicy::setWindowScript(std::move(previousScript));
        ModalAnswerPolicy::setScripted(wasScripted);
        UApplicationSchemes::setDialogScheme(nullptr);
    }

    ViewTests::SchemeApplication application;
    ViewTests::TestDesktop desktop;
    ViewTests::TestEventController events;
    std::function<bool(UPlatformFontDialog&)> script;
    ModalAnswerPolicy::WindowScript previousScript;
    bool wasScripted = true;
};

TEST_F(FontDialogs, WithoutAFaceItOpensOnNoFontAndOkAnswersTheFaceFontconfigMatches)
{
    UFont font;
    font.setColor(UColor(kRed));
    script = [](UPlatformFontDialog& dialog) {
        EXPECT_FALSE(dialog.hasInitialFont());
        UStringListValue* families = dialog.getFamilyValue();
        int32 serif = families->indexOfString(u"Liberation Serif");
        EXPECT_GE(serif, 0) << "the collection's families are listed";
        families->setValue(serif);
        // The style list holds entries, not style bits; styleEntry turns the bits into the entry's
        // number.
        dialog.getStyleValue()->setValue(UPlatformFontDialog::styleEntry(UFont::kBold));
        dialog.getSizeValue()->setValue(14);
        return false;
    };
    ASSERT_TRUE(UPlatformFontDialog::run(font));
    EXPECT_EQ(narrow(font.getFace().wideText()), "Liberation Serif");
    EXPECT_EQ(font.getStyle(), UFont::kBold);
    EXPECT_EQ(font.getSize(), 14);
    EXPECT_EQ(font.getColor().getArgb(), UColor(kRed).getArgb()) << "the colour stays";
    Graphics::IFontFace* face = font.getFontFace();
    ASSERT_NE(face, nullptr);
    // Masked, so that further style bits of the matched face do not matter.
    EXPECT_EQ(face->getStyle() & UFont::kBold, UFont::kBold);
    EXPECT_EQ(narrow(face->getFamily()->getName()), fcMatchFamily("Liberation Serif:bold"));
}

TEST_F(FontDialogs, AFontWithAFaceOpensOnItAndCancelLeavesIt)
{
    UFont font(u"Liberation Mono", 10, UFont::kItalic);
    script = [](UPlatformFontDialog& dialog) {
        EXPECT_TRUE(dialog.hasInitialFont());
        UStringListValue* families = dialog.getFamilyValue();
        EXPECT_EQ(narrow(families->getString(families->getValue())), "Liberation Mono");
        EXPECT_EQ(dialog.getStyleValue()->getValue(), UPlatformFontDialog::styleEntry(UFont::kItalic));
        EXPECT_EQ(dialog.getSizeValue()->getValue(), 10);
        // A change made before the cancel: the caller's font must still have size 10 afterwards,
        // not 30.
        dialog.getSizeValue()->setValue(30);
        dialog.close();
        return true;
    };
    EXPECT_FALSE(UPlatformFontDialog::run(font));
    EXPECT_EQ(narrow(font.getFace().wideText()), "Liberation Mono");
    EXPECT_EQ(font.getSize(), 10);
}

} // namespace
} // namespace Quillmark
