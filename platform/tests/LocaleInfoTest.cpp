/*
 * Checks the language id read from a locale file's LANG line, and the measurement system under the
 * C locale.
 */
#include "platform/locale/LocaleInfo.h"

#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// The locale file in the folder, holding text.
std::string localeFile(const TestSupport::TemporaryFolder& folder, const std::string& text)
{
    std::string path = folder.at("default_locale");
    // The temporary stream closes at the end of this statement, so the text is written before path
    // is used; each call replaces the previous text.
    std::ofstream(path) << text;
    return path;
}

} // namespace

TEST(LocaleInfo, SystemLanguageFromTheLocaleFile)
{
    struct Case {
        const char* text;
        std::uint16_t id;
    };
    // A folder of the test's own: another run beside this one writes its own file.
    TestSupport::TemporaryFolder folder { "qm-locale" };
    // 0x09 is the fallback: LANGUAGE is not LANG, C names no language, and the missing file below
    // gives the same id.
    for (const Case& c : { Case { "# comment\nLANG=de_DE.UTF-8\n", 0x07 },
             Case { "LANG=\"sr_RS.UTF-8\"\n", 0x1A }, Case { "LANG=pt_BR.UTF-8\n", 0x16 },
             Case { "LANGUAGE=fr\n", 0x09 }, Case { "LANG=C.UTF-8\n", 0x09 } })
        EXPECT_EQ(platform::systemLanguageId(localeFile(folder, c.text).c_str()), c.id) << c.text;
    EXPECT_EQ(platform::systemLanguageId("/nonexistent/locale"), 0x09);
}

TEST(LocaleInfo, TheCLocaleMeasuresMetric)
{
    const char* saved = std::getenv("LC_ALL");
    // Copied because setenv may invalidate the pointer from getenv; afterwards saved only tells
    // whether LC_ALL was set.
    std::string previous = saved ? saved : "";
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(platform::measurementSystem(), platform::Measurement::Metric);
    if (saved)
        setenv("LC_ALL", previous.c_str(), 1);
    else
        unsetenv("LC_ALL");
}
