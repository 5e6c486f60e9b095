#include "ui/application/labels/UTextView.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/tests/NativeTestSupport.h"
#include "ui/graphics/text/UWrappedText.h"
#include "ui/views/controls/TextClipboard.h"
#include "ui/views/labels/ULabel.h"

#include <gtest/gtest.h>

#include <string>

namespace Quillmark {
namespace {

struct TextViewFixture : ::testing::Test {
    TextViewFixture() { app.application.createDefaultSchemes(); }
    AppTest::ApplicationFixture app;
};

using TextView = TextViewFixture;

TEST_F(TextView, AutoSizeWrapsToTheMaximumWidthAndKeepsTheLeastSize)
{
    const char16* longText = u"A text long enough to need more than three hundred pixels on one line of the label font";
    OPtr<UTextView> view = adoptRef(new UTextView(URect(10, 10, 60, 30), longText,
        ULabel::kLeft | ULabel::kWordWrap | UTextView::kAutoSize, nullptr, 100));
    Point oneLine;
    UWrappedText::measureWrappedText(longText, view->getFont(), oneLine);
    ASSERT_GT(oneLine.x, 300);
    const Rect& frame = view->getFrame();
    EXPECT_EQ(frame.left, 10);
    EXPECT_LE(frame.right - frame.left, 100);
    EXPECT_GE(frame.right - frame.left, 50);
    UWrappedText wrapped(longText, Rect(0, 0, 100, 10), view->getFont());
    EXPECT_GT(wrapped.countLines(), 3);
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
    value->setImmediate(true);
    value->setValue(7);
    OPtr<UTextView> view = adoptRef(new UTextView(URect(0, 0, 50, 20), u"ignored", 0, value.get(), 0));
    EXPECT_EQ(std::u16string(view->getName().wideText()), u"7");
    value->setValue(42);
    EXPECT_EQ(std::u16string(view->getName().wideText()), u"42");
    OPtr<UTextView> copy = adoptRef(static_cast<UTextView*>(view->clone()));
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

    TextClipboard::setText(u"before");
    EXPECT_EQ(plain->handleMessage(select), 0);
    EXPECT_EQ(TextClipboard::getText(), u"before");

    OPtr<UTextView> editable = adoptRef(new UTextView(URect(0, 0, 50, 20), u"Serial 1234", UTextView::kEdit, nullptr, 0));
    EXPECT_EQ(editable->handleMessage(contextMenu), 2);
    ASSERT_EQ(menu->countItems(), 1);
    EXPECT_EQ(std::u16string(menu->getItem(0)->getTitle().wideText()), u"Copy");
    EXPECT_EQ(menu->getItem(0)->getTag(), UTextView::kCopyTag);
    EXPECT_EQ(editable->handleMessage(select), 1);
    EXPECT_EQ(TextClipboard::getText(), u"Serial 1234");
    TextClipboard::setText(u"");
}

} // namespace
} // namespace Quillmark
