/*
 * Tests the text view: sizing to its text, following a value, copying from the context menu,
 * opening the edit dialog and drawing. Views are built straight from a rectangle, a text and
 * flags, and the tests look at their frame and name afterwards. Expected sizes are measured with
 * the view's own font, so they hold for whatever font is in use. The edit dialog is replaced by a
 * recording function, and the drawing is compared with a stored picture.
 */
#include "ui/application/labels/UTextView.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/text/UWrappedText.h"
#include "ui/views/controls/TextClipboard.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/tests/GoldenPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark {
namespace {

struct TextViewFixture : ::testing::Test {
    // The default schemes have to exist before a test builds its first view.
    TextViewFixture() { app.application.createDefaultSchemes(); }
    AppTest::ApplicationFixture app;
};

using TextView = TextViewFixture;

TEST_F(TextView, AutoSizeWrapsToTheMaximumWidthAndKeepsTheLeastSize)
{
    const char16* longText = u"A text long enough to need more than three hundred pixels on one line of the label font";
    // The frame given is 50 x 20 and the last argument limits the width to 100. The result may lie
    // between 50 and 100 wide and grows in height instead.
    OPtr<UTextView> view = adoptRef(new UTextView(URect(10, 10, 60, 30), longText,
        ULabel::kLeft | ULabel::kWordWrap | UTextView::kAutoSize, nullptr, 100));
    Point oneLine;
    UWrappedText::measureWrappedText(longText, view->getFont(), oneLine);
    // A precondition for the line count below: a text over 300 pixels wide cannot fit on three
    // lines of 100.
    ASSERT_GT(oneLine.x, 300);
    const Rect& frame = view->getFrame();
    EXPECT_EQ(frame.left, 10);
    EXPECT_LE(frame.right - frame.left, 100);
    EXPECT_GE(frame.right - frame.left, 50);
    UWrappedText wrapped(longText, Rect(0, 0, 100, 10), view->getFont());
    EXPECT_GT(wrapped.countLines(), 3);
    // The expected height comes from wrapping the same text separately at the full 100 pixels,
    // although the view itself may be narrower.
    EXPECT_EQ(frame.bottom - frame.top, wrapped.countLines() * wrapped.getLineHeight());

    OPtr<UTextView> shortView = adoptRef(
        new UTextView(URect(10, 10, 60, 30), u"Hi", ULabel::kLeft | UTextView::kAutoSize, nullptr, 100));
    EXPECT_EQ(Rect(shortView->getFrame()), Rect(10, 10, 60, 30)) << "at least the frame it was made with";

    // A wider auto-sized view takes the height its text needs at the new width.
    view->setSize(URect(10, 10, 300, 20), false);
    EXPECT_EQ(view->getFrame().bottom - view->getFrame().top,
        std::max(UWrappedText::measureWrappedHeight(longText, 290, view->getFont()), 20));
}

TEST_F(TextView, FollowsItsValue)
{
    OPtr<UIntValue> value = adoptRef(new UIntValue(0, 100));
    // The name is checked straight after each setValue with no loop pass between, so changes have
    // to arrive at once.
    value->setImmediate(true);
    value->setValue(7);
    // With a value given, the text argument is not used: the name is 7 from the start.
    OPtr<UTextView> view = adoptRef(new UTextView(URect(0, 0, 50, 20), u"ignored", 0, value.get(), 0));
    EXPECT_EQ(std::u16string(view->getName().wideText()), u"7");
    value->setValue(42);
    EXPECT_EQ(std::u16string(view->getName().wideText()), u"42");
    OPtr<UTextView> copy = adoptRef(static_cast<UTextView*>(view->clone()));
    // Drops the original before the next change, so the copy can only hear of it through its own
    // tie to the value.
    view = nullptr;
    value->setValue(5);
    EXPECT_EQ(std::u16string(copy->getName().wideText()), u"5") << "a copy follows the value on its own";
}

TEST_F(TextView, CopiesItsTextFromTheContextMenuOnlyWhenEditable)
{
    OPtr<UMenu> menu = adoptRef(new UMenu(u"Context"));
    FMessage contextMenu("ContextMenu");
    contextMenu.setObject("Menu", menu.get(), false);
    FMessage select("MenuSelect");
    select.setInt("Tag", UTextView::kCopyTag);

    OPtr<UTextView> plain = adoptRef(new UTextView(URect(0, 0, 50, 20), u"Plain", 0, nullptr, 0));
    EXPECT_EQ(plain->handleMessage(contextMenu), 0);
    EXPECT_EQ(menu->countItems(), 0);

    // A known text is put in first, so that a copy made by mistake would show.
    TextClipboard::setText(u"before");
    EXPECT_EQ(plain->handleMessage(select), 0);
    EXPECT_EQ(TextClipboard::getText(), u"before");

    OPtr<UTextView> editable = adoptRef(new UTextView(URect(0, 0, 50, 20), u"Serial 1234", UTextView::kEdit, nullptr, 0));
    // The same menu is used for both views. It was still empty after the plain one, so the single
    // item comes from this view.
    EXPECT_EQ(editable->handleMessage(contextMenu), 2);
    ASSERT_EQ(menu->countItems(), 1);
    EXPECT_EQ(std::u16string(menu->getItem(0)->getTitle().wideText()), u"Copy");
    EXPECT_EQ(menu->getItem(0)->getTag(), UTextView::kCopyTag);
    EXPECT_EQ(editable->handleMessage(select), 1);
    EXPECT_EQ(TextClipboard::getText(), u"Serial 1234");
    // The clipboard outlives the test, so it is left empty.
    TextClipboard::setText(u"");
}

// The rectangles and texts the edit dialog was opened with; it answers with editedText.
struct EditDialogCalls {
    // Static, together with the list it fills, because it is installed as a plain function and has
    // no object to write to.
    static bool run(const URect& rect, const char16*, const UFont&, String& text)
    {
        rects.push_back(rect);
        // The text goes back through the reference. Together with the true result it becomes the
        // view's new name.
        text.assign(u"edited");
        return true;
    }
    static std::vector<URect> rects;
};
std::vector<URect> EditDialogCalls::rects;

TEST_F(TextView, TheEditDialogOpensAtTheEditRectangleOrOverTheWholeView)
{
    // The runner is set for the class and not for one view, so the copy made below uses it too.
    UTextView::setEditDialogRunner(EditDialogCalls::run);
    OPtr<UTextView> view = adoptRef(new UTextView(URect(10, 10, 70, 30), u"Name", UTextView::kEdit, nullptr, 0));
    UPoint click(5, 5);
    EXPECT_TRUE(view->onMouseDown(click));
    // Set before the clone, so that the copy can take it over. It is larger than the view and must
    // reach the dialog uncut.
    view->setEditRect(URect(0, 20, 200, 60));
    OPtr<UTextView> copy = adoptRef(static_cast<UTextView*>(view->clone()));
    EXPECT_TRUE(copy->onMouseDown(click));
    // Taken back before the ASSERT, which would leave the test early and keep the recorder
    // installed for later ones.
    UTextView::setEditDialogRunner(nullptr);
    ASSERT_EQ(EditDialogCalls::rects.size(), 2u);
    // The view lies at (10, 10, 70, 30), which gives a client area of 60 x 20 starting at 0.
    EXPECT_EQ(EditDialogCalls::rects[0], URect(0, 0, 60, 20)) << "empty: the client area";
    EXPECT_EQ(EditDialogCalls::rects[1], URect(0, 20, 200, 60)) << "the copy keeps the edit rectangle";
    EXPECT_EQ(std::u16string(copy->getName().wideText()), u"edited");
}

// A wrapped text, a text shortened to its width and a right-aligned one.
TEST_F(TextView, DrawingMatchesItsGoldenPicture)
{
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(240, 90), 0));
    OPtr<UView> root = adoptRef(new UView(URect(0, 0, 240, 90), nullptr));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(bitmap.get()));
    root->setDrawDevice(device.get());
    UView* views[] = {
        new UTextView(URect(4, 4, 114, 86), u"Words that wrap onto the lines below", ULabel::kLeft | ULabel::kTop | ULabel::kWordWrap,
            nullptr, 0),
        new UTextView(URect(120, 4, 236, 24), u"/media/recordings/take two.wav", ULabel::kLeft | UTextView::kFitString,
            nullptr, 0),
        new UTextView(URect(120, 30, 236, 50), u"Right", ULabel::kRight, nullptr, 0),
    };
    for (UView* view : views) {
        // The device is set on the root only, so a view must be in the tree before it draws. The
        // rectangle passed to draw is in the view's own coordinates.
        root->addSubview(view);
        view->draw(URect(0, 0, view->getWidth(), view->getHeight()));
    }
    ViewTests::expectGoldenPicture(*bitmap, std::string(QM_APPLICATION_TEST_DIR) + "/golden", "text-views", 40, 40);
    // The device is declared after the root and is released first, so the root lets go of its
    // views and of the device beforehand.
    root->removeAll();
    root->setDrawDevice(nullptr);
}

} // namespace
} // namespace Quillmark
