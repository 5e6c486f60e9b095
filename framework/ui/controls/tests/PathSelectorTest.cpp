/*
 * Checks the path selector view and the two path controllers by changing their text or list values
 * and reading the resulting paths. The view tests work on a real folder in the temporary
 * directory, because one of them depends on whether a typed folder exists. They call deliver after
 * a change, and only then look at the path. The controller tests need no window: they fetch a
 * value by name, change it and call notify themselves. Expected texts pass through the same
 * display function as the view's own text, so differences in notation do not matter.
 */
#include "base/objects/containers/CmArray.h"
#include "base/objects/files/FNPath.h"
#include "base/runtime/valueobjects/UStringListValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/controls/dialogs/UFileSelector.h"
#include "ui/controls/paths/UPathController.h"
#include "ui/controls/paths/UPathListController.h"
#include "ui/controls/paths/UPathSelectorView.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/views/controls/UTextButton.h"
#include "ui/views/scheme/UScheme.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Quillmark::ControlTests {
namespace {

constexpr int32 kFieldHeight = 20;
constexpr int32 kPathMargin = 6;

// Turns a missing text into an empty string, since a std::u16string must not be built from a null
// pointer.
std::u16string pathText(const FPath& path)
{
    String text = UPathSelectorView::displayText(path);
    return text.wideText() ? text.wideText() : u"";
}

// Builds a folder path first, so "/c" and "/c/" can be compared as the same folder.
std::u16string folderText(const std::filesystem::path& folder)
{
    return pathText(FNPath(std::u16string(folder.u16string()).c_str(), FPath::kFolder));
}

struct PathSelectors : ControlFixture {
    PathSelectors()
    {
        application.scheme->setMetric(UScheme::kDataFieldHeight, kFieldHeight);
        application.scheme->setMetric(UScheme::kMargin, kPathMargin);
        // Made before a selector is built, since selector uses this folder as its start path.
        std::filesystem::create_directories(folder);
        UScheme::setControlCreator(UScheme::kTextButton, [](const URect& rect, int32, UValue* value, const char16* title) {
            return adoptRef<UView>(new UTextButton(rect, value, title, 0));
        });
    }
    ~PathSelectors() override
    {
        // The creator is registered for the whole process and would otherwise stay in place for
        // later tests.
        UScheme::setControlCreator(UScheme::kTextButton, nullptr);
        std::filesystem::remove_all(folder);
    }

    UPathSelectorView* selector(int32 width, int32 flags, const char16* label, const char16* button)
    {
        OPtr<FNPath> start = adoptRef(new FNPath(folder.u16string().c_str(), FPath::kFolder));
        return show(adoptRef(new UPathSelectorView(URect(0, 0, width, 40), flags, start, label, button, nullptr)));
    }

    std::filesystem::path folder = std::filesystem::temp_directory_path() / "qm-path-selector";
};

TEST_F(PathSelectors, TheFlagsChooseTheSelectorKind)
{
    // 0x14 is 0x10 with the bit 0x04 added, and that bit turns saving into opening. Flags of 0
    // choose a folder.
    struct Case {
        int32 flags;
        int32 kind;
    } cases[] = {
        { 0x10, UFileSelector::kSaveFile },
        { 0x14, UFileSelector::kOpenFile },
        { 0, UFileSelector::kChooseFolder },
    };
    for (const Case& c : cases) {
        UPathSelectorView* view = selector(300, c.flags, nullptr, nullptr);
        EXPECT_EQ(view->selectorKind(), c.kind) << c.flags;
        EXPECT_EQ(view->isFolderMode(), c.flags == 0);
    }
}

TEST_F(PathSelectors, TheFieldFollowsTheLabelAndTheButtonKeepsTwoButtonWidths)
{
    // An empty label makes no caption, so the field is the first subview and takes the full width.
    UPathSelectorView* bare = selector(300, 0, u"", nullptr);
    UView* field = bare->getFirstSubview();
    ASSERT_TRUE(field->isTypeOf("UTextEdit", true));
    EXPECT_EQ(field->getFrame(), URect(0, 0, 300, kFieldHeight));

    UPathSelectorView* labelled = selector(300, 0, u"Folder", nullptr);
    UView* caption = labelled->getSubviewAt(0);
    ASSERT_TRUE(caption->isTypeOf("ULabel", true));
    EXPECT_EQ(labelled->getSubviewAt(1)->getFrame().left, kPathMargin + caption->getFrame().right);

    // At a width of 50 the button's right edge still lies at two button widths, and the field ends
    // one margin of 6 before the button.
    UPathSelectorView* narrow = selector(50, 0, nullptr, u"Browse...");
    UView* button = narrow->getSubviewAt(1);
    ASSERT_TRUE(button && button->isTypeOf("UControl", true) && !button->isTypeOf("UTextEdit", true));
    int32 twoButtons = 2 * ViewTests::SchemeApplication::kButtonWidth;
    EXPECT_EQ(button->getFrame().right, twoButtons);
    UView* narrowField = narrow->getSubviewAt(0);
    EXPECT_EQ(narrowField->getFrame().right, button->getFrame().left - kPathMargin);
    // The field is centred on the height of the button.
    EXPECT_EQ(narrowField->getFrame().top, (ViewTests::SchemeApplication::kButtonHeight - kFieldHeight) / 2);
}

TEST_F(PathSelectors, AMissingFolderRevertsOnlyWhenPathsMustExist)
{
    std::filesystem::create_directories(folder / "there");
    // Both passes accept "there". For "gone" the first pass falls back to "there", while the
    // second keeps the typed folder although it does not exist.
    for (int32 flags : { UPathSelectorView::kMustExist, 0 }) {
        UPathSelectorView* view = selector(300, flags, nullptr, nullptr);
        std::u16string before = pathText(*view->getPath());
        view->getTextValue()->setText(folderText(folder / "there").c_str());
        deliver();
        EXPECT_EQ(pathText(*view->getPath()), folderText(folder / "there")) << "an existing folder";
        view->getTextValue()->setText(folderText(folder / "gone").c_str());
        deliver();
        bool reverts = flags != 0;
        std::u16string shown = view->getTextValue()->getString().wideText();
        EXPECT_EQ(shown, folderText(folder / (reverts ? "there" : "gone")));
        EXPECT_EQ(pathText(*view->getPath()), shown);
        // Neither result may be the start folder, which shows that the selector returns to the
        // last accepted path.
        EXPECT_NE(before, shown);
    }
}

TEST(PathControllers, TheTypedTextBecomesThePathOfTheControllersKind)
{
    OPtr<FNPath> file = adoptRef(new FNPath(u"/tmp/take.wav", FPath::kFile));
    OPtr<UPathController> controller = adoptRef(new UPathController(file.get()));
    EXPECT_FALSE(controller->isFolder());
    auto* text = static_cast<UStringValue*>(controller->findValue("pathString"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::u16string(text->getString().wideText()), u"/tmp/take.wav") << "the native form";
    text->setText(u"/tmp/other.wav");
    // Called by hand, so the controller takes up the new text without a round of delivery.
    controller->notify(text, UValue::kChanged);
    EXPECT_EQ(pathText(*controller->getPath()), u"/tmp/other.wav");
    EXPECT_NE(controller->findValue("browse"), nullptr);
    EXPECT_TRUE(UPathController(1).isFolder());
}

TEST(PathControllers, RemovingAnEntryRemovesTheSameItemOfTheCallersList)
{
    OPtr<CmArray> list = adoptRef(new CmArray);
    // Keeps a reference to each path for as long as the list is in use.
    std::vector<OPtr<FNPath>> items;
    for (const char16* text : { u"/a/", u"/b/", u"/c/" }) {
        items.push_back(adoptRef(new FNPath(text, FPath::kFolder)));
        list->add(items.back());
    }
    OPtr<UPathListController> controller = adoptRef(new UPathListController);
    controller->setPathList(list);
    auto* entries = static_cast<UStringListValue*>(controller->findValue("pathList"));
    ASSERT_EQ(entries->countStrings(), 3);
    // A new path object is passed in, so the match has to be by path and not by address.
    EXPECT_TRUE(controller->contains(FNPath(u"/b/", FPath::kFolder)));
    // Selects "/b/" at index 1. After the removal "/c/" moves up to that index in the shown
    // entries and in the caller's list alike.
    entries->setValue(1);
    UValue* remove = controller->findValue("removePath");
    remove->setValue(1);
    controller->notify(remove, UValue::kChanged);
    ASSERT_EQ(entries->countStrings(), 2);
    EXPECT_EQ(std::u16string(entries->getString(1)), folderText("/c"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(pathText(*static_cast<FPath*>(list->at(1))), folderText("/c"));
    // items is destroyed before list, so the list is emptied while the paths still exist.
    list->removeAll();
}

} // namespace
} // namespace Quillmark::ControlTests
