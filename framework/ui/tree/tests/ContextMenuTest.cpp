/*
 * Checks how a context menu is put together by asking a view and then its parents, and when it is
 * shown. MenuView records each request and adds fixed entries, and its answer decides whether the
 * walk goes on. The tests nest such views, start at the innermost one and compare the entries, the
 * points each view was given and the recorded popup calls.
 */
#include "base/objects/text/FLanguage.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/tests/RecordingPlatformMenu.h"
#include "ui/controls/tests/SwitchTestSupport.h"
#include "ui/application/menus/ViewContextMenu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace Quillmark::ControlTests {
namespace {

using Names = std::vector<std::string>;

// A view that adds its entries to a context menu, notes where it was asked, and answers.
class MenuView : public UView {
public:
    MenuView(const URect& frame, Names entries)
        : UView(frame, nullptr)
        , m_entries(std::move(entries))
    {
    }
    int32 handleMessage(FMessage& message) override
    {
        if (!message.isMessage("ContextMenu"))
            return 0;
        ++asked;
        auto* where = static_cast<UPoint*>(message.getObject("Where"));
        // The point (-1, -1) marks a request that carried no position.
        askedAt = where ? Point(where->x, where->y) : Point(-1, -1);
        auto* menu = static_cast<UMenu*>(message.getObject("Menu"));
        for (const std::string& title : m_entries)
            menu->addCommandItem(String(title.c_str()).text(), 1, nullptr);
        return answer;
    }
    // 0 lets the walk go on to the parent, 1 ends it and -1 drops the menu.
    int32 answer = 0;
    int32 asked = 0;
    Point askedAt;

private:
    Names m_entries;
};

// The visible entries, separators as "-".
Names visibleTitles(UMenu& menu)
{
    Names titles;
    for (int32 i = 0; i < menu.countItems(); ++i) {
        UMenuItem* item = menu.getItem(i);
        if (!item->isHidden())
            titles.push_back(item->isSeparator() ? "-" : item->getTitle().narrowText());
    }
    return titles;
}

// A view with two entries inside a parent with one, inside a view with none.
struct ContextMenus : ControlFixture {
    ContextMenus()
    {
        outer = show(adoptRef(new MenuView(URect(0, 0, 300, 200), {})));
        parent = new MenuView(URect(30, 40, 230, 190), { "C" });
        outer->addSubview(parent);
        child = new MenuView(URect(10, 20, 110, 120), { "A", "B" });
        parent->addSubview(child);
    }
    UPoint onScreen(int32 x, int32 y)
    {
        UPoint point(x, y);
        return child->clientToScreen(point);
    }
    MenuTest::Recording recording;
    MenuView* outer = nullptr;
    MenuView* parent = nullptr;
    MenuView* child = nullptr;
};

TEST_F(ContextMenus, EachViewUpTheChainAddsItsGroupAtItsOwnPoint)
{
    UPoint position = onScreen(5, 5);
    bool handled = true;
    OPtr<UMenu> menu = buildViewContextMenu(child, &position, handled);
    ASSERT_TRUE(menu);
    EXPECT_FALSE(handled);
    EXPECT_EQ(visibleTitles(*menu), (Names { "A", "B", "-", "C" })) << "no separator first or last";
    // Each step up adds the inner view's offset: (5, 5) + (10, 20) = (15, 25) in the parent, and
    // (15, 25) + (30, 40) = (45, 65) in the outer view.
    EXPECT_EQ(child->askedAt, Point(5, 5));
    EXPECT_EQ(parent->askedAt, Point(15, 25));
    EXPECT_EQ(outer->askedAt, Point(45, 65));
    EXPECT_EQ(menu->getFlags() & UMenuItem::kNoMnemonic, 0u);
}

TEST_F(ContextMenus, AnswersEndTheWalkOrVetoTheMenu)
{
    struct Case {
        Names leafEntries;
        int32 middleAnswer;
        bool shown;
        bool popped;
        int32 topAsked;
    };
    // With answer 1 the top view is not asked, and the result is true even for an empty menu,
    // which does not pop up. With -1 the entry A is discarded and the result is false. With 0 and
    // no entries at all the result is false as well.
    const Case cases[] = {
        { { "A" }, 0, true, true, 1 },
        { { "A" }, 1, true, true, 0 },
        { { "A" }, -1, false, false, 0 },
        { {}, 1, true, false, 0 },
        { {}, 0, false, false, 1 },
    };
    for (const Case& c : cases) {
        auto* top = show(adoptRef(new MenuView(URect(0, 0, 100, 100), {})));
        auto* middle = new MenuView(URect(0, 0, 50, 50), {});
        middle->answer = c.middleAnswer;
        top->addSubview(middle);
        auto* leaf = new MenuView(URect(0, 0, 20, 20), c.leafEntries);
        middle->addSubview(leaf);
        // The log is shared by all cases, so a popup of the case before would count again.
        recording.log().clear();

        EXPECT_EQ(showViewContextMenu(leaf, false), c.shown) << c.middleAnswer << " " << c.leafEntries.size();
        auto& log = recording.log();
        EXPECT_EQ(std::find(log.begin(), log.end(), "popup") != log.end(), c.popped) << c.middleAnswer;
        EXPECT_EQ(top->asked, c.topAsked) << c.middleAnswer;
        // The chain leaves the window before the next case shows its own three views.
        shown.window->removeSubview(top);
        top->release();
    }
}

TEST_F(ContextMenus, ADoubleByteLanguageMarksTheMenuAndAnExistingMenuPopsUpAtTheMouse)
{
    int32 language = FLanguage::uiLanguageIndex();
    FLanguage::setUILanguageIndex(FLanguage::indexOfCode("jp"));
    bool handled = false;
    OPtr<UMenu> menu = buildViewContextMenu(child, nullptr, handled);
    // Put back before the first ASSERT, which would leave the function and keep the other language
    // for later tests.
    FLanguage::setUILanguageIndex(language);
    ASSERT_TRUE(menu);
    EXPECT_NE(menu->getFlags() & UMenuItem::kNoMnemonic, 0u);
    EXPECT_EQ(child->askedAt, Point(0, 0)) << "without a position the view's corner";

    EXPECT_TRUE(popupMenuAtMouse(menu, child));
    // countItems includes hidden items, which visibleTitles leaves out, so five does not clash
    // with the four titles in the first test.
    EXPECT_EQ(menu->countItems(), 5) << "the caller keeps its menu";
    OPtr<UMenu> empty = adoptRef(new UMenu);
    EXPECT_FALSE(popupMenuAtMouse(empty, child));
    EXPECT_FALSE(popupMenuAtMouse(nullptr, child));
}

} // namespace
} // namespace Quillmark::ControlTests
