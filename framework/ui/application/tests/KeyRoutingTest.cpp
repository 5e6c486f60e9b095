/*
 * Checks how a key event becomes a framework key code and where the router then sends it. A Typist
 * makes the events from a us layout, the Routing fixture passes them to a KeyRouter on a fake
 * platform, and the Taker decides whether the controller takes them. The routing tests read the
 * outcome from the router's answer, the keys the taker was offered and the keys the fake recorded
 * as posted. The mode the fixture is made with, stand-alone or plug-in, decides whether an untaken
 * key may go on to another window.
 */
#include "platform/input/KeyEvent.h"
#include "platform/input/Keyboard.h"
#include "ui/application/application/UApplication.h"
#include "ui/application/controller/IKeyHandler.h"
#include "ui/application/controller/UController.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/application/keyboard/IKeyRoutingPlatform.h"
#include "ui/application/keyboard/KeyRouter.h"
#include "ui/application/keyboard/KeyTranslation.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/views/tests/ViewTestSupport.h"

#include "base/core/string/String.h"

#include <gtest/gtest.h>

#include <string>

#include <deque>
#include <set>
#include <xkbcommon/xkbcommon-keysyms.h>

using namespace Quillmark;
using namespace Quillmark::AppTest;

namespace {

// Types on a us layout compiled from its names, by the keys' names.
class Typist {
public:
    Typist()
        : m_keyboard(platform::Keyboard::fromNames("us", "", ""))
    {
    }
    // The keyboard keeps its state between calls: a key pressed here stays held and shapes the
    // events after it until its release. A modifier is therefore pressed first and released last.
    platform::KeyEvent press(const char* name) { return m_keyboard->keyEvent(code(name), true); }
    platform::KeyEvent release(const char* name) { return m_keyboard->keyEvent(code(name), false); }
    // Gives the event of the press. The release only brings the keyboard's state back, so its
    // event is dropped.
    platform::KeyEvent tap(const char* name)
    {
        platform::KeyEvent event = press(name);
        release(name);
        return event;
    }
    // False when the layout could not be compiled. press, release and tap dereference the
    // keyboard, so ask before the first key.
    bool ready() const { return m_keyboard != nullptr; }

private:
    // Takes XKB's key names, which go by position: AC01 is the A key on a us layout. A name the
    // keyboard does not know gives code 0 and no failure, so a typing error in a test shows up as
    // a wrong key.
    uint32 code(const char* name) { return m_keyboard->keycodeOf(name).value_or(0); }

    std::unique_ptr<platform::Keyboard> m_keyboard;
};

// The windowing system as the test sets it up; keys handed on are recorded.
class FakeRouting : public IKeyRoutingPlatform {
public:
    // A handle without an entry has no parent, which ends a search upwards through the windows.
    void* parentOf(void* handle) override
    {
        auto found = parents.find(handle);
        return found == parents.end() ? nullptr : found->second;
    }
    std::vector<TopWindow> threadTopWindows() override { return topWindows; }
    // Reports success every time, so the router takes each key it posts as delivered.
    bool postKey(void* target, const platform::KeyEvent& event) override
    {
        posted.push_back({ target, event });
        return true;
    }
    bool isKeyHeld(uint32 keysym) override { return held.count(keysym) != 0; }
    // Only looks: the key stays at the front until dropKeyPress, so the router can examine a key
    // and still leave it to others.
    std::optional<platform::KeyEvent> peekKeyPress() override
    {
        if (queue.empty())
            return std::nullopt;
        return queue.front();
    }
    // Needs a key in the queue; call it only after peekKeyPress gave one.
    void dropKeyPress() override { queue.pop_front(); }

    struct Post {
        void* target;
        platform::KeyEvent event;
    };
    std::map<void*, void*> parents;
    // Each entry holds the handle, whether the window has a parent, and whether it answers as a
    // frame of the framework. The order counts, as the router chooses among them.
    std::vector<TopWindow> topWindows;
    std::vector<Post> posted;
    std::set<uint32> held;
    std::deque<platform::KeyEvent> queue;
};

// Takes the keys it is told to take, and notes every key it is offered.
class Taker : public FObject, public IKeyHandler {
public:
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IKeyHandler>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    bool onKeyDown(const UKeyCode& key) override
    {
        // Noted before the answer, so refused keys count too. Presses and releases share the one
        // list.
        offered.push_back(key);
        return takes;
    }
    bool onKeyUp(const UKeyCode& key) override
    {
        offered.push_back(key);
        return takes;
    }
    std::vector<UKeyCode> offered;
    bool takes = false;
};

// The application fixture is the base, so the controller exists before the taker is added to it
// and outlives the members. The router belongs to the fixture, and each test calls it directly.
struct Routing : ApplicationFixture {
    explicit Routing(int32 mode)
        : ApplicationFixture(mode)
    {
        controller.addKeyHandler(&taker);
        router.setPlatform(&routing);
    }
    // Both registrations point at members, so they are withdrawn before the members go.
    ~Routing()
    {
        router.setPlatform(nullptr);
        controller.removeKeyHandler(&taker);
    }

    FakeRouting routing;
    Taker taker;
    KeyRouter router;
    Typist typist;
    // Its address serves as a window handle. The fake only compares handles and looks them up, so
    // any distinct address will do.
    int hostWindow = 0;
    void* host = &hostWindow;
};

std::string keyText(const UKeyCode& key)
{
    String text;
    key.toString(text, false);
    text.toMultiByte(kCodePageUtf8);
    return text.narrowText();
}

} // namespace

TEST(KeyTranslation, KeysOfTheLayoutGiveTheFrameworksCodes)
{
    ApplicationFixture application;
    Typist typist;
    ASSERT_TRUE(typist.ready());

    // A row holds the keys pressed beforehand, the key itself and what its translation must give,
    // down to the text of the key's name.
    struct Case {
        std::vector<const char*> held;
        const char* key;
        char16 character;
        uint8 virtualKey;
        uint8 modifiers;
        const char8* name;
    };
    // The virtual key belongs to the key and not to its character: A gives 145 in all three rows.
    // Shift alone makes the character upper case, but with Ctrl held it stays the plain 'a'.
    // Shift+1 has the character '!' and is still named by its key. KP0 gives 24 while INS gives
    // 21, so the keypad stays distinct from the editing keys. A modifier pressed alone carries its
    // own flag, and the slash has no virtual key at all, only a character.
    const Case cases[] = {
        { { "LCTL" }, "AC01", u'a', 145, UKeyCode::kCtrl, "Ctrl+A" },
        { { "LFSH" }, "AC01", u'A', 145, UKeyCode::kShift, "Shift+A" },
        { { "LCTL", "LFSH" }, "AC01", u'a', 145, UKeyCode::kCtrl | UKeyCode::kShift, "Ctrl+Shift+A" },
        { { "LFSH" }, "AE01", u'!', 129, UKeyCode::kShift, "Shift+1" },
        { {}, "KP0", 0, 24, 0, "Pad0" },
        { {}, "KP7", 0, 31, 0, "Pad7" },
        { {}, "INS", 0, 21, 0, "Insert" },
        { {}, "DELE", 0, 22, 0, "Del" },
        { {}, "RTRN", u'\r', 4, 0, "Return" },
        { {}, "KPEN", u'\r', 19, 0, "Enter" },
        { {}, "ESC", 0, 6, 0, "Esc" },
        { {}, "BKSP", 0, 1, 0, "Backspace" },
        { {}, "TAB", u'\t', 2, 0, "Tab" },
        { { "LFSH" }, "TAB", 0, 2, UKeyCode::kShift, "Shift+Tab" },
        { {}, "FK05", 0, 44, 0, "F5" },
        { {}, "SPCE", u' ', 7, 0, "Space" },
        { {}, "KPMU", u'*', 34, 0, "Pad *" },
        { {}, "RCTL", 0, 55, UKeyCode::kCtrl, "Ctrl+Ctrl" },
        { {}, "AB10", u'/', 0, 0, "/" },
    };
    // The held keys are released before the checks, so the next row starts with no modifier down.
    for (const Case& c : cases) {
        for (const char* modifier : c.held)
            typist.press(modifier);
        UKeyCode key;
        ASSERT_TRUE(translateKeyMessage(typist.tap(c.key), key)) << c.key;
        for (const char* modifier : c.held)
            typist.release(modifier);
        EXPECT_EQ(key.character, c.character) << c.key;
        EXPECT_EQ(key.virtualKey, c.virtualKey) << c.key;
        EXPECT_EQ(key.modifiers, c.modifiers) << c.key;
        EXPECT_EQ(keyText(key), c.name) << c.key;
    }
    // Translating a key also sets the controller's modifiers. The RCTL row left Ctrl set, and the
    // last row, typed without a modifier, must have cleared it.
    EXPECT_EQ(UController::instance()->getModifierState(), 0) << "the controller follows the keys' modifiers";

    // Filled beforehand, to show that a key which is not translated leaves the caller's code as it
    // was.
    UKeyCode untouched('x', 0, 0);
    EXPECT_FALSE(translateKeyMessage(typist.tap("CAPS"), untouched)) << "Caps Lock is never offered";
    EXPECT_EQ(untouched.character, u'x');
    // The first tap locked Caps Lock; this one unlocks it for the keys that follow.
    typist.tap("CAPS");

    // Never translated: the tap only switches the Typist's keyboard to digits on the keypad.
    typist.tap("NMLK");
    UKeyCode digit;
    ASSERT_TRUE(translateKeyMessage(typist.tap("KP0"), digit));
    EXPECT_EQ(digit.character, u'0');
    EXPECT_EQ(digit.virtualKey, 24) << "NumLock on: the same keypad code, now with its digit";
}

TEST(KeyRouting, ALoneAltIsSwallowedStandAloneAndPassedOnInAPlugIn)
{
    {
        // The inner block ends this application before the plug-in's is made, since
        // UController::instance() names one controller at a time.
        Routing standAlone(UApplication::kStandAlone);
        EXPECT_TRUE(standAlone.router.routeKeyMessage(nullptr, standAlone.typist.press("LALT")));
        // Alt was pressed and not released, so this is A with Alt held.
        EXPECT_FALSE(standAlone.router.routeKeyMessage(nullptr, standAlone.typist.tap("AC01")))
            << "other keys nobody takes go on to the window";
        EXPECT_TRUE(standAlone.routing.posted.empty()) << "a stand-alone program hands nothing on";
    }
    Routing plugIn(UApplication::kPlugInMode);
    // A window to post to is there, so an empty list means the router decided against it and did
    // not merely lack a target.
    plugIn.routing.topWindows = { { plugIn.host, false, false } };
    EXPECT_FALSE(plugIn.router.routeKeyMessage(nullptr, plugIn.typist.press("LALT")));
    EXPECT_TRUE(plugIn.routing.posted.empty()) << "a lone modifier is not handed on";

    plugIn.taker.takes = true;
    EXPECT_TRUE(plugIn.router.routeKeyMessage(nullptr, plugIn.typist.release("LALT")));
    EXPECT_TRUE(plugIn.routing.posted.empty()) << "a key the framework took stays";
}

TEST(KeyRouting, UntakenKeysOfAPlugInGoToTheHostsWindow)
{
    Routing plugIn(UApplication::kPlugInMode);
    int ownedDialog = 0;
    // The dialog stands first on purpose: a router that took the first entry without asking for a
    // parent would post to it.
    plugIn.routing.topWindows = { { &ownedDialog, true, false }, { plugIn.host, false, false } };

    platform::KeyEvent down = plugIn.typist.press("AC01");
    EXPECT_TRUE(plugIn.router.routeKeyMessage(nullptr, down));
    ASSERT_EQ(plugIn.routing.posted.size(), 1U);
    EXPECT_EQ(plugIn.routing.posted[0].target, plugIn.host) << "the first window without a parent";
    EXPECT_EQ(plugIn.routing.posted[0].event.keysym, down.keysym);
    EXPECT_TRUE(plugIn.router.routeKeyMessage(nullptr, plugIn.typist.release("AC01")));
    EXPECT_EQ(plugIn.routing.posted.size(), 2U) << "the release of a key handed on follows it";

    // The frame of another framework instance answers the identity query and wins.
    int otherFrame = 0;
    // Added last, behind the host's window that took the keys so far, so only the identity can put
    // it ahead.
    plugIn.routing.topWindows.push_back({ &otherFrame, false, true });
    plugIn.router.routeKeyMessage(nullptr, plugIn.typist.press("AC02"));
    EXPECT_EQ(plugIn.routing.posted.back().target, &otherFrame);
}

TEST(KeyRouting, AReleaseWhoseKeyWentNowhereStays)
{
    Routing plugIn(UApplication::kPlugInMode);
    plugIn.routing.topWindows = { { plugIn.host, false, false } };
    // The press is taken and never posted. The release is then refused, so only the memory of
    // where the press went keeps it from the host.
    plugIn.taker.takes = true;
    EXPECT_TRUE(plugIn.router.routeKeyMessage(nullptr, plugIn.typist.press("AC01")));
    plugIn.taker.takes = false;
    EXPECT_FALSE(plugIn.router.routeKeyMessage(nullptr, plugIn.typist.release("AC01")));
    EXPECT_TRUE(plugIn.routing.posted.empty());

    // Inside a modal session nothing is handed on.
    plugIn.controller.getDesktop()->changeModalCount(1);
    // The taker refuses and the host's window is still listed; the modal count alone holds the key
    // back. It is set back afterwards, as each change needs its opposite.
    EXPECT_FALSE(plugIn.router.routeKeyMessage(nullptr, plugIn.typist.press("AC02")));
    plugIn.controller.getDesktop()->changeModalCount(-1);
    EXPECT_TRUE(plugIn.routing.posted.empty());
}

TEST(KeyRouting, AKeyHandedOnIsNeverHandedOnAgain)
{
    Routing plugIn(UApplication::kPlugInMode);
    int otherFrame = 0;
    // The preferred kind of target, so nothing but the mark on the event can stop the key.
    plugIn.routing.topWindows = { { &otherFrame, false, true } };
    platform::KeyEvent arrived = plugIn.typist.press("AC01");
    // Marks a key that another instance passed here. Without the check two instances could send
    // one key back and forth without end.
    arrived.forwarded = true;
    EXPECT_FALSE(plugIn.router.routeKeyMessage(nullptr, arrived));
    EXPECT_TRUE(plugIn.routing.posted.empty()) << "the other instance's key is not sent back";
    EXPECT_EQ(plugIn.taker.offered.size(), 1U) << "but the framework was offered it";
}

TEST(KeyRouting, PreTranslationOffersAKeyOnceAndOnlyForFrameworkWindows)
{
    Routing standAlone(UApplication::kStandAlone);
    OPtr<ViewTests::TestWindow> window = adoptRef(new ViewTests::TestWindow);
    window->setPlatformWindow(new ViewTests::RecordingPlatformWindow);
    window->show();
    void* handle = window->getSystemWindow();
    int child = 0;
    int foreign = 0;
    // Only the child gets an entry; the foreign handle has none, so the search from it ends
    // without a framework window.
    standAlone.routing.parents[&child] = handle;

    EXPECT_EQ(standAlone.router.findFrameworkWindow(&child), window.get()) << "found through the parent";
    EXPECT_EQ(standAlone.router.findFrameworkWindow(&foreign), nullptr);

    EXPECT_FALSE(standAlone.router.preTranslateKeyMessage(&foreign, standAlone.typist.tap("AC01")));
    EXPECT_TRUE(standAlone.taker.offered.empty()) << "a key of a foreign window is not offered";

    EXPECT_FALSE(standAlone.router.preTranslateKeyMessage(&child, standAlone.typist.tap("AC01")));
    EXPECT_EQ(standAlone.taker.offered.size(), 1U);
    // The taker refused the key in the pre-translation, yet it must not be asked a second time:
    // the count stays at 1.
    EXPECT_FALSE(standAlone.router.routeKeyMessage(&child, standAlone.typist.tap("AC01")))
        << "the window's own routing of the same event does not offer it again";
    EXPECT_EQ(standAlone.taker.offered.size(), 1U);

    standAlone.taker.takes = true;
    EXPECT_TRUE(standAlone.router.preTranslateKeyMessage(&child, standAlone.typist.tap("AC01")));
    EXPECT_EQ(standAlone.taker.offered.size(), 2U);

    // Alt held down turns the next A into a system key, which is offered even for the foreign
    // handle that was passed over above.
    standAlone.typist.press("LALT");
    EXPECT_TRUE(standAlone.router.preTranslateKeyMessage(&foreign, standAlone.typist.tap("AC01")))
        << "a system key is offered whatever window it went to";
    standAlone.typist.release("LALT");
    window->closeNow();
}

TEST(KeyRouting, WaitingForAReleaseSwallowsTheKeysRepeats)
{
    Routing standAlone(UApplication::kStandAlone);
    // 21 is the code of Insert, as in the table of the first test. Nothing is in the held set, so
    // there is nothing to wait for.
    EXPECT_FALSE(standAlone.router.waitForKeyRelease(UKeyCode(0, 21, 0))) << "Insert is not held";
    EXPECT_FALSE(standAlone.router.waitForKeyRelease(UKeyCode(0, 3, 0))) << "Clear has no key here";

    // The key stays held: its two repeats are taken, a different key ends the wait.
    standAlone.routing.held = { XKB_KEY_a };
    // All three are presses. The held set does not change during the wait, so the third key is
    // what ends it.
    standAlone.routing.queue = { standAlone.typist.tap("AC01"), standAlone.typist.tap("AC01"), standAlone.typist.tap("AC02") };
    int flushesBefore = standAlone.platform.flushes;
    EXPECT_TRUE(standAlone.router.waitForKeyRelease(UKeyCode('a', 145, 0)));
    EXPECT_EQ(standAlone.routing.queue.size(), 1U) << "the repeats are taken, the next key stays";
    // Two repeats and the key that ends the wait make three looks at the queue, and three flushes.
    EXPECT_EQ(standAlone.platform.flushes - flushesBefore, 3) << "the user interface is kept alive meanwhile";
}
