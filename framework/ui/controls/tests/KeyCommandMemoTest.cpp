#include "ui/controls/keycommands/UKeyCommandMemo.h"

#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/drawing/UScreen.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/scheme/UScheme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace Quillmark::ControlTests {
namespace {

const testing::Environment* const memoFonts = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

constexpr const char8* kCategory = "Transport";
constexpr int32 kMemoHeight = 20;

// Records the actions the command manager offers its handlers.
class ActionRecorder : public CmObject {
public:
    int32 handleMessage(FMessage& message) override
    {
        CmObject* object = message.getObject(GCommand::kActionAttribute);
        if (message.name() != "Interpret" || !object || !object->isTypeOf("GAction", true))
            return 0;
        auto* action = static_cast<GAction*>(object);
        actions.push_back(std::string(action->getCategory().narrowText()) + "/" + action->getName().narrowText());
        return 1;
    }
    std::vector<std::string> actions;
};

// Memos in the shown window of a white back buffer, beside a command manager whose
// actions are recorded.
struct KeyCommandMemos : ControlFixture {
    KeyCommandMemos()
    {
        manager().addHandler(&recorder);
        shown.platform->makeBackBuffer(400, 100);
    }
    ~KeyCommandMemos() override
    {
        manager().removeHandler(&recorder);
        for (const char8* name : { "Locate", "Cycle", "Stop" })
            manager().removeCommand(kCategory, name);
    }
    static GCommandManager& manager() { return *GCommandManager::instance(); }

    void render()
    {
        OPtr<UScreen> screen = adoptRef(new UScreen(shown.window.get(), nullptr, nullptr));
        shown.window->paint(URect(0, 0, 400, 100));
    }
    // The box round the non-transparent pixels of area and the colours of its opaque ones.
    Rect inkIn(const Rect& area, std::vector<uint32>* colours = nullptr)
    {
        BitmapPixelAccess access(shown.platform->backBuffer->getImage(), Graphics::kLockPremultiplied);
        Rect ink(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (int32 y = area.top; y < area.bottom; ++y) {
            for (int32 x = area.left; x < area.right; ++x) {
                uint32 argb = access.argb(access.row(y) + x * 4);
                if (argb == 0)
                    continue;
                if (colours && (argb >> 24) == 0xFF)
                    colours->push_back(argb & 0xFFFFFF);
                ink = Rect(std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), std::max(ink.bottom, y + 1));
            }
        }
        return ink.left == INT_MAX ? Rect() : ink;
    }
    int32 keyFontWidth(const char16* text)
    {
        UFont font = application.scheme->getFont(UScheme::kSmallDataFont);
        return font.getStringWidth(text);
    }
    bool click(UKeyCommandMemo& memo, int32 modifiers)
    {
        controller.setModifierState(modifiers);
        UPoint inside(2, 2);
        bool handled = memo.onMouseDown(inside);
        controller.setModifierState(0);
        return handled;
    }

    ActionRecorder recorder;
};

TEST_F(KeyCommandMemos, KeysShowWithoutBracketsAndTheFrameFitsTheTexts)
{
    manager().registerCommand(kCategory, "Locate", nullptr, UKeyCode(), nullptr);
    ASSERT_TRUE(manager().assignKey(kCategory, "Locate", UKeyCode('l', 0, UKeyCode::kCtrl)));
    ASSERT_TRUE(manager().assignKey(kCategory, "Locate", UKeyCode(0, UKeyCode::kF1Key, UKeyCode::kShift)));
    String keys;
    ASSERT_TRUE(manager().getKeyText(kCategory, "Locate", keys));
    std::u16string bracketed(keys.wideText());
    std::u16string bare = bracketed.substr(1, bracketed.size() - 2);

    UKeyCommandMemo* memo = show(adoptRef(new UKeyCommandMemo(URect(0, 0, 10, kMemoHeight), kCategory, "Locate", nullptr)));
    EXPECT_EQ(std::u16string(memo->getTitle().wideText()), u"Transport - Locate");
    UFont titleFont = application.scheme->getFont(UScheme::kLabelFont);
    int32 width = UKeyCommandMemo::kTextGap + titleFont.getStringWidth(memo->getTitle().wideText())
        + keyFontWidth(bracketed.c_str());
    EXPECT_EQ(memo->getFrame(), URect(0, 0, width, kMemoHeight)) << "the brackets count in the width";

    render();
    std::vector<uint32> colours;
    Rect keysInk = inkIn(Rect(width / 2, 0, width, kMemoHeight - 1), &colours);
    EXPECT_NEAR(keysInk.left, width - keyFontWidth(bare.c_str()), 2) << "right-aligned, without brackets";
    EXPECT_LE(keysInk.right, width);
    for (uint32 colour : colours)
        EXPECT_EQ(colour, 0u) << "keys in black";
    EXPECT_LT(inkIn(Rect(0, 0, width / 2, kMemoHeight - 1)).left, 3) << "the title at the left";
    std::vector<uint32> line;
    EXPECT_EQ(inkIn(Rect(0, kMemoHeight - 1, width, kMemoHeight), &line), Rect(0, kMemoHeight - 1, width, kMemoHeight));
    EXPECT_EQ(line.front(), UColor(kGray50).getArgb() & 0xFFFFFF);
}

TEST_F(KeyCommandMemos, AnUnknownCommandDrawsNoTitleAndNotAssignedInGreyAndIgnoresClicks)
{
    OPtr<UKeyCommandMemo> made = adoptRef(new UKeyCommandMemo(URect(0, 0, 10, kMemoHeight), nullptr));
    made->attributes().setString(UControl::kCommandCategory, kCategory, false);
    made->attributes().setString(UControl::kCommandName, "Nowhere", false);
    UKeyCommandMemo* memo = show(std::move(made));
    EXPECT_EQ(memo->shownCommand(), nullptr);
    EXPECT_TRUE(memo->getTitle().isEmpty());
    int32 width = memo->getFrame().right;
    UFont titleFont = application.scheme->getFont(UScheme::kLabelFont);
    EXPECT_EQ(width, UKeyCommandMemo::kTextGap + titleFont.getStringWidth(u"") + keyFontWidth(UKeyCommandMemo::kNotAssigned));

    render();
    std::vector<uint32> colours;
    Rect ink = inkIn(Rect(0, 0, width, kMemoHeight - 1), &colours);
    EXPECT_NEAR(ink.left, width - keyFontWidth(UKeyCommandMemo::kNotAssigned), 2) << "only the right-hand text";
    ASSERT_FALSE(colours.empty());
    uint32 grey = UColor(kGray70).getArgb() & 0xFFFFFF;
    EXPECT_NE(std::find(colours.begin(), colours.end(), grey), colours.end());
    EXPECT_EQ(std::find(colours.begin(), colours.end(), 0u), colours.end()) << "nothing black";

    EXPECT_TRUE(click(*memo, UKeyCode::kShift));
    EXPECT_TRUE(recorder.actions.empty());
}

TEST_F(KeyCommandMemos, ACommandWithKeysOpensTheEditorOnlyWithAModifier)
{
    manager().registerCommand(kCategory, "Cycle", nullptr, UKeyCode(), nullptr);
    manager().registerCommand(kCategory, "Stop", nullptr, UKeyCode(), nullptr);
    ASSERT_TRUE(manager().assignKey(kCategory, "Cycle", UKeyCode('c', 0, UKeyCode::kAlt)));
    EXPECT_TRUE(manager().isListedCommand(kCategory, "Cycle"));
    EXPECT_FALSE(manager().isListedCommand(kCategory, "Stop"));
    EXPECT_FALSE(manager().isListedCommand(kCategory, nullptr));

    UKeyCommandMemo* listed = show(adoptRef(new UKeyCommandMemo(URect(0, 0, 10, kMemoHeight), kCategory, "Cycle", nullptr)));
    UKeyCommandMemo* unlisted = show(adoptRef(new UKeyCommandMemo(URect(0, 30, 10, 50), manager().findCommand(kCategory, "Stop"), nullptr)));
    EXPECT_TRUE(click(*listed, 0));
    EXPECT_TRUE(recorder.actions.empty()) << "no modifier: nothing";

    for (int32 modifiers : { int32(UKeyCode::kShift), int32(UKeyCode::kAlt), int32(UKeyCode::kCtrl) }) {
        recorder.actions.clear();
        EXPECT_TRUE(click(*listed, modifiers));
        EXPECT_EQ(recorder.actions, std::vector<std::string> { "File/Key Commands" }) << modifiers;
        EXPECT_STREQ(GCommand::rememberedCommand().getName().narrowText(), "Cycle") << "the editor's current command";
    }
    recorder.actions.clear();
    EXPECT_TRUE(click(*unlisted, 0));
    EXPECT_EQ(recorder.actions, std::vector<std::string> { "File/Key Commands" });
    EXPECT_STREQ(GCommand::rememberedCommand().getName().narrowText(), "Stop");
}

TEST_F(KeyCommandMemos, InsideAPopupTheClickClosesItFirstAndTheEditorOpensFromThePostedAction)
{
    GCommand* command = manager().registerCommand(kCategory, "Stop", nullptr, UKeyCode(), nullptr);
    URect frame(100, 100, 300, 140);
    OPtr<UPopupWindow> popup = adoptRef(new UPopupWindow(&frame, 0, nullptr));
    popup->addSubview(new UKeyCommandMemo(URect(0, 0, 10, kMemoHeight), command, nullptr));
    popup->show();
    auto* memo = static_cast<UKeyCommandMemo*>(popup->getFirstSubview());
    EXPECT_TRUE(click(*memo, 0));
    EXPECT_TRUE(popup->isClosing());
    EXPECT_TRUE(recorder.actions.empty()) << "the action waits for the messenger";
    deliver();
    deliver();
    EXPECT_EQ(recorder.actions, std::vector<std::string> { "File/Key Commands" });
}

TEST_F(KeyCommandMemos, TheWheelPassesOnAndACloneSharesTheCommand)
{
    GCommand* command = manager().registerCommand(kCategory, "Stop", nullptr, UKeyCode(), nullptr);
    UKeyCommandMemo* memo = show(adoptRef(new UKeyCommandMemo(URect(0, 0, 10, kMemoHeight), command, nullptr)));
    FMessage wheel("Wheel");
    EXPECT_EQ(memo->handleMessage(wheel), 0);
    OPtr<UKeyCommandMemo> copy = adoptRef(static_cast<UKeyCommandMemo*>(memo->clone()));
    EXPECT_EQ(copy->shownCommand(), command);
    EXPECT_EQ(std::u16string(copy->getTitle().wideText()), u"Transport - Stop");
}

} // namespace
} // namespace Quillmark::ControlTests
