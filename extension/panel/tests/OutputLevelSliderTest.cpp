#include "extension/panel/tests/PanelHarness.h"

#include "extension/panel/shared/ILevelSliderOwner.h"
#include "extension/panel/shared/LevelMeter.h"
#include "extension/panel/shared/OutputLevelSlider.h"

#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/elements/resources/UIBitmapElement.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UFloatValue.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quillmark;
using namespace PanelTest;

namespace {

constexpr int32 kSliderPageId = 1;
constexpr uint32 kSliderDrawer = 0x404040;
constexpr uint32 kSliderPointer = 0xFF00FF;
constexpr int32 kSliderPointerHeight = 10;

// The Channel page as the slider tells it: how often it opened and began closing.
class SliderOwner final : public ILevelSliderOwner {
public:
    void levelSliderOpened() override { ++opened; }
    void levelSliderClosing() override { ++closing; }
    int32 opened = 0;
    int32 closing = 0;
};

// A black page under the slider.
class SliderPage final : public TouchPanelView {
public:
    explicit SliderPage(ViewManager* manager)
        : TouchPanelView(manager, nullptr, nullptr, nullptr, nullptr)
    {
    }
    bool draw(const URect& update) override
    {
        UDrawPort port(this);
        port.setBrush(UBrush(UColor(0xFF000000)));
        port.fillRect(update);
        return TouchPanelView::draw(update);
    }
};

OPtr<UBitmap> flatSliderPicture(int32 width, int32 height, uint32 rgb)
{
    OPtr<UBitmap> picture = adoptRef(new UBitmap(Point(width, height), 0));
    OPtr<UOffscreen> device = adoptRef(new UOffscreen(picture.get()));
    device->setBrush(UBrush(UColor(0xFF000000 | rgb)));
    device->fillRect(Rect(0, 0, width, height));
    return picture;
}

class LevelSliders : public ::testing::Test {
protected:
    void SetUp() override
    {
        UIWizard& holder = UIWizard::instance();
        const struct {
            const char8* name;
            int32 width;
            int32 height;
            uint32 rgb;
        } pieces[] = { { "ch_back_slide_level_on", OutputLevelSlider::kWidth, OutputLevelSlider::kHeight, kSliderDrawer },
            { "ch_icon_slide_level_open", 20, 20, 0x00FF00 }, { "ch_icon_slide_level_close", 20, 20, 0xFF0000 },
            { "triangle_index", 5, kSliderPointerHeight, kSliderPointer }, { "meter_l_1px", 1, 20, 0x00C000 } };
        std::string text = "<skin><resources>";
        for (const auto& piece : pieces)
            text += std::string("<bitmap name=\"") + piece.name + "\" path=\"" + piece.name + ".png\"/>";
        text += "</resources></skin>";
        holder.loadDescriptionFromText(text.c_str(), -1);
        for (const auto& piece : pieces)
            static_cast<UIBitmapElement*>(holder.getDescription()->findBitmapElement(piece.name))
                ->setImage(flatSliderPicture(piece.width, piece.height, piece.rgb).get());

        panel.host.meterScale();
        page = new SliderPage(panel.manager.get());
        panel.manager->registerPage(kSliderPageId, page);
        panel.pageValue->setValue(kSliderPageId);
        slider = new OutputLevelSlider(panel.host.context(), &owner, panel.clock);
        page->addSubview(slider);
        volume->setNormalized(1, false);
        peak->setNormalized(0.5f, false);
        panel.start();
    }
    void TearDown() override { UIWizard::releaseInstance(); }

    void touch(int32 x, int32 y, bool taken = true)
    {
        UPoint point(x, y);
        EXPECT_EQ(slider->onMouseDown(point), taken) << x << ", " << y;
    }
    void step(int32 ms)
    {
        panel.clock.now += ms;
        FMessage message("Timer");
        message.setObject("Timer", slider->slideTimer(), false);
        slider->handleMessage(message);
    }
    uint32 shown(int32 x, int32 y)
    {
        panel.manager->invalidRect(URect());
        panel.runIdleOnce();
        return panel.pixel(OutputLevelSlider::kLeft + x, y);
    }

    // The test's own page, none of the module's.
    Harness panel { {}, IUnitCommunication::kLumbra, {} };
    SliderOwner owner;
    SliderPage* page = nullptr;
    OutputLevelSlider* slider = nullptr;
    OPtr<UFloatValue> volume = adoptRef(new UFloatValue(0, 1));
    OPtr<UFloatValue> peak = adoptRef(new UFloatValue(0, 1));
};

// The handle opens the drawer over 200 ms with its ease: halfway it is 26 px from its place;
// the owner hears of it when the slide ends. The top strip closes it: the owner hears at
// once, and halfway the drawer is 77 px from its open place. Touches during a slide are
// taken and do nothing; a closed drawer passes touches beside its handle on.
TEST_F(LevelSliders, SlidesOpenAndClosedWithTheirEaseAndTellTheOwner)
{
    EXPECT_EQ(slider->offset(), OutputLevelSlider::kSlideDistance);
    touch(50, 20, false);
    touch(100, 20);
    EXPECT_TRUE(slider->isOpen());
    EXPECT_TRUE(slider->isSliding());
    EXPECT_TRUE(slider->meter()->isStarted());
    step(100);
    EXPECT_EQ(slider->offset(), 26);
    touch(10, 10);
    EXPECT_TRUE(slider->isOpen()) << "a touch during the slide does nothing";
    EXPECT_EQ(slider->slideProgress(), 0.5);
    EXPECT_EQ(owner.opened, 0);
    step(100);
    EXPECT_FALSE(slider->isSliding());
    EXPECT_EQ(slider->offset(), 0);
    EXPECT_EQ(owner.opened, 1);

    touch(60, 200);
    touch(10, 420, false);
    EXPECT_TRUE(slider->isOpen()) << "a touch in the body stays taken";
    touch(10, 10);
    EXPECT_FALSE(slider->isOpen());
    EXPECT_EQ(owner.closing, 1);
    step(100);
    EXPECT_EQ(slider->offset(), 77);
    step(100);
    EXPECT_FALSE(slider->isSliding());
    EXPECT_EQ(slider->offset(), OutputLevelSlider::kSlideDistance);
    EXPECT_FALSE(slider->meter()->isStarted());
    EXPECT_EQ(owner.opened, 1);
}

// Open, the pointer stands at the volume's height: at the maximum its top is at 101, at the
// minimum at 327 less its height; a MIDI channel shows none.
TEST_F(LevelSliders, ThePointerFollowsTheVolumeExceptOnAMidiChannel)
{
    slider->setChannel(volume.get(), peak.get(), nullptr, 0);
    touch(100, 20);
    step(OutputLevelSlider::kSlideMs);
    const int32 x = OutputLevelSlider::kPointerX + 2;
    EXPECT_EQ(shown(x, OutputLevelSlider::kPointerTop), kSliderPointer);
    EXPECT_NE(shown(x, OutputLevelSlider::kPointerTop - 1), kSliderPointer);
    volume->setNormalized(0, false);
    const int32 lowest = OutputLevelSlider::kPointerTop + OutputLevelSlider::kPointerTrack - kSliderPointerHeight;
    EXPECT_EQ(shown(x, lowest), kSliderPointer);
    EXPECT_EQ(shown(x, lowest + kSliderPointerHeight - 1), kSliderPointer);
    EXPECT_NE(shown(x, lowest + kSliderPointerHeight), kSliderPointer);
    slider->setChannel(volume.get(), peak.get(), nullptr, OutputLevelSlider::kMidiMode);
    EXPECT_NE(shown(x, lowest), kSliderPointer);
    EXPECT_EQ(shown(x, lowest), kSliderDrawer);
}

// A change marks only the pointer track and the volume text, or the peak text; a value that
// goes is forgotten.
TEST_F(LevelSliders, ValueChangesMarkTheirPartsAndGoneValuesAreForgotten)
{
    OPtr<UFloatValue> level = adoptRef(new UFloatValue(0, 1));
    slider->setChannelSummary(volume.get(), peak.get(), level.get(), nullptr, 0);
    touch(100, 20);
    step(OutputLevelSlider::kSlideMs);
    slider->onIdle(nullptr);
    slider->update(static_cast<IValue*>(peak.get()), 1);
    EXPECT_EQ(slider->dirtyRect(), URect(92, 347, 118, 362));
    slider->onIdle(nullptr);
    slider->update(static_cast<IValue*>(volume.get()), 1);
    EXPECT_EQ(slider->dirtyRect(), URect(50, 101, 124, 384));
    slider->onIdle(nullptr);
    slider->update(static_cast<IValue*>(volume.get()), 3);
    EXPECT_FALSE(slider->mainValue());
    EXPECT_TRUE(slider->secondValue());
    slider->update(static_cast<IValue*>(peak.get()), 2);
    EXPECT_FALSE(slider->secondValue());
}

} // namespace
