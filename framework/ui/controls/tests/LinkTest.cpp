// The HTML browser, its address checks and the link view.
#include "base/preferences/RegistryAccess.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/controls/help/LinkAddressChecks.h"
#include "ui/controls/help/ULinkView.h"
#include "ui/controls/images/UImage.h"
#include "ui/graphics/UBitmap.h"
#include "ui/controls/tests/HelpTestSupport.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/cursor/UCursor.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark::HelpTests {

// A URL needs a scheme, "://" and a host that does not end in a dot, but a host without a dot,
// such as localhost, will do. A mail address needs text on both sides of the "@" under the same
// rule for the end. Empty and null texts are neither.
TEST(LinkAddressChecks, UrlsAndMailAddresses)
{
    struct Case {
        const char16* text;
        bool url;
        bool mail;
    } cases[] = {
        { u"http://www.example.com", true, false },
        { u"http://localhost", true, false },
        { u"http://host.", false, false },
        { u"mailto:me", false, false },
        { u"file:/", false, false },
        { u"://host", false, false },
        { u"me@example.com", false, true },
        { u"me@localhost", false, true },
        { u"@example.com", false, false },
        { u"me@", false, false },
        { u"me@example.", false, false },
        { u"", false, false },
        { nullptr, false, false },
    };
    for (const Case& c : cases) {
        // The text is printed only when there is one, so the null case does not build a String
        // from a null pointer.
        EXPECT_EQ(isValidURL(c.text), c.url) << (c.text ? String(c.text).narrowText() : "null");
        EXPECT_EQ(isValidMailAddress(c.text), c.mail) << (c.text ? String(c.text).narrowText() : "null");
    }
}

using HtmlBrowser = HelpFixture;

// With no browser command the address goes to xdg-open. It must arrive as a single argument
// exactly as given, with spaces, quotes and "&" untouched, which holds only if no shell reads it
// on the way.
TEST_F(HtmlBrowser, EachAddressReachesTheOpenerAsOneArgument)
{
    GHTMLBrowser browser(GHTMLBrowser::kRegisteredBrowser);
    EXPECT_TRUE(browser.getBrowserCommand().isEmpty());
    // The last address names this file in a shell command. If the file existed afterwards, part of
    // the address would have been run instead of passed on.
    std::string touched = folder.at("injected");
    for (const std::string& address :
        { std::string("http://example.com/a page?x=1&y=2"), std::string("http://example.com/\"quoted\" 'single'"),
            "http://example.com/;touch " + touched + "; $(touch " + touched + ")" }) {
        EXPECT_TRUE(browser.openURL(String(address.c_str()).wideText()));
        EXPECT_EQ(opener.takeLaunch(), (std::vector<std::string> { "xdg-open", address }));
    }
    EXPECT_FALSE(std::filesystem::exists(touched));
    // A leading dash would make the launched program read the text as an option, so openURL()
    // returns false and starts nothing, as it does for an empty address.
    EXPECT_FALSE(browser.openURL(u"--new-window=x")) << "no address is taken for an option";
    EXPECT_FALSE(browser.openURL(u""));
    EXPECT_TRUE(opener.nothingLaunched());

    // BROWSER is a list separated by colons, and the first entry becomes the command. The variable
    // is still set when the kShellOnly browser is made, so its empty command shows that this kind
    // does not consult it.
    setenv("BROWSER", "recording-browser:other-browser", 1);
    GHTMLBrowser withProgram(GHTMLBrowser::kRegisteredBrowser);
    EXPECT_EQ(textOf(withProgram.getBrowserCommand().wideText()), u"recording-browser");
    EXPECT_TRUE(withProgram.openURL(u"http://example.com/x y"));
    EXPECT_EQ(opener.takeLaunch(), (std::vector<std::string> { "recording-browser", "http://example.com/x y" }));
    GHTMLBrowser shellOnly(GHTMLBrowser::kShellOnly);
    EXPECT_TRUE(shellOnly.getBrowserCommand().isEmpty());
}

TEST_F(HtmlBrowser, OtherKindsTakeTheRegistrysBrowserCommandWithoutItsPlaceholder)
{
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // The text is copied because setenv() may invalidate what getenv() returned. From here on the
    // old pointer only tells whether the variable was set at all.
    std::string savedFolder = saved ? saved : "";
    // The settings folder moves into the test's own folder, so the first check finds no key and
    // the key written below stays inside it.
    setenv("XDG_CONFIG_HOME", folder.at("config").c_str(), 1);
    EXPECT_TRUE(GHTMLBrowser(0).getBrowserCommand().isEmpty()) << "no key";
    FPath key(GHTMLBrowser::kDefaultBrowserKey, FPath::kFolder);
    // The stored command ends in a placeholder for the address. The browser drops "%1" and appends
    // the address as an argument of its own, so the semicolon in it needs no quoting.
    ASSERT_TRUE(RegistryAccess::setString(RegistryAccess::kLocalMachine, &key, u"recording-browser %1"));
    GHTMLBrowser browser(0);
    EXPECT_EQ(textOf(browser.getBrowserCommand().wideText()), u"recording-browser");
    EXPECT_TRUE(browser.openURL(u"http://example.com/a;b"));
    EXPECT_EQ(opener.takeLaunch(), (std::vector<std::string> { "recording-browser", "http://example.com/a;b" }));
    // An unset variable and an empty one are different states, so the variable is removed again if
    // it was not there before.
    if (saved)
        setenv("XDG_CONFIG_HOME", savedFolder.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

// Subject and body are encoded as UTF-8 bytes in lower-case hex, so a "&" or "=" in the text
// cannot be taken for a separator: "a b&c=d" becomes a%20b%26c%3dd. The first field follows "?"
// and the next one "&", a null field is left out, and an address that already begins with
// "mailto:" does not get the prefix twice.
TEST_F(HtmlBrowser, MailLinksEncodeSubjectAndBody)
{
    GHTMLBrowser browser(GHTMLBrowser::kShellOnly);
    struct Case {
        const char16* address;
        const char16* subject;
        const char16* body;
        const char* launched;
    } cases[] = {
        { u"me@example.com", nullptr, u"a b&c=d", "mailto:me@example.com?body=a%20b%26c%3dd" },
        { u"me@example.com", u"Hi?", u"x", "mailto:me@example.com?subject=Hi%3f&body=x" },
        { u"mailto:me@example.com", u"\u00e4", nullptr, "mailto:me@example.com?subject=%c3%a4" },
        { u"me@example.com", nullptr, nullptr, "mailto:me@example.com" },
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(browser.mailTo(c.address, c.subject, c.body));
        EXPECT_EQ(opener.takeLaunch(), (std::vector<std::string> { "xdg-open", c.launched }));
    }
}

TEST_F(HtmlBrowser, MessagesOpenTheirAddress)
{
    GHTMLBrowser browser(GHTMLBrowser::kShellOnly);
    // An open message without an address still counts as handled and returns 1, though nothing is
    // launched. A message of another name returns 0.
    FMessage empty(GHTMLBrowser::kOpenURLMessage);
    EXPECT_EQ(browser.handleMessage(empty), 1);
    FMessage other("Other");
    EXPECT_EQ(browser.handleMessage(other), 0);
    EXPECT_TRUE(opener.nothingLaunched());

    // Posting only queues the message; the launch happens when the messenger dispatches.
    GHTMLBrowser::postMailTo(&browser, u"me@example.com");
    GHTMLBrowser::postOpenURL(&browser, u"http://example.com");
    EXPECT_TRUE(FMessenger::instance()->isPending(&browser, GHTMLBrowser::kMailToMessage));
    FMessenger::instance()->dispatchMessages();
    std::vector<std::vector<std::string>> launches { opener.takeLaunch(), opener.takeLaunch() };
    // The launches are sorted before the comparison, so the test does not depend on the order in
    // which they were recorded.
    std::sort(launches.begin(), launches.end());
    EXPECT_EQ(launches, (std::vector<std::vector<std::string>> { { "xdg-open", "http://example.com" }, { "xdg-open", "mailto:me@example.com" } }));

    {
        // This browser is destroyed with its message still queued. If the message stayed behind,
        // the next dispatch would deliver it to an object that is gone.
        GHTMLBrowser leaving(GHTMLBrowser::kShellOnly);
        GHTMLBrowser::postOpenURL(&leaving, u"http://example.com");
    }
    EXPECT_FALSE(FMessenger::instance()->isPending(nullptr, nullptr)) << "a browser withdraws its messages";
}

// For kShellOnly the command is the address alone. For kBrowserScript it is five entries with the
// script first and the address last, in both cases as one unsplit argument.
TEST_F(HtmlBrowser, TheScriptCommandKeepsTheAddressOneArgument)
{
    std::vector<String> arguments;
    GHTMLBrowser(GHTMLBrowser::kShellOnly).makeCommand(u"http://a b'c", arguments);
    ASSERT_EQ(arguments.size(), 1U);
    EXPECT_EQ(textOf(arguments[0].wideText()), u"http://a b'c");

    // The same vector is passed again and ends with five entries rather than six, so makeCommand()
    // replaces earlier contents.
    GHTMLBrowser(GHTMLBrowser::kBrowserScript).makeCommand(u"http://a b'c", arguments);
    ASSERT_EQ(arguments.size(), 5U);
    EXPECT_TRUE(arguments[0].endsWith(ConstString("/browser.sh")));
    EXPECT_EQ(textOf(arguments[1].wideText()), u"netscape");
    EXPECT_EQ(textOf(arguments[4].wideText()), u"http://a b'c");
}

TEST_F(HtmlBrowser, FilesOpenWithTheirAnchorOrAreReportedMissing)
{
    std::string page = write("pages/a page.htm", "<html/>");
    GHTMLBrowser browser(GHTMLBrowser::kShellOnly);
    EXPECT_TRUE(browser.openFile(*nativePath(page), u"part"));
    EXPECT_EQ(opener.takeLaunch(), (std::vector<std::string> { "xdg-open", "file://" + folder.at("pages/a%20page.htm#part") }));
    EXPECT_TRUE(browser.openFile(*nativePath(page), nullptr));
    EXPECT_EQ(opener.takeLaunch(), (std::vector<std::string> { "xdg-open", page }));

    // A missing file returns false and shows one alert that names the full path.
    EXPECT_FALSE(browser.openFile(*nativePath(folder.at("none.htm")), nullptr));
    ASSERT_EQ(alerts().size(), 1U);
    EXPECT_EQ(alerts()[0], u"The file " + textOf(String(folder.at("none.htm").c_str()).wideText()) + u" could not be found.\nYou may want to check your installation...");
}

using LinkViews = HelpFixture;

TEST_F(LinkViews, AClickPostsTheAddressToTheBrowser)
{
    ULinkView* mail = show(adoptRef(new ULinkView(URect(0, 0, 50, 20), u"mailto:me@example.com")));
    ULinkView* capitals = show(adoptRef(new ULinkView(URect(0, 30, 50, 50), u"MAILTO:me@example.com")));
    EXPECT_EQ(textOf(mail->getURL().wideText()), u"mailto:me@example.com");
    String tip;
    EXPECT_EQ(textOf(mail->getTooltip(tip).wideText()), u"mailto:me@example.com");

    // The point is in the view's own coordinates, so the same one serves both links although the
    // second is placed lower in the window.
    UPoint p(5, 5);
    EXPECT_TRUE(mail->onMouseEnter(p));
    UDesktopCursor& cursor = controller.getDesktop()->getCursorState();
    EXPECT_EQ(cursor.getCursor(), UCursor::getNamedCursor("pointhand"));
    EXPECT_EQ(cursor.getCursorOwner(), mail);
    // No shared browser exists yet, so there is nobody to post to and the click is left unhandled.
    // Once makeInstance() has run, the same click is taken.
    EXPECT_FALSE(mail->onMouseDown(p)) << "without a browser the link is a plain view";

    GHTMLBrowser* browser = &GHTMLBrowser::makeInstance();
    EXPECT_TRUE(mail->onMouseDown(p));
    EXPECT_TRUE(FMessenger::instance()->isPending(browser, GHTMLBrowser::kMailToMessage));
    FMessenger::instance()->dispatchMessages();
    EXPECT_EQ(opener.takeLaunch(), (std::vector<std::string> { "xdg-open", "mailto:me@example.com" }));

    // The mail prefix is matched by case: "MAILTO:" goes out as an ordinary open message and
    // reaches the opener unchanged.
    EXPECT_TRUE(capitals->onMouseDown(p));
    EXPECT_TRUE(FMessenger::instance()->isPending(browser, GHTMLBrowser::kOpenURLMessage));
    FMessenger::instance()->dispatchMessages();
    EXPECT_EQ(opener.takeLaunch(), (std::vector<std::string> { "xdg-open", "MAILTO:me@example.com" }));

    mail->setURL(u"");
    EXPECT_FALSE(mail->onMouseDown(p)) << "an empty address acts as a plain view";
}

TEST_F(LinkViews, ATextLinkIsAnUnderlinedLabelInTheHyperlinkColour)
{
    OPtr<ULinkView> link = ULinkView::createTextLink(URect(10, 10, 300, 40), u"Example", u"http://example.com");
    auto* label = static_cast<ULabel*>(link->getInnerView());
    ASSERT_TRUE(label);
    ASSERT_TRUE(label->isTypeOf("ULabel", true));
    EXPECT_EQ(link->getFirstSubview(), label);
    EXPECT_EQ(label->getFont().getStyle(), UFont::kUnderline);
    EXPECT_EQ(label->getAttach(), uint32(UView::kAttachMask));
    // The frame given is 290 wide, but the label shrinks to its text and the link ends at the
    // label's right edge, so the empty space beside the text is not part of the link.
    EXPECT_LT(label->getWidth(), 290) << "sized to its text";
    EXPECT_EQ(link->getWidth(), label->getFrame().right);
    if (UScheme* scheme = UScheme::resolve(link->getScheme())) {
        EXPECT_EQ(label->getFont().getColor(), scheme->getColor(UScheme::kHyperlink));
    }

    // A name given to the link is passed to the inner label, and the link's own name stays empty.
    link->setName(u"home");
    EXPECT_EQ(textOf(label->getName().wideText()), u"home");
    EXPECT_TRUE(link->getName().isEmpty());
    // A clone keeps the address but has no inner view, so a name set on it has no label to go to
    // and its own name stays empty as well.
    OPtr<ULinkView> copy = adoptRef(static_cast<ULinkView*>(link->clone()));
    EXPECT_FALSE(copy->getInnerView());
    EXPECT_EQ(textOf(copy->getURL().wideText()), u"http://example.com");
    copy->setName(u"plain");
    EXPECT_TRUE(copy->getName().isEmpty());
}

TEST_F(LinkViews, AnImageLinkHoldsTheBitmapAtTheFramesSize)
{
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(16, 16), 0));
    OPtr<ULinkView> link = ULinkView::createImageLink(URect(10, 10, 50, 30), bitmap, u"http://example.com");
    auto* image = static_cast<UImage*>(link->getFirstSubview());
    ASSERT_TRUE(image && image->isTypeOf("UImage", true));
    // The image fills the frame, 50 - 10 = 40 by 30 - 10 = 20, with its origin at the link's
    // corner, whatever the 16 x 16 size of the bitmap.
    EXPECT_EQ(image->getFrame(), URect(0, 0, 40, 20));
    EXPECT_EQ(image->getBitmap(), bitmap.get());
    EXPECT_EQ(textOf(link->getURL().wideText()), u"http://example.com");
    // The image is an ordinary subview and not the inner view, so setName() does not reach it,
    // unlike the label of a text link.
    EXPECT_FALSE(link->getInnerView()) << "an image link has no inner view";
    link->setName(u"logo");
    EXPECT_TRUE(image->getName().isEmpty());
}

} // namespace Quillmark::HelpTests
