#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "platform/tests/support/FileContents.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/UFilmStrip.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/service/USkinService.h"
#include "ui/views/window/PlatformScreen.h"
#include "ui/views/window/UWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

using namespace Quillmark;

namespace {

// The frames of a bitmap line's states field: one per state, N for "state*N".
int32 frameCount(const std::string& states)
{
    int32 frames = 0;
    std::istringstream items(states);
    std::string item;
    while (std::getline(items, item, ',')) {
        const size_t star = item.find('*');
        frames += star == std::string::npos ? 1 : std::stoi(item.substr(star + 1));
    }
    return frames;
}

// Quoted names of the extension's sources that stand for templates and bitmaps of its skin.
// Controller names ("...Controller", or one of a bank such as "...Controller_BANK1") share
// the templates' prefixes and are left out.
const std::regex kQuotedTemplate(R"re("((?:JLU|JMU|RUX|VAMO)_\w+|presetNameDialog)")re");
const std::regex kQuotedBitmap(R"re("((?:hs|tl|kwm|oled)_\w+)")re");

struct QuotedNames {
    std::set<std::string> templates;
    std::set<std::string> bitmaps;
};

void collect(const std::string& text, const std::regex& pattern, std::set<std::string>& names)
{
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1];
        if (name.find("Controller") == std::string::npos)
            names.insert(name);
    }
}

// The names quoted in the extension's sources, its tests left out.
QuotedNames quotedNames()
{
    QuotedNames names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(QM_EXTENSION_SOURCE_DIR)) {
        const std::filesystem::path& path = entry.path();
        const std::string extension = path.extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")
            || path.parent_path().filename() == "tests")
            continue;
        const std::string text = TestSupport::readFile(path.string());
        collect(text, kQuotedTemplate, names.templates);
        collect(text, kQuotedBitmap, names.bitmaps);
    }
    return names;
}

// The module's skin archive, which this program carries as its own resource, loaded by a
// skin service as the host loads it.
struct DeskbridgeSkin : ::testing::Test {
    DeskbridgeSkin()
    {
        PlatformScreen::setHeadlessMonitors({ Rect(0, 0, 1280, 1024) });
        application.application.createDefaultSchemes();
    }
    ~DeskbridgeSkin() override
    {
        service = nullptr;
        application.platform.tick();
        PlatformScreen::setHeadlessMonitors({});
    }

    UIDescription& description() { return *service->getWizard().getDescription(); }

    AppTest::ApplicationFixture application;
    OPtr<USkinService> service = adoptRef(new USkinService);
};

TEST_F(DeskbridgeSkin, EveryTemplateAndBitmapTheExtensionNamesIsInTheSkin)
{
    ASSERT_EQ(service->loadSkinArchiveFromResource(nullptr, u"KIV.qrf"), kResultOk);
    const QuotedNames names = quotedNames();
    EXPECT_EQ(names.templates.count("JLU_HWSetupWindow2"), 1u) << "the sources are read";
    for (const std::string& name : names.templates)
        EXPECT_NE(description().findTemplate(name.c_str()), nullptr) << "template " << name;
    for (const std::string& name : names.bitmaps)
        EXPECT_NE(description().getBitmap(name.c_str()), nullptr) << "bitmap " << name;
}

TEST_F(DeskbridgeSkin, EveryBitmapOfTheManifestLoadsInItsSize)
{
    ASSERT_EQ(service->loadSkinArchiveFromResource(nullptr, u"KIV.qrf"), kResultOk);
    std::istringstream lines(TestSupport::readFile(QM_DESKBRIDGE_SKIN_DIR "/bitmaps.txt"));
    std::string line;
    int32 count = 0;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#' || line[0] == '+' || line[0] == '*' || line[0] == '=')
            continue;
        std::istringstream fields(line);
        std::string name;
        int32 width = 0;
        int32 height = 0;
        std::string kind;
        std::string states;
        fields >> name >> width >> height >> kind >> states;
        UBitmap* bitmap = description().getBitmap(name.c_str());
        ASSERT_NE(bitmap, nullptr) << name;
        EXPECT_EQ(bitmap->getWidth(), width) << name;
        // A strip of frames is its frames high, "state*N" standing for N frames; one that the
        // skin declares a film strip answers a frame's height and counts its frames.
        if (auto* strip = dynamic_cast<UFilmStrip*>(bitmap)) {
            EXPECT_EQ(strip->getHeight(), height) << name;
            EXPECT_EQ(strip->getFrameCount(), frameCount(states)) << name;
        } else {
            EXPECT_EQ(bitmap->getHeight(), height * frameCount(states)) << name;
        }
        ++count;
    }
    EXPECT_GT(count, 0);
}

TEST_F(DeskbridgeSkin, TheSetupWindowsBuildOffscreenWithTheirTitlesAndSizes)
{
    ASSERT_EQ(service->loadSkinArchiveFromResource(nullptr, u"KIV.qrf"), kResultOk);
    struct Case {
        const char8* templateName;
        const char8* title;
        int32 width;
        int32 height;
    };
    for (const Case& c : { Case { "JLU_HWSetupWindow2", "VORDA FADER Setup", 603, 491 },
             Case { "JMU_HWSetupWindow2", "VORDA MASTER Setup", 520, 520 } }) {
        SCOPED_TRACE(c.templateName);
        IWindow* made = nullptr;
        ASSERT_EQ(service->openTemplateWindowType1(c.templateName, nullptr, &made), kResultOk);
        ASSERT_NE(made, nullptr);
        OPtr<IWindow> window = adoptRef(made);
        EXPECT_EQ(std::string(String(window->getTitle()).narrowText()), c.title);
        auto* opened = static_cast<UWindow*>(window.get());
        EXPECT_EQ(opened->getWidth(), c.width);
        EXPECT_EQ(opened->getHeight(), c.height);
        window->close();
    }
}

// A font element of a template sets the font of the views inside it only, so one written
// empty beside its labels would leave them in the scheme's label font.
TEST(DeskbridgeSkinText, EveryFontOfTheTemplatesEnclosesTheViewsItIsFor)
{
    const std::string text = TestSupport::readFile(QM_DESKBRIDGE_SKIN_DIR "/skin.xml");
    const size_t templates = text.find("<templates>");
    ASSERT_NE(templates, std::string::npos);
    const std::regex emptyFont(R"re(<font\b[^>]*/>)re");
    const std::string part = text.substr(templates);
    for (auto it = std::sregex_iterator(part.begin(), part.end(), emptyFont); it != std::sregex_iterator(); ++it)
        ADD_FAILURE() << "a font that encloses nothing: " << it->str();
    EXPECT_NE(part.find("</font>"), std::string::npos) << "the templates set fonts";
}

} // namespace
