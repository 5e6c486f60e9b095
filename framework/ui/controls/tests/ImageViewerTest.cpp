#include "ui/controls/images/UImageViewer.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/application/menus/UMenu.h"
#include "ui/application/menus/UMenuItem.h"
#include "ui/controls/tests/ImageTestSupport.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quillmark {
namespace {

using ImageTests::LoggedRoot;

// Answers every message with answer and keeps the names of those it is sent.
class RecordingHandler : public CmObject {
public:
    int32 handleMessage(FMessage& message) override
    {
        seen.push_back(message.getName());
        if (message.getObject(UImageViewer::kDragPackAttribute))
            packs.push_back(message.getObject(UImageViewer::kDragPackAttribute));
        return answer;
    }
    std::vector<std::string> seen;
    std::vector<CmObject*> packs;
    int32 answer = 1;
};

// Asks the viewer for its context menu and, when one came, selects its entry.
struct ContextMenu {
    explicit ContextMenu(UImageViewer& viewer)
    {
        FMessage ask("ContextMenu");
        ask.setObject("Menu", menu.get(), false);
        ask.setObject("Where", &where, false);
        answer = viewer.handleMessage(ask);
    }
    int32 select(UImageViewer& viewer)
    {
        FMessage select("MenuSelect");
        select.setObject("MenuItem", menu->getItem(0), false);
        return viewer.handleMessage(select);
    }
    OPtr<UMenu> menu = adoptRef(new UMenu);
    UPoint where;
    int32 answer = 0;
};

TEST(ImageViewer, TheBitmapIsDrawnAtItsSizeFittedOrCentred)
{
    LoggedRoot drawing;
    OPtr<UBitmap> bitmap = ImageTests::paintedBitmap(400, 200, 0xFFFF0000);
    UImageViewer* viewer = drawing.add(adoptRef(new UImageViewer(URect(10, 10, 110, 110), nullptr)));
    EXPECT_TRUE(drawing.drawn(viewer).empty()) << "no bitmap, nothing drawn";
    viewer->setBitmap(bitmap.get());
    EXPECT_EQ(viewer->getClientRect(), URect(0, 0, 400, 200));
    EXPECT_EQ(drawing.drawn(viewer), Quillmark::Test::DrawLog { "device 0,0,400,200 -> 10,10,410,210" });

    ContextMenu offered(*viewer);
    EXPECT_EQ(offered.answer, 2);
    ASSERT_EQ(offered.menu->countItems(), 1);
    EXPECT_EQ(offered.menu->getItem(0)->getTitle(), String(u"Auto-shrink to fit"));
    EXPECT_FALSE(offered.menu->getItem(0)->isChecked());
    EXPECT_EQ(offered.select(*viewer), 2);
    EXPECT_EQ(viewer->getClientRect(), URect(0, 0, 100, 50));
    EXPECT_EQ(drawing.drawn(viewer), Quillmark::Test::DrawLog { "device 0,0,400,200 -> 10,10,110,60" });

    viewer->setDisplayFlags(viewer->getDisplayFlags() | UImageViewer::kCenter);
    EXPECT_EQ(viewer->getClientRect(), URect(0, 25, 100, 75));
    EXPECT_EQ(drawing.drawn(viewer), Quillmark::Test::DrawLog { "device 0,0,400,200 -> 10,35,110,85" });

    ContextMenu again(*viewer);
    EXPECT_TRUE(again.menu->getItem(0)->isChecked());
    again.select(*viewer);
    EXPECT_EQ(viewer->getDisplayFlags() & UImageViewer::kFit, 0u) << "a checked entry switches fitting off";

    viewer->setDisplayFlags(UImageViewer::kFit);
    EXPECT_EQ(viewer->getClientRect(), URect(0, 0, 100, 100)) << "fitted without the aspect ratio: stretched";
}

TEST(ImageViewer, ABitmapWithoutSizeFitsAsOneByOne)
{
    // A bitmap asked for without height has no size at all.
    OPtr<UBitmap> flat = adoptRef(new UBitmap(Point(400, 0), 0));
    ASSERT_EQ(flat->getHeight(), 0);
    UImageViewer viewer(URect(0, 0, 100, 100), nullptr);
    viewer.setDisplayFlags(UImageViewer::kFit | UImageViewer::kKeepAspect);
    viewer.setBitmap(flat.get());
    EXPECT_EQ(viewer.getClientRect(), URect(0, 0, 100, 100)) << "1 by 1 fills the square view, no division by 0";
    viewer.setDisplayFlags(UImageViewer::kKeepAspect);
    EXPECT_EQ(viewer.getClientRect(), URect(0, 0, 0, 0)) << "unfitted: its own size";
}

TEST(ImageViewer, TheContextMenuMessagesAndTheHandlersAnswer)
{
    UImageViewer plain(URect(0, 0, 100, 100), nullptr);
    FMessage noWhere("ContextMenu");
    OPtr<UMenu> menu = adoptRef(new UMenu);
    noWhere.setObject("Menu", menu.get(), false);
    EXPECT_EQ(plain.handleMessage(noWhere), -1);
    FMessage noItem("MenuSelect");
    EXPECT_EQ(plain.handleMessage(noItem), -1);
    FMessage other("Something");
    EXPECT_EQ(plain.handleMessage(other), 0);

    plain.setDisplayFlags(plain.getDisplayFlags() | UImageViewer::kNoContextMenu);
    ContextMenu refused(plain);
    EXPECT_EQ(refused.answer, 0);
    EXPECT_EQ(refused.menu->countItems(), 0);

    RecordingHandler handler;
    handler.answer = 7;
    UImageViewer handled(URect(0, 0, 100, 100), &handler);
    ContextMenu asked(handled);
    EXPECT_EQ(asked.answer, 7) << "the handler's answer";
    EXPECT_EQ(asked.menu->countItems(), 1);
    EXPECT_EQ(handler.seen, std::vector<std::string>({ "ContextMenu" }));
}

TEST(ImageViewer, MouseDownsAndDropsGoToTheHandler)
{
    OPtr<CmObject> pack = adoptRef(new CmObject);
    UImageViewer orphan(URect(0, 0, 100, 100), nullptr);
    orphan.setFlags(UView::kVisible, true);
    EXPECT_FALSE(orphan.onDragEnter(pack.get())) << "no handler refuses";
    EXPECT_FALSE(orphan.onDragOver(pack.get()));
    EXPECT_EQ(orphan.onDrop(pack.get()), 0);

    ViewTests::ShownWindow shown;
    RecordingHandler handler;
    shown.window->addSubview(new UImageViewer(URect(0, 0, 100, 100), &handler));
    auto* viewer = static_cast<UImageViewer*>(shown.window->getLastSubview());
    viewer->setFlags(UView::kVisible, true);
    UPoint at(5, 5);
    viewer->onMouseDown(at);
    EXPECT_TRUE(viewer->onDragEnter(pack.get()));
    EXPECT_TRUE(viewer->onDragOver(pack.get()));
    EXPECT_EQ(viewer->onDrop(pack.get()), 2);
    handler.answer = 0;
    EXPECT_FALSE(viewer->onDragEnter(pack.get()));
    EXPECT_FALSE(viewer->onDragOver(pack.get()));
    EXPECT_EQ(viewer->onDrop(pack.get()), 0);
    EXPECT_EQ(handler.seen, std::vector<std::string>({ UImageViewer::kMouseDownMessage, UImageViewer::kWantsDropMessage, UImageViewer::kDropMessage, UImageViewer::kWantsDropMessage, UImageViewer::kDropMessage }));
    EXPECT_EQ(handler.packs, std::vector<CmObject*>(4, pack.get()));

    viewer->setFlags(UView::kVisible, false);
    handler.answer = 1;
    EXPECT_FALSE(viewer->onDragEnter(pack.get())) << "hidden: not asked";
    EXPECT_EQ(handler.seen.size(), 5u);
}

} // namespace
} // namespace Quillmark
