/*
 * Installs a handler that records the alert's text in g_shown, then removes it and checks that the
 * next alert reaches stderr and leaves the recorded text alone.
 */
#include "base/core/runtime/Alert.h"

#include <gtest/gtest.h>

#include <string>

namespace Quillmark {
namespace {

std::u16string g_shown;

void recordAlert(const char16* text)
{
    g_shown = text;
}

TEST(Alert, GoesToTheInstalledHandlerUntilItIsRemoved)
{
    EXPECT_EQ(setAlertHandler(recordAlert), nullptr);
    showAlert(u"Disk full");
    EXPECT_EQ(g_shown, u"Disk full");

    // The answer is the handler being replaced.
    EXPECT_EQ(setAlertHandler(nullptr), recordAlert);
    testing::internal::CaptureStderr();
    showAlert(u"Back to the log");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Back to the log"), std::string::npos);
    EXPECT_EQ(g_shown, u"Disk full");
}

} // namespace
} // namespace Quillmark
