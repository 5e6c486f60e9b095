/*
 * Checks selecting list items by typing the start of their text. Keys go into the selector, which
 * reads the items through its source interface and selects the match there. The time comes from
 * the test controller's tick, and the selector stays on the controller's idle list while it has a
 * prefix that can expire. Tests therefore set the tick, send a key or an idle message, and look at
 * the selection, the prefix and the idle list.
 */
#include "ui/views/input/IKeySelectorSource.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/input/UKeySelector.h"
#include "ui/views/tests/InputTestSupport.h"

#include "base/core/string/String.h"
#include "base/runtime/messages/FMessage.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quillmark::ViewTests {
namespace {

// A list of texts with one selected item.
class TestList : public IKeySelectorSource {
public:
    explicit TestList(std::vector<const char8*> texts)
        : m_texts(std::move(texts))
    {
    }

    bool getCurrentItem(int32& index, void*&, String& text) override
    {
        if (m_texts.empty())
            return false;
        index = selected;
        text.assignUtf8(m_texts[size_t(index)]);
        return true;
    }
    bool getNextItem(int32& index, void*, String& text) override
    {
        // Wraps from the last item to the first: with four texts, index 3 is followed by 0. The
        // list must not be empty, since its size is the divisor.
        index = (index + 1) % int32(m_texts.size());
        text.assignUtf8(m_texts[size_t(index)]);
        return true;
    }
    void selectItem(int32 index, void*, int32) override
    {
        // An index outside the list leaves the selection unchanged.
        if (index >= 0 && index < int32(m_texts.size()))
            selected = index;
    }

    int32 selected = 0;

private:
    std::vector<const char8*> m_texts;
};

// The order of the members matters: the selector goes first on destruction, while the controller
// it unregisters from and the list it points to still exist.
struct KeySelectorFixture : ::testing::Test {
    bool type(char16 c, uint8 modifiers = 0) { return selector->handleKey(UKeyCode(c, 0, modifiers)); }
    void idleAt(uint32 tick)
    {
        controller.tick = tick;
        FMessage idle("Idle");
        EXPECT_EQ(selector->handleMessage(idle), 1);
    }

    TestEventController controller;
    TestList list { { "apple", "banana", "berry", "cherry" } };
    OPtr<UKeySelector> selector = adoptRef(new UKeySelector(&list));
};

TEST_F(KeySelectorFixture, LettersWithinASecondNarrowAndAfterAPauseStartAgain)
{
    controller.tick = 1000;
    EXPECT_TRUE(type(u'b'));
    EXPECT_EQ(list.selected, 1);
    EXPECT_EQ(controller.idleHandlers.size(), 1U);

    controller.tick = 1500;
    // A capital E extends the prefix as a small e, so "be" passes over banana and selects berry.
    EXPECT_TRUE(type(u'E'));
    EXPECT_EQ(list.selected, 2);
    EXPECT_EQ(selector->getPrefix(), "be");

    // The pause counts from the last key at 1500: at 2400 it is 900 and the prefix stays, at 2501
    // it is 1001 and the prefix is cleared along with the idle entry.
    idleAt(2400);
    EXPECT_EQ(selector->getPrefix(), "be") << "within a second of the last key";
    EXPECT_EQ(controller.idleHandlers.size(), 1U);
    idleAt(2501);
    EXPECT_EQ(selector->getPrefix(), "");
    EXPECT_TRUE(controller.idleHandlers.empty());

    controller.tick = 2600;
    EXPECT_TRUE(type(u'b'));
    EXPECT_EQ(list.selected, 1) << "past cherry and apple, wrapping to banana";
}

TEST_F(KeySelectorFixture, KeysThatDoNotSelectLeaveTheSelectionAlone)
{
    EXPECT_FALSE(type(u' ')) << "a space with an empty prefix is the owner's";
    EXPECT_FALSE(type(u'b', UKeyCode::kCtrl));
    EXPECT_FALSE(type(u'b', UKeyCode::kAlt));
    // Refused for its virtual key, although it carries the printable character 1.
    EXPECT_FALSE(selector->handleKey(UKeyCode(u'1', 24, 0))) << "numeric keypad";
    EXPECT_EQ(list.selected, 0);

    EXPECT_TRUE(type(u'z')) << "no match is still a used key";
    EXPECT_EQ(list.selected, 0);

    EXPECT_TRUE(type(u'c'));
    EXPECT_TRUE(type(u'h'));
    // The refused key is not without effect: it clears the prefix and takes the selector off the
    // idle list.
    EXPECT_FALSE(type(u'h', UKeyCode::kCtrl)) << "a modifier ends the prefix";
    EXPECT_EQ(selector->getPrefix(), "");
    EXPECT_TRUE(controller.idleHandlers.empty());
}

TEST_F(KeySelectorFixture, ASpaceInsideAPrefixIsMatched)
{
    TestList spaced({ "a b", "a c" });
    OPtr<UKeySelector> own = adoptRef(new UKeySelector(&spaced));
    // Starts on "a c", so reaching "a b" proves that the space became part of the prefix instead
    // of being refused.
    spaced.selected = 1;
    EXPECT_TRUE(own->handleKey(UKeyCode(u'a', 0, 0)));
    EXPECT_TRUE(own->handleKey(UKeyCode(u' ', 0, 0)));
    EXPECT_TRUE(own->handleKey(UKeyCode(u'b', 0, 0)));
    EXPECT_EQ(spaced.selected, 0);
}

TEST_F(KeySelectorFixture, CharactersBeyondAsciiMatchInEitherCase)
{
    // The literal is split because a hexadecimal escape takes in all the hex digits that follow,
    // and the c of "clair" is one.
    TestList accented({ "apple", "\xc3\xa9"
                                 "clair" });
    OPtr<UKeySelector> own = adoptRef(new UKeySelector(&accented));
    EXPECT_TRUE(own->handleKey(UKeyCode(u'\u00c9', 0, 0)));
    EXPECT_EQ(accented.selected, 1);
    EXPECT_FALSE(own->handleKey(UKeyCode(u'\u0085', 0, 0))) << "a control character of the upper range";
}

TEST_F(KeySelectorFixture, AOneItemListSelectsNothingNew)
{
    TestList single({ "apple" });
    OPtr<UKeySelector> own = adoptRef(new UKeySelector(&single));
    // The key counts as used although the selection cannot move.
    EXPECT_TRUE(own->handleKey(UKeyCode(u'a', 0, 0)));
    EXPECT_EQ(single.selected, 0);
}

TEST_F(KeySelectorFixture, ACopyKeepsThePrefixButNotTheIdleEntry)
{
    type(u'b');
    OPtr<UKeySelector> copy = adoptRef(static_cast<UKeySelector*>(selector->clone()));
    EXPECT_EQ(copy->getPrefix(), "b");
    // Still one entry after cloning, so the copy has the prefix but has not registered itself.
    EXPECT_EQ(controller.idleHandlers.size(), 1U);
    selector = nullptr;
    EXPECT_TRUE(controller.idleHandlers.empty()) << "the destructor leaves the idle list";
}

} // namespace
} // namespace Quillmark::ViewTests
