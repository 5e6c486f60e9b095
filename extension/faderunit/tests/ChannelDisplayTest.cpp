/*
 * Checks the path from a channel's values to the pixels of a strip's small display. A
 * ChOLEDBitmapFactory draws its strip's picture into the StripMap, a ChOLED port lays that picture
 * and its two neighbours on a scroll strip and packs a 96 x 39 window of it into its bitmap file,
 * and a JLU_OLEDCtrl joins both for a unit of sixteen strips. Tests change host values, run the
 * deferred updates and then the messages, and count lit pixels in the picture or in the packed
 * file. Ports get no device here, so send() answers 1 and the file is the result to look at. The
 * skin, the shared values and the units' state are process-wide: the fixture creates what a
 * factory needs first and takes it down after the controller.
 */
#include "extension/faderunit/displays/ChOLED.h"
#include "extension/faderunit/displays/ChOLEDBitmapFactory.h"
#include "extension/faderunit/displays/DisplayRequests.h"
#include "extension/faderunit/displays/JLU_OLEDCtrl.h"
#include "extension/faderunit/core/LinkedUnits.h"
#include "extension/faderunit/core/SharedState.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/TextPictureCache.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/faderunit/tests/ChannelDisplayHost.h"
#include "extension/settings/console/IKIV_OLEDDispMode.h"
#include "extension/settings/console/IKIV_SoloListen.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/HostSetupLookup.h"

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/HostValueFactory.h"
#include "base/modules/host/IDeviceDependent.h"
#include "base/modules/host/IHostObjectTree.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMeterScale.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/objects/files/PlatformResource.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UFloatValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/graphics/tests/FontTestSupport.h"
#include "ui/graphics/types/UColor.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/tests/GoldenPicture.h"
#include "platform/loop/EventLoop.h"
#include "platform/tests/support/EventLoopRun.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace Quillmark;
using JLU::ChOLED;
using JLU::ChOLEDBitmapFactory;
using JLU::JLU_OLEDCtrl;
using JLU::StripMap;
using JLU::UnitValues;

namespace {

// Texts are drawn with the pinned free faces.
const testing::Environment* const displayFonts = testing::AddGlobalTestEnvironment(new FontConfigEnvironment);

// Whether the pixel of the bitmap is lit as the displays see it.
bool pixelLit(UBitmap& bitmap, int32 x, int32 y)
{
    // The byte places of red, green and blue are asked of the access, since they depend on the
    // bitmap's format; a pixel is taken as 4 bytes.
    BitmapPixelAccess access(bitmap.getImage(), 0);
    const uint8* pixel = access.row(y) + 4 * x;
    // The pixel counts as lit when at least one component has its top bit set, that is when it is
    // 128 or more: 127, 127, 127 is dark and 0, 128, 0 is lit.
    return (pixel[access.red()] | pixel[access.green()] | pixel[access.blue()]) & 0x80;
}

// Counts the lit pixels of the rectangle after clipping it to the bitmap, so a rectangle that
// reaches past an edge, or lies outside, counts just what is there.
int32 litPixels(UBitmap& bitmap, const Rect& rect)
{
    int32 lit = 0;
    for (int32 y = std::max(rect.top, 0); y < std::min(rect.bottom, bitmap.getHeight()); ++y) {
        for (int32 x = std::max(rect.left, 0); x < std::min(rect.right, bitmap.getWidth()); ++x)
            lit += pixelLit(bitmap, x, y);
    }
    return lit;
}

// The pixel of the display's bitmap file, top row 0.
bool displayLit(const KIV_SmallDisplay& display, int32 x, int32 y)
{
    const uint8* pixels = display.packedBitmap() + KIV_SmallDisplay::kPixelOffset;
    // The file keeps its rows bottom up, so y 0 reads the last stored row. Within a row the
    // leftmost pixel is the highest bit of its byte: x 10 is byte 1, mask 0x80 >> 2 = 0x20.
    return pixels[(KIV_SmallDisplay::kHeight - 1 - y) * KIV_SmallDisplay::kRowBytes + x / 8] & (0x80 >> (x % 8));
}

// True when the column is lit from top to bottom; one dark pixel is enough to fail it. It tells a
// white cell or separator of the scroll strip from the black between them.
bool columnLit(const KIV_SmallDisplay& display, int32 x)
{
    for (int32 y = 0; y < KIV_SmallDisplay::kHeight; ++y) {
        if (!displayLit(display, x, y))
            return false;
    }
    return true;
}

// Counterpart of litPixels for the packed file. Nothing is clipped here, so the rectangle has to
// lie within the display.
int32 displayLitPixels(const KIV_SmallDisplay& display, const Rect& rect)
{
    int32 lit = 0;
    for (int32 y = rect.top; y < rect.bottom; ++y) {
        for (int32 x = rect.left; x < rect.right; ++x)
            lit += displayLit(display, x, y);
    }
    return lit;
}

void clearDisplay(KIV_SmallDisplay& display)
{
    // Just the pixel bytes are wiped; the header in front of them stays, so that the file is still
    // a valid bitmap for later comparisons.
    std::memset(display.packedBitmap() + KIV_SmallDisplay::kPixelOffset, 0,
        KIV_SmallDisplay::kPackedSize - KIV_SmallDisplay::kPixelOffset);
    // The pixels no longer match the picture noted as shown, so the note goes with them. A port
    // that still believed in it could take the picture for already sent.
    display.shownPicture = nullptr;
}

// The stored pixels of the bitmap, row after row.
std::string pixelsOf(UBitmap& bitmap)
{
    // Locked premultiplied and copied with all 4 bytes of a pixel, alpha included, so two pictures
    // compare equal only when they are stored alike, which is stricter than comparing lit pixels.
    // Bytes that pad a row are left out.
    BitmapPixelAccess access(bitmap.getImage(), Graphics::kLockPremultiplied);
    std::string bytes;
    for (int32 y = 0; y < bitmap.getHeight(); ++y)
        bytes.append(reinterpret_cast<const char*>(access.row(y)), size_t(4 * bitmap.getWidth()));
    return bytes;
}

// One unit's records over the test host, the skin of the module loaded; the process's
// records go after every test.
class ChannelDisplay : public ::testing::Test {
protected:
    ChannelDisplay()
    {
        PlatformResource archive(PlatformResource::kRawData, u"KIV.qrf", nullptr);
        UIWizard::instance().loadFromArchive(archive);
        // The shared values come before the unit's own, and both before a factory or controller is
        // made, because those take the values at construction or in init().
        JLU::SharedValues::getInstance().create(host.get());
        values.create(host.get());
    }
    ~ChannelDisplay() override
    {
        // The controller works with the values and the map, so it has to go before the values are
        // released. Leaving it to the member's own destruction would be too late: that runs after
        // this body. Factories and ports are locals of the tests and are gone by now.
        controller = nullptr;
        values.release();
        JLU::SharedValues::destroyInstance();
        JLU::LinkedUnits::destroyInstance();
        JLU::SharedState::destroyInstance();
        UIWizard::releaseInstance();
    }

    // Delivers the changes and the messages that wait.
    static void deliver()
    {
        // The order matters: handling a changed value posts messages, and dispatching them second
        // lets a change be heard, drawn and sent within one call. The other way round the drawing
        // would wait for the next deliver().
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        FMessenger::instance()->dispatchMessages();
    }
    void setDisplayMode(int32 mode) { getOLEDDispModeSetup(host.get())->setValue(mode); }
    void setSoloListens(bool on)
    {
        OPtr<kiv_setup::IKIV_SoloListen> setting = adoptRef(
            queryInterfaceOf<kiv_setup::IKIV_SoloListen>(findSetupItem("JLX-100", host.get(), "SoloListen")));
        // A failed assertion leaves this helper but not the test that called it; the test then
        // goes on with the setting as it was.
        ASSERT_TRUE(setting);
        setting->setValue(on ? 1 : 0);
    }
    // Makes a strip's factory and its first picture, which lands in map.pictures[strip]. A null
    // channel is allowed and gives a blank picture outside screen setup. The caller has to keep
    // the returned pointer, since changes are followed only while the factory lives.
    OPtr<ChOLEDBitmapFactory> makeFactory(int8 strip, ExtensionTest::MixerObject* channel)
    {
        auto factory = adoptRef(new ChOLEDBitmapFactory(host.get(), strip, values, map));
        factory->initialize(true);
        factory->attachChannel(channel);
        factory->renderPicture();
        return factory;
    }
    // Valid for the strips 0 to 15 and for the two outer pictures 16 and 17; the index is not
    // checked.
    UBitmap& picture(int32 strip) { return *map.pictures[size_t(strip)]; }
    void makeController()
    {
        // The controller keeps working on the fixture's map, so tests can read the pictures and
        // flags it makes directly. Its ports are asked for by area number, which is the strip plus
        // 10: strip 5 is display(15).
        controller = adoptRef(new JLU_OLEDCtrl(map));
        controller->init(host.get(), nullptr, values);
    }

    // Members are destroyed from the last to the first, so the host outlives the values, the map
    // and the controller that were built over it.
    OPtr<ChannelDisplayHost> host = adoptRef(new ChannelDisplayHost);
    UnitValues values;
    StripMap map;
    OPtr<JLU_OLEDCtrl> controller;
};

// The strip's port with its neighbours' pictures white and its own black.
class DisplayPort : public ChannelDisplay {
protected:
    OPtr<ChOLED> makePort(int8 strip)
    {
        // The area number handed over is the strip plus 10, so strip 5 gets 15. Without
        // initialize() the port would ignore drawing and sending.
        auto port = adoptRef(new ChOLED(nullptr, host.get(), strip, uint8(strip + 10), map));
        port->initialize();
        return port;
    }
    void whiten(int32 index)
    {
        map.pictures[size_t(index)]->colorize(UColor(kWhite), 0);
        // The picture was painted without its factory, so its drawing count is raised by hand. The
        // count is how others learn that the pixels are no longer those of the drawing they knew.
        ++map.pictureDrawings[size_t(index)];
    }
    void scrollBy(double travel)
    {
        // The travel is the slider's last position less its start. A start of 0 or more stands for
        // a scroll in progress and -1 for none, so scrollBy(0) is still a scroll, one that has not
        // moved yet.
        map.slider.start = 10.0;
        map.slider.last = 10.0 + travel;
    }
};

// Where the strip is white when the neighbours' pictures are: the two cells and the two
// separators.
bool scrollStripWhite(int32 x)
{
    // The strip is 354 columns wide: previous cell 0 to 95, separator 96 and 97, own cell 129 to
    // 224, separator 225 and 226, next cell 258 to 353. The 31 columns between a separator and the
    // following cell stay black.
    return x < 98 || (x >= 225 && x < 227) || x >= 258;
}

TEST_F(DisplayPort, TheTravelPutsTheWindowOnTheScrollStrip)
{
    OPtr<ChOLED> port = makePort(5);
    whiten(4);
    whiten(6);
    port->drawScrollStrip();
    struct Case {
        double travel;
        bool locked;
        int32 left;
    };
    // The window starts at 129, the own cell, and moves 43 columns against each unit of travel,
    // the fraction dropped: 129 - 43 x 1.5 = 64.5 gives 64, and 129 + 64.5 = 193.5 gives 193. A
    // travel of 3 reaches the previous cell at 0 and -3 the next at 258. A locked port stays at
    // 129 whatever the travel.
    for (const Case& c : { Case { 0, false, 129 }, Case { 3, false, 0 }, Case { -3, false, 258 },
             Case { 1.5, false, 64 }, Case { -1.5, false, 193 }, Case { 1.5, true, 129 }, Case { -3, true, 129 } }) {
        SCOPED_TRACE(testing::Message() << "travel " << c.travel << " locked " << c.locked);
        port->setScrollLocked(c.locked);
        EXPECT_EQ(port->windowLeft(c.travel), c.left);
        scrollBy(c.travel);
        // Wiped before each case, so the columns checked below must come from this send and not
        // from the case before.
        clearDisplay(*port);
        EXPECT_EQ(port->send(), 1);
        // Display column x shows strip column left + x. With left 64 the columns 0 to 33 are white
        // (strip 64 to 97), 34 to 64 are the gap, and 65 to 95 are the start of the black own
        // picture.
        for (int32 x = 0; x < KIV_SmallDisplay::kWidth; ++x)
            ASSERT_EQ(columnLit(*port, x), scrollStripWhite(c.left + x)) << "column " << x;
    }
}

TEST_F(DisplayPort, WhenIdleTheWindowShowsTheStripsOwnPicture)
{
    // The slider is left as the map creates it, with no scroll in progress, so the window rests on
    // the own cell and the display is filled completely: 96 x 39 pixels.
    OPtr<ChOLED> port = makePort(5);
    whiten(5);
    port->drawScrollStrip();
    port->send();
    EXPECT_EQ(displayLitPixels(*port, Rect(0, 0, 96, 39)), 96 * 39);
}

TEST_F(DisplayPort, TheUnitsEdgesTakeTheOuterPicturesAndHatchedNeighboursStayBlack)
{
    OPtr<ChOLED> first = makePort(0);
    OPtr<ChOLED> last = makePort(15);
    // The pictures 16 and 17 lie beyond the unit's sixteen strips. The first strip has no left
    // neighbour and the last no right one, so their scroll strips take these instead.
    whiten(16);
    whiten(17);
    // Each scroll strip is drawn once, before the slider moves. Scrolling just shifts the window
    // over the finished strip, which is why a send() without another drawing is enough below.
    first->drawScrollStrip();
    last->drawScrollStrip();
    scrollBy(3);
    first->send();
    EXPECT_TRUE(columnLit(*first, 0));
    scrollBy(-3);
    last->send();
    EXPECT_TRUE(columnLit(*last, 95));

    OPtr<ChOLED> middle = makePort(8);
    whiten(7);
    whiten(8);
    // Both pictures are white and both strips hatched, so the two sends differ only in which cell
    // the window is on: the previous picture is withheld while scrolling, the port's own is not.
    map.slotFlags[7] = 1;
    map.slotFlags[8] = 1;
    middle->drawScrollStrip();
    scrollBy(3);
    middle->send();
    EXPECT_EQ(displayLitPixels(*middle, Rect(0, 0, 96, 39)), 0) << "the hatched previous picture is left out";
    scrollBy(0);
    middle->send();
    EXPECT_EQ(displayLitPixels(*middle, Rect(0, 0, 96, 39)), 96 * 39) << "the own picture shows even hatched";
}

TEST_F(DisplayPort, APortNotInitializedOrASmallSourceWritesNothing)
{
    auto port = adoptRef(new ChOLED(nullptr, host.get(), 3, 13, map));
    const auto before = port->file;
    // The results still have to be right without initialize(): drawing reports 0, while send() and
    // the preview message report 1 as they would from a ready port. The file must come through all
    // three unchanged.
    EXPECT_EQ(port->drawScrollStrip(), 0);
    EXPECT_EQ(port->send(), 1);
    FMessage preview("UpdateOLEDMessage");
    preview.setInt("OLEDMessageType", 1);
    preview.setFloat("8ChOLEDDiffID", 3.0);
    EXPECT_EQ(port->handleMessage(preview), 1);
    EXPECT_EQ(port->file, before);
    // A window source under 96 x 39 writes nothing either.
    for (const Point& size : { Point(95, 39), Point(96, 38) }) {
        // Each size is one pixel short in one direction only, so the width and the height are both
        // shown to be checked. The bitmap is white, so that a single copied pixel would change the
        // file.
        OPtr<UBitmap> small = adoptRef(new UBitmap(size, 0));
        small->colorize(UColor(kWhite), 0);
        sendSmallDisplayBitmap(*port, 13, ChOLED::kDisplayElement, *small, 0);
        EXPECT_EQ(port->file, before);
    }
}

TEST_F(DisplayPort, RedrawMessagesReachThePortsTheyName)
{
    OPtr<ChOLED> port = makePort(5);
    whiten(5);
    struct Case {
        const char* what;
        bool withIndex;
        int64 index;
        bool acts;
    };
    // A request without an index is for every port. With one, its low byte is compared with the
    // strip: 0x105 is 261, and its low byte 5 names this port, while 6 does not. The -1 and 16 are
    // what a request for the neighbour beyond either end of the unit carries, and must not reach a
    // port in the middle.
    for (const Case& c : { Case { "every port", false, 0, true }, Case { "its strip", true, 5, true },
             Case { "the low byte", true, 0x105, true }, Case { "left of strip 0", true, -1, false },
             Case { "right of strip 15", true, 16, false }, Case { "another strip", true, 6, false } }) {
        SCOPED_TRACE(c.what);
        clearDisplay(*port);
        FMessage message("UpdateOLEDMessage");
        if (c.withIndex)
            message.setInt("OLEDUpdateIndex", c.index);
        // Set in all cases, so that the index alone decides whether the port redraws.
        message.setInt("UpdateChDisp", 1);
        // The answer is 1 also when the request names another port: the message was understood,
        // just not acted on. Only a message of another kind, as at the end of this test, gets 0.
        EXPECT_EQ(port->handleMessage(message), 1);
        EXPECT_EQ(displayLitPixels(*port, Rect(0, 0, 96, 39)), c.acts ? 96 * 39 : 0);
    }
    FMessage other("EditMessage");
    EXPECT_EQ(port->handleMessage(other), 0);
}

TEST_F(DisplayPort, AScrollPreviewSlidesUnlessTheBankIsAtAnEnd)
{
    OPtr<ChOLED> port = makePort(5);
    whiten(4);
    port->drawScrollStrip();
    // Asks for a window at a travel of 3 straight from the message; the map's slider is not
    // touched. The window then starts at 129 - 3 x 43 = 0, on the previous picture, which is the
    // white one.
    const auto preview = [&port] {
        FMessage message("UpdateOLEDMessage");
        message.setInt("OLEDMessageType", 1);
        message.setFloat("8ChOLEDDiffID", 3.0);
        return port->handleMessage(message);
    };
    EXPECT_EQ(preview(), 1);
    EXPECT_EQ(displayLitPixels(*port, Rect(0, 0, 96, 39)), 96 * 39);

    // The fixture's destructor takes the linked units and the shared state down again, so neither
    // carries over to the next test.
    JLU::LinkedUnits::create(host.get());
    // One end at a time is set for unit 0 and cleared again after the check, so that each is shown
    // to stop the slide by itself. The message still gets 1, but the wiped display stays dark.
    for (auto* edge : { &JLU::SharedState::instance().atBankStart, &JLU::SharedState::instance().atBankEnd }) {
        (*edge)[0] = 1;
        clearDisplay(*port);
        EXPECT_EQ(preview(), 1);
        EXPECT_EQ(displayLitPixels(*port, Rect(0, 0, 96, 39)), 0);
        (*edge)[0] = 0;
    }
}

TEST_F(ChannelDisplay, TheChannelViewShowsNumberNameMarkAndMeter)
{
    setDisplayMode(3);
    ExtensionTest::MixerObject* input = host->addChannel("Input 1", "InputChannel");
    ExtensionTest::MixerObject* vocals = host->addChannel("Vocals", "AudioChannel");
    vocals->value("allMeter")->setFloatValue(0.5f, false);
    OPtr<ChOLEDBitmapFactory> audio = makeFactory(0, vocals);
    OPtr<ChOLEDBitmapFactory> inputStrip = makeFactory(1, input);

    const Rect number(35, 0, 89, 16);
    const Rect name(0, 17, 89, 39);
    const Rect icon(0, 1, 15, 16);
    EXPECT_GT(litPixels(picture(0), number), 20) << "the first audio channel is 001";
    EXPECT_GT(litPixels(picture(0), name), 20);
    // The bounds work together: more than 20 lit pixels rules out a missing icon, fewer than 15 x
    // 15 = 225 a filled square.
    EXPECT_GT(litPixels(picture(0), icon), 20) << "the kind's icon is a sign, not a filled square";
    EXPECT_LT(litPixels(picture(0), icon), 15 * 15);
    EXPECT_EQ(litPixels(picture(1), number), 0) << "input channels have no number";
    EXPECT_GT(litPixels(picture(1), name), 20);
    // A fraction of 0.5 is a bar of 19 pixels; the input channel's meter is silent.
    EXPECT_EQ(audio->meterLevel(), 19);
    // The bar stands on the bottom edge: 39 x 0.5 = 19.5 gives 19 rows, 20 to 38, over the columns
    // 90 to 94. Everything above row 20 has to stay dark.
    EXPECT_EQ(litPixels(picture(0), Rect(90, 20, 95, 39)), 5 * 19);
    EXPECT_EQ(litPixels(picture(0), Rect(90, 0, 96, 20)), 0);
    EXPECT_EQ(litPixels(picture(1), Rect(90, 0, 96, 39)), 0);

    // A value over 1 fills the meter and no more: 1.2 x 39 would be 46 rows, and the picture has
    // 39. No deliver() is needed, because drawing reads the meter itself.
    vocals->value("allMeter")->setFloatValue(1.2f, false);
    audio->renderPicture();
    EXPECT_EQ(audio->meterLevel(), 39);

    setDisplayMode(1);
    inputStrip->renderPicture();
    EXPECT_EQ(litPixels(picture(1), Rect(15, 0, 89, 39)), 0) << "mode 1 shows no name";
}

// The pixels of a strip's picture in the rectangle, row by row.
std::vector<bool> litPixelMap(UBitmap& bitmap, const Rect& rect)
{
    // Nothing is clipped, so the rectangle must lie in the picture. Two maps can be compared when
    // their rectangles have the same size; for an icon that is 15 x 15 = 225 entries.
    std::vector<bool> pixels;
    for (int32 y = rect.top; y < rect.bottom; ++y) {
        for (int32 x = rect.left; x < rect.right; ++x)
            pixels.push_back(pixelLit(bitmap, x, y));
    }
    return pixels;
}

// The demonstration project's kinds of channel (the audio channel "Kick", the instrument "Sub",
// the MIDI channel "Click") each show an icon of their own.
TEST_F(ChannelDisplay, AudioInstrumentAndMidiChannelsShowDifferentIcons)
{
    setDisplayMode(3);
    const Rect icon(0, 1, 15, 16);
    OPtr<ChOLEDBitmapFactory> kick = makeFactory(0, host->addChannel("Kick", "AudioChannel"));
    OPtr<ChOLEDBitmapFactory> sub = makeFactory(1, host->addChannel("Sub", "Synth"));
    OPtr<ChOLEDBitmapFactory> click = makeFactory(2, host->addChannel("Click", "MidiChannel"));
    const std::vector<bool> audio = litPixelMap(picture(0), icon);
    const std::vector<bool> instrument = litPixelMap(picture(1), icon);
    const std::vector<bool> midi = litPixelMap(picture(2), icon);
    // Checked before the comparisons, because a blank icon would also differ from the two others
    // and let them pass.
    for (int32 strip = 0; strip < 3; ++strip)
        EXPECT_GT(litPixels(picture(strip), icon), 20) << "strip " << strip;
    EXPECT_NE(audio, instrument);
    EXPECT_NE(audio, midi);
    EXPECT_NE(instrument, midi);
}

TEST_F(ChannelDisplay, SoloDefeatAndListenMarksFollowTheSoloSetting)
{
    setDisplayMode(3);
    ExtensionTest::MixerObject* channel = host->addChannel("Bass", "AudioChannel");
    OPtr<ChOLEDBitmapFactory> factory = makeFactory(2, channel);
    const Rect mark(15, 1, 30, 16);
    // A freshly attached channel has no mark, so what the cases find in this place comes from the
    // value they set.
    EXPECT_EQ(litPixels(picture(2), mark), 0);
    struct Case {
        bool soloListens;
        const char8* value;
        bool shown;
    };
    // With the setting on, solo and solo defeat light the mark and listen does not; with it off,
    // listen does and solo does not.
    for (const Case& c : { Case { true, "solo", true }, Case { true, "soloDefeat", true },
             Case { true, "listen", false }, Case { false, "solo", false }, Case { false, "listen", true } }) {
        SCOPED_TRACE(c.value);
        // The setting comes before the value, as the drawing that the value's change brings about
        // has to find it already in place.
        setSoloListens(c.soloListens);
        channel->value(c.value)->setValueNotify(1, false);
        deliver();
        EXPECT_EQ(litPixels(picture(2), mark) > 0, c.shown);
        // Put back and delivered, so that the next case starts without a mark and with no change
        // still waiting.
        channel->value(c.value)->setValueNotify(0, false);
        deliver();
    }
}

TEST_F(ChannelDisplay, TouchingTheFaderShowsTheVolumeUntilASecondAfterRelease)
{
    setDisplayMode(3);
    ExtensionTest::MixerObject* audio = host->addChannel("Keys", "AudioChannel");
    ExtensionTest::MixerObject* midi = host->addChannel("Seq", "MidiChannel");
    OPtr<ChOLEDBitmapFactory> audioStrip = makeFactory(3, audio);
    OPtr<ChOLEDBitmapFactory> midiStrip = makeFactory(4, midi);
    EXPECT_FALSE(audioStrip->showsParameterView());

    for (int32 strip : { 3, 4 })
        values.stripFlag(UnitValues::faderTouched, strip)->setValueNotify(1, false);
    deliver();
    EXPECT_TRUE(audioStrip->showsParameterView());
    // Compared by address: the strip shows the channel's own volume value and not a copy of its
    // number.
    EXPECT_EQ(audioStrip->parameter(), audio->value("volume"));
    // The white field with the value in black; "dB" below it for all but MIDI channels.
    EXPECT_GT(litPixels(picture(3), Rect(0, 0, 88, 39)), 88 * 39 / 2);
    // The lower right corner of the white field, 23 x 19 = 437 pixels. Text is black there, so
    // fewer lit pixels mean that "dB" was drawn, and the full count that it was left out.
    const Rect unit(65, 20, 88, 39);
    EXPECT_LT(litPixels(picture(3), unit), 23 * 19) << "dB";
    EXPECT_EQ(litPixels(picture(4), unit), 23 * 19) << "no dB";
    EXPECT_EQ(litPixels(picture(4), Rect(87, 0, 88, 39)), 39) << "the field's last column";
    EXPECT_EQ(litPixels(picture(4), Rect(88, 0, 90, 39)), 0) << "black right of the field";

    values.stripFlag(UnitValues::faderTouched, 3)->setValueNotify(0, false);
    deliver();
    EXPECT_TRUE(audioStrip->showsParameterView()) << "kept for a second";
    // Taking the channel away ends the second of waiting at once; the view must not go on showing
    // a value of a channel the strip no longer has. renderPicture() then answers 1, nothing to
    // show, and leaves the picture black.
    audioStrip->attachChannel(nullptr);
    EXPECT_FALSE(audioStrip->showsParameterView());
    EXPECT_EQ(audioStrip->renderPicture(), 1);
    EXPECT_EQ(litPixels(picture(3), Rect(0, 0, 96, 39)), 0);
}

TEST_F(ChannelDisplay, AFlippedKnobRowHoldsItsParameterUnlessTheSliderIsTouched)
{
    setDisplayMode(3);
    ExtensionTest::MixerObject* channel = host->addChannel("Drums", "AudioChannel");
    auto target = adoptRef(new UIntValue(0, 10));
    // This is the value the strip's knob has in the first set, which flipping brings to the fader.
    // The cast picks the same IValue face that parameter() returns, so the addresses can be
    // compared.
    map.valueSet1[6] = static_cast<IValue*>(target.get());
    OPtr<ChOLEDBitmapFactory> factory = makeFactory(6, channel);
    // Hands the message straight to the factory and expects it to be taken. The values the factory
    // looks at must be delivered before, which is why each change below is followed by deliver().
    const auto changeParameter = [&factory] {
        FMessage message("ChangeParameterMessage");
        EXPECT_EQ(factory->handleMessage(message), 1);
    };

    changeParameter();
    EXPECT_EQ(factory->parameter(), channel->value("volume"));
    EXPECT_FALSE(factory->isHolding()) << "the fader controls the volume";

    // Flipped, the fader works on the knob's value, so the same message now finds that one and
    // holds the view without a touch. Unflipped, it was the volume and nothing was held.
    values.value(UnitValues::flipMode)->setValueNotify(1, false);
    deliver();
    changeParameter();
    EXPECT_EQ(factory->parameter(), static_cast<IValue*>(target.get()));
    EXPECT_TRUE(factory->isHolding());
    EXPECT_GT(litPixels(picture(6), Rect(0, 0, 88, 39)), 88 * 39 / 2) << "the parameter view";

    // The flip stays on; setting the scrolling value alone is enough for the next message to let
    // the held view go.
    values.value(UnitValues::scrolling)->setValueNotify(1, false);
    deliver();
    changeParameter();
    EXPECT_FALSE(factory->isHolding());
}

// The factory's timers on the event loop: the meter poll repaints the meter's column only,
// and pauses while a bank scroll is in progress; a long name of a selected channel scrolls;
// the parameter view returns a second after the release.
TEST_F(ChannelDisplay, TimersPollTheMeterScrollLongNamesAndEndTheParameterView)
{
    setDisplayMode(3);
    ExtensionTest::MixerObject* channel = host->addChannel("A rather long channel name", "AudioChannel");
    // The name scrolls only while the channel is selected, so this has to be set for the offset to
    // grow.
    channel->value("selected")->setValueNotify(1, false);
    OPtr<ChOLEDBitmapFactory> factory = makeFactory(10, channel);
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return factory->nameOffset() >= 4; })) << "the name scrolls";

    channel->value("allMeter")->setFloatValue(0.5f, false);
    // Nothing is drawn by the test here: the level can change only through the factory's own
    // timer, which needs the running loop.
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return factory->meterLevel() == 19; }));
    EXPECT_EQ(litPixels(picture(10), Rect(90, 20, 95, 39)), 5 * 19);
    EXPECT_EQ(litPixels(picture(10), Rect(89, 0, 96, 20)), 0) << "the column is repainted dark";

    channel->value("selected")->setValueNotify(0, false);
    deliver();
    EXPECT_EQ(factory->nameOffset(), 0) << "unselected, the name goes back";
    // A start of 0 or more means that a scroll is in progress. The meter is then set to full, so
    // one poll would show as a level of 39.
    map.slider.start = 4.0;
    channel->value("allMeter")->setFloatValue(1.0f, false);
    // Something that must not happen cannot be waited for, so the loop gets ten passes in which a
    // poll could have come.
    for (int32 pass = 0; pass < 10; ++pass)
        platform::EventLoop::current().runOnce(20);
    EXPECT_EQ(factory->meterLevel(), 19) << "no polling while the bank scrolls";
    map.slider.start = -1.0;

    values.stripFlag(UnitValues::faderTouched, 10)->setValueNotify(1, false);
    deliver();
    values.stripFlag(UnitValues::faderTouched, 10)->setValueNotify(0, false);
    deliver();
    EXPECT_TRUE(factory->showsParameterView());
    // The touch is over but the view is held by a timer, so it ends while the loop runs and not
    // through another deliver().
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return !factory->showsParameterView(); }, nullptr, 5000));
}

// Screen setup: Shift, Control and Alt held with a flipped row.
TEST_F(ChannelDisplay, AStripWithoutChannelShowsTheFlippedParameterInScreenSetup)
{
    setDisplayMode(3);
    auto target = adoptRef(new UIntValue(0, 10));
    map.valueSet1[9] = static_cast<IValue*>(target.get());
    map.names1[9] = String("EQ Gain");
    OPtr<ChOLEDBitmapFactory> factory = makeFactory(9, nullptr);
    // Flip and touch together are not enough without a channel: the picture stays blank until the
    // modifier keys are down as well.
    values.value(UnitValues::flipMode)->setValueNotify(1, false);
    values.stripFlag(UnitValues::faderTouched, 9)->setValueNotify(1, false);
    deliver();
    EXPECT_EQ(litPixels(picture(9), Rect(0, 0, 96, 39)), 0) << "no channel and no screen setup";

    // 7 has the three lowest bits set, one for each of the three keys; they have to be held
    // together.
    values.value(UnitValues::modifierKeys)->setValueNotify(7, false);
    deliver();
    EXPECT_EQ(factory->parameter(), static_cast<IValue*>(target.get()));
    // 0 means that a picture was drawn, although there is no channel; outside screen setup this
    // would be 1.
    EXPECT_EQ(factory->renderPicture(), 0);
    // The label at the top left and the value below it, black on the white field.
    EXPECT_LT(litPixels(picture(9), Rect(5, 1, 85, 15)), 80 * 14);
    // Texts are kept between the columns 5 and 84, so the first five columns, checked next, are
    // white over the full height: 5 x 39 pixels.
    EXPECT_LT(litPixels(picture(9), Rect(5, 17, 85, 35)), 80 * 18);
    EXPECT_EQ(litPixels(picture(9), Rect(0, 0, 5, 39)), 5 * 39);
}

TEST_F(ChannelDisplay, ARemovedChannelIsForgottenAndAGoneFactoryHearsNothing)
{
    setDisplayMode(3);
    ExtensionTest::MixerObject* channel = host->addChannel("Strings", "AudioChannel");
    OPtr<ChOLEDBitmapFactory> factory = makeFactory(7, channel);
    EXPECT_GT(litPixels(picture(7), Rect(0, 0, 96, 39)), 0);
    // The host names the removed channel by its IMixerObject face, so the notice has to carry that
    // pointer for the factory to recognise its channel.
    factory->notify(static_cast<TrackMixer::IMixerObject*>(channel), IDeviceDependent::kRemoved);
    EXPECT_EQ(factory->channel(), nullptr);
    EXPECT_EQ(factory->renderPicture(), 1);
    // The test still has the channel, so its values go on changing. The factory must have stopped
    // following them, or this would bring back a picture.
    channel->value("solo")->setValueNotify(1, false);
    deliver();
    EXPECT_EQ(litPixels(picture(7), Rect(0, 0, 96, 39)), 0);

    // Nothing is checked after this: the test passes when the changes are delivered without
    // reaching the factory that is gone. The values it followed still live.
    factory = nullptr;
    values.stripFlag(UnitValues::faderTouched, 7)->setValueNotify(1, false);
    values.value(UnitValues::flipMode)->setValueNotify(2, false);
    deliver();
}

// A port's scroll strip with a channel view, a parameter view and a soloed channel view,
// against its golden picture (glyph edges may differ a little between font versions).
TEST_F(ChannelDisplay, TheScrollStripMatchesItsGoldenPicture)
{
    setDisplayMode(3);
    ExtensionTest::MixerObject* previous = host->addChannel("Kick", "AudioChannel");
    ExtensionTest::MixerObject* current = host->addChannel("Lead Vocal", "AudioChannel");
    ExtensionTest::MixerObject* next = host->addChannel("Pad", "Synth");
    previous->value("allMeter")->setFloatValue(0.3f, false);
    next->value("allMeter")->setFloatValue(0.8f, false);
    next->value("solo")->setValueNotify(1, false);
    // Set before the strip's factory is made and not delivered: the factory's first picture takes
    // the state as it finds it. The same goes for the solo and the meters above.
    values.stripFlag(UnitValues::faderTouched, 5)->setValueNotify(1, false);
    OPtr<ChOLEDBitmapFactory> left = makeFactory(4, previous);
    OPtr<ChOLEDBitmapFactory> middle = makeFactory(5, current);
    OPtr<ChOLEDBitmapFactory> right = makeFactory(6, next);
    auto port = adoptRef(new ChOLED(nullptr, host.get(), 5, 15, map));
    port->initialize();
    port->drawScrollStrip();
    // The whole scroll strip is compared and not the 96-column window, so one golden picture
    // covers the three cells and both separators.
    ViewTests::expectGoldenPicture(*port->stripBitmap(), QM_FADERUNIT_TEST_DIR "/golden", "scroll-strip", 64, 40);
}

// The texts a factory keeps from one picture to the next are drawn anew when what they show
// changes: the name, the display mode (their sizes and places), the hatched flag (the halo
// around them) and the channel number; so is the meter. Each picture matches the one a new
// factory draws, which has kept nothing yet.
TEST_F(ChannelDisplay, AChangeOfNameModeHatchNumberOrMeterShowsInTheNextPicture)
{
    setDisplayMode(3);
    ExtensionTest::MixerObject* first = host->addChannel("Kick", "AudioChannel");
    ExtensionTest::MixerObject* second = host->addChannel("Kick", "AudioChannel");
    OPtr<ChOLEDBitmapFactory> kept = makeFactory(0, first);
    ExtensionTest::MixerObject* shown = first;
    std::string previous;
    // Draws the next picture of the long-lived factory on strip 0 and compares it with the one a
    // new factory draws of the same channel on strip 1. It must also differ from the picture
    // before, or a change that had no effect would pass unnoticed.
    const auto expectTheNewPicture = [&](const char* change) {
        SCOPED_TRACE(change);
        EXPECT_EQ(kept->renderPicture(), 0);
        const std::string pixels = pixelsOf(picture(0));
        EXPECT_NE(pixels, previous) << "the picture changed";
        previous = pixels;
        // The hatched flag belongs to the strip and not to the channel, so strip 1 has to take it
        // over for the two pictures to be comparable.
        map.slotFlags[1] = map.slotFlags[0];
        OPtr<ChOLEDBitmapFactory> fresh = makeFactory(1, shown);
        EXPECT_EQ(pixelsOf(picture(1)), pixels);
    };
    expectTheNewPicture("first drawn");
    first->rename("Snare");
    expectTheNewPicture("renamed");
    first->rename("Kick drum left");
    expectTheNewPicture("renamed longer");
    setDisplayMode(2);
    expectTheNewPicture("another display mode");
    map.slotFlags[0] = 1;
    expectTheNewPicture("hatched");
    map.slotFlags[0] = 0;
    expectTheNewPicture("no longer hatched");
    kept->attachChannel(second);
    shown = second;
    expectTheNewPicture("the next channel of the same name");
    second->value("allMeter")->setFloatValue(0.7f, false);
    expectTheNewPicture("the meter");
    second->value("solo")->setValueNotify(1, false);
    expectTheNewPicture("soloed");
    // The channel shown is not touched itself. It moves up from 002 to 001 because the one before
    // it is gone, so a number kept from the last drawing would be out of date.
    host->mixer().removeChild("Kick drum left");
    expectTheNewPicture("the channel before it removed");

    // The meter's poll paints on the picture: the next drawing paints it whole again, also
    // when the meter came back to the level of the drawing before the poll.
    const int32 drawnLevel = kept->meterLevel();
    // 0.7 gives a bar of 27 rows and 0.2 one of 7. The poll paints the 7 into the picture; back at
    // 0.7 the level equals that of the last full drawing. A factory that compared just those two
    // would skip the column and leave the short bar standing.
    second->value("allMeter")->setFloatValue(0.2f, false);
    ASSERT_TRUE(TestSupport::runLoopUntil([&] { return kept->meterLevel() != drawnLevel; }));
    second->value("allMeter")->setFloatValue(0.7f, false);
    EXPECT_EQ(kept->renderPicture(), 0);
    EXPECT_EQ(pixelsOf(picture(0)), previous);
}

// While the fader is touched, each new value (with the meter or without) gives the pixels of
// a picture drawn whole, for a channel with its "dB" and a MIDI channel without, and the
// strip's port sends what converting the whole picture gives.
TEST_F(ChannelDisplay, AMovedValueInTheParameterViewShowsAsAWholeDrawingOfIt)
{
    setDisplayMode(3);
    for (const char* type : { "AudioChannel", "MidiChannel" }) {
        SCOPED_TRACE(type);
        ExtensionTest::MixerObject* channel = host->addChannel(type, type);
        // The moved strip is drawn on from one value to the next; the other whole each time.
        OPtr<ChOLEDBitmapFactory> moved = makeFactory(0, channel);
        OPtr<ChOLEDBitmapFactory> whole = makeFactory(1, channel);
        auto port = adoptRef(new ChOLED(nullptr, host.get(), 0, 10, map));
        port->initialize();
        for (int32 strip : { 0, 1 })
            values.stripFlag(UnitValues::faderTouched, strip)->setValueNotify(1, false);
        deliver();
        ASSERT_TRUE(moved->showsParameterView());
        const struct {
            int32 volume;
            float meter;
        } steps[] = { { 7, 0 }, { 100, 0 }, { 0, 0 }, { 88, 0.7f }, { 100, 0.7f }, { 1, 0.2f }, { 50, 0.2f } };
        // The values jump between one and three digits in both directions, so pixels left over
        // from a longer text would show. The meter changes in some steps and stays in others, so a
        // step with the value alone is covered too.
        for (const auto& step : steps) {
            SCOPED_TRACE(step.volume);
            channel->value("volume")->setValueNotify(step.volume, false);
            channel->value("allMeter")->setFloatValue(step.meter, false);
            const std::string before = pixelsOf(picture(0));
            EXPECT_EQ(moved->renderPicture(), 0);
            // Without this the comparison below could pass on two pictures that had both failed to
            // change.
            EXPECT_NE(pixelsOf(picture(0)), before);
            // Raising the count tells the second factory that its picture was painted by someone
            // else, so it cannot build on its last drawing and has to draw all of it.
            ++map.pictureDrawings[1];
            EXPECT_EQ(whole->renderPicture(), 0);
            EXPECT_EQ(pixelsOf(picture(0)), pixelsOf(picture(1)));
            // The update is first noted and then carried out by flush(), the way a cycle's
            // requests are handled. The file, header included, must equal a fresh conversion of
            // the full picture, even where the port converts just what changed.
            port->noteUpdate(true);
            port->flush();
            KIV_SmallDisplay converted;
            convertToMonoBitmap(converted, picture(0));
            EXPECT_EQ(port->file, converted.file);
        }
        // The strips are released and that is delivered before the next kind of channel, whose
        // factories are made for the same two strips.
        for (int32 strip : { 0, 1 })
            values.stripFlag(UnitValues::faderTouched, strip)->setValueNotify(0, false);
        deliver();
    }
}

TEST_F(ChannelDisplay, TheControllerSendsEveryStripAfterTheLastSlot)
{
    makeController();
    // One dependent for each of the sixteen strips; the last line of the test checks that they are
    // withdrawn again with the controller.
    EXPECT_EQ(host->deviceDependents().dependents.size(), 16u);
    EXPECT_EQ(controller->setSlotChannel(16, nullptr, 0), kInvalidArgument);
    EXPECT_EQ(controller->setSlotChannel(-1, nullptr, 0), kInvalidArgument);
    setDisplayMode(3);
    std::vector<ExtensionTest::MixerObject*> channels;
    for (int32 slot = 0; slot < 16; ++slot)
        channels.push_back(host->addChannel(("Channel " + std::to_string(slot + 1)).c_str(), "AudioChannel"));
    for (int32 slot = 0; slot < 15; ++slot)
        EXPECT_EQ(controller->setSlotChannel(slot, channels[size_t(slot)], slot == 3 ? 2 : 0), kResultOk);
    // Slot 0 already has its channel, yet its display is dark. The sixteen slots are set one after
    // the other, and sending waits for the last, since a strip's port also needs its right
    // neighbour's picture.
    EXPECT_EQ(displayLitPixels(*controller->display(10), Rect(0, 0, 96, 39)), 0) << "nothing sent before slot 15";
    EXPECT_EQ(controller->setSlotChannel(15, channels[15], 0), kResultOk);
    for (int32 area = 10; area < 26; ++area) {
        SCOPED_TRACE(area);
        EXPECT_GT(displayLitPixels(*controller->display(area), Rect(0, 17, 89, 39)), 20) << "the name";
    }
    // Slot 3 was set with a third argument of 2. That marks the strip as hatched and locks its
    // port, so its window stays in place during a scroll; slot 4, set with 0, is not locked.
    EXPECT_EQ(map.slotFlags[3], 1);
    EXPECT_TRUE(controller->display(13)->isScrollLocked());
    EXPECT_FALSE(controller->display(14)->isScrollLocked());

    // The largest number is refused like 16 is, so the range is checked before the slot is used
    // for an index or an area number.
    EXPECT_EQ(controller->setSlotChannel(std::numeric_limits<int32>::max(), nullptr, 0), kInvalidArgument);
    EXPECT_EQ(controller->clearSlots(), kResultOk);
    for (int32 strip = 0; strip < 16; ++strip) {
        EXPECT_EQ(litPixels(picture(strip), Rect(0, 0, 96, 39)), 0);
        EXPECT_EQ(displayLitPixels(*controller->display(strip + 10), Rect(0, 17, 89, 39)), 0) << "sent blank";
    }
    controller = nullptr;
    EXPECT_TRUE(host->deviceDependents().dependents.empty());
}

TEST_F(ChannelDisplay, APictureChangeRedrawsTheStripAndItsNeighboursPorts)
{
    makeController();
    setDisplayMode(3);
    for (int32 slot = 0; slot < 16; ++slot)
        controller->setSlotChannel(slot, host->addChannel("Ch", "AudioChannel"), 0);
    // Setting the slots has filled the displays. They are wiped so that a lit one can only come
    // from the two requests below.
    for (int32 area = 10; area < 26; ++area)
        clearDisplay(*controller->display(area));
    // The factory of strip 5 asks for strip 5 and then for -1, the place left of strip 0. A
    // request wakes just the port it names, and -1 names none of them; it must not be mistaken for
    // a request to every port.
    controller->factory(15)->postUpdate(5);
    controller->factory(15)->postUpdate(-1);
    deliver();
    for (int32 area = 10; area < 26; ++area)
        EXPECT_EQ(displayLitPixels(*controller->display(area), Rect(0, 0, 96, 39)) > 0, area == 15) << area;
}

// What the host's changes ask for is drawn once, when the cycle's messages are dispatched,
// from the state the changes left, and the strip's port sends that picture in the same cycle.
TEST_F(ChannelDisplay, ChangesAreDrawnOnceInTheCycleFromTheirFinalState)
{
    makeController();
    setDisplayMode(3);
    std::vector<ExtensionTest::MixerObject*> channels;
    // emplace_back returns the stored pointer, so the channel is kept for later and handed to the
    // slot in one step.
    for (int32 slot = 0; slot < 16; ++slot)
        controller->setSlotChannel(slot, channels.emplace_back(host->addChannel("Ch", "AudioChannel")), 0);
    deliver();
    ChOLED& port = *controller->display(15);
    const Rect field(0, 0, 88, 39);
    const int32 channelView = litPixels(picture(5), field);

    values.stripFlag(UnitValues::faderTouched, 5)->setValueNotify(1, false);
    // Three changes are waiting, the touch and two volumes. Drawn one by one, the picture would
    // pass through the value 7; it must be drawn from 100.
    channels[5]->value("volume")->setValueNotify(7, false);
    channels[5]->value("volume")->setValueNotify(100, false);
    EXPECT_EQ(litPixels(picture(5), field), channelView) << "not drawn while the changes come";
    // Wiped before the delivery, so the pixels found afterwards were sent in this cycle.
    clearDisplay(port);
    deliver();
    const int32 drawn = litPixels(picture(5), field);
    EXPECT_GT(drawn, 88 * 39 / 2) << "the parameter view";
    EXPECT_EQ(displayLitPixels(port, field), drawn) << "sent in the same cycle";
    // Another drawing must not change the count: if the cycle had drawn the 7, this one would
    // bring the 100 and differ.
    ASSERT_EQ(controller->factory(15)->renderPicture(), 0);
    EXPECT_EQ(litPixels(picture(5), field), drawn) << "drawn from the last value";
}

// A text drawn through the cache, the first time and from what it kept, sets the pixels
// that the port's own drawString sets, also past its rectangle, after others pushed it out
// and in another font.
// Also when the kept text is copied over the white field as its opaque rendition.
TEST(TextPictureCache, AKeptTextSetsThePixelsOfTheDrawnOne)
{
    // Gives the pixels of a black 96 x 39 picture with the white field of the parameter view,
    // after the passed function has drawn on it. Each call starts from a new bitmap, so passes
    // cannot influence one another through the picture, only through the cache.
    const auto pixelsAfter = [](const std::function<void(UDrawDevice&, UBitmap&)>& draw) {
        auto bitmap = adoptRef(new UBitmap(Point(96, 39), 0));
        bitmap->colorize(UColor(kBlack), 0);
        {
            // The inner block ends the port before the pixels are read, so its drawing is finished
            // and the bitmap free to be locked.
            UOffscreen port(bitmap.get());
            port.setBrushColor(kWhite);
            port.fillRect(Rect(0, 0, 88, 39));
            draw(port, *bitmap);
        }
        BitmapPixelAccess access(bitmap->getImage(), Graphics::kLockPremultiplied);
        std::string bytes;
        for (int32 y = 0; y < 39; ++y)
            bytes.append(reinterpret_cast<const char*>(access.row(y)), 4 * 96);
        return bytes;
    };
    UFont font(kSansFont, 18, UFont::kBold);
    font.setColor(UColor(kBlack));
    UFont smaller = font;
    smaller.setSize(14);
    struct Case {
        const char16* text;
        Rect rect;
        int32 flags;
        const UFont* font;
    };
    // The cases share one cache and are chosen to be confused: the same text at two heights and in
    // two sizes, a long one that runs past its rectangle, one placed with other flags, and an
    // empty one.
    const Case cases[] = {
        { u"-12.4", Rect(5, 4, 85, 22), 0x12, &font },
        { u"0.0", Rect(5, 15, 85, 35), 0x12, &font },
        { u"-12.4", Rect(5, 15, 85, 35), 0x12, &font },
        { u"-1234567890.12345", Rect(5, 4, 85, 22), 0x12, &font },
        { u"Off", Rect(5, 4, 85, 22), 0x11, &font },
        { u"", Rect(5, 4, 85, 22), 0x12, &font },
        { u"-12.4", Rect(5, 4, 85, 22), 0x12, &smaller },
    };
    JLU::TextPictureCache cache(Point(96, 39));
    const auto expectSamePixels = [&](const Case& each) {
        SCOPED_TRACE(&each - cases);
        const String text(each.text);
        const std::string drawn = pixelsAfter([&](UDrawDevice& port, UBitmap&) {
            port.setFont(*each.font);
            port.drawString(text.wideText(), each.rect, each.flags, 0);
        });
        // The order of the passes matters. The first may have to render the text, the second finds
        // it kept, and the last two do the same with the white ground handed over, where an opaque
        // copy can replace blending. All four must give what drawString gives.
        for (const char* pass : { "rendered", "kept", "on the ground", "kept on the ground" }) {
            SCOPED_TRACE(pass);
            const bool onGround = std::strstr(pass, "ground") != nullptr;
            EXPECT_EQ(pixelsAfter([&](UDrawDevice& port, UBitmap& picture) {
                // The ground names the picture, its one colour and the area where that colour
                // holds. This is true here because the field was filled white just before the text
                // is drawn.
                const JLU::TextPictureCache::Ground white { picture, UColor(kWhite).toArgb(), Rect(0, 0, 88, 39) };
                cache.draw(port, text, *each.font, each.rect, each.flags, onGround ? &white : nullptr);
            }),
                drawn);
        }
    };
    for (const Case& each : cases)
        expectSamePixels(each);
    // Draws the numbers from 0 up to the capacity, one text more than the cache can keep, so older
    // ones are pushed out. The count then stands exactly at the capacity, and the first case has
    // to come out right once more.
    for (size_t index = 0; index <= JLU::TextPictureCache::kCapacity; ++index) {
        String text;
        text.printf("%d", int32(index));
        pixelsAfter([&](UDrawDevice& port, UBitmap&) { cache.draw(port, text, font, Rect(5, 4, 85, 22), 0x12); });
    }
    EXPECT_EQ(cache.keptCount(), JLU::TextPictureCache::kCapacity);
    expectSamePixels(cases[0]);
}

// Counts the display requests posted to the display group.
class RequestCounter : public CmObject {
public:
    int32 handleMessage(FMessage& message) override
    {
        // Counts the message whatever it carries, so requests that name different ports add up.
        requests += message.isMessage("UpdateOLEDMessage") ? 1 : 0;
        return 1;
    }
    int32 requests { 0 };
};

// A redraw request that another unit's factory posted for the same cycle is not posted
// again, unless another display request came between; the pictures drawn after the
// request that stayed are still sent in that cycle.
TEST_F(ChannelDisplay, ARequestWaitingForTheCycleIsPostedOnceAndSentAfterTheCyclesDrawings)
{
    makeController();
    setDisplayMode(3);
    StripMap secondMap;
    // A second unit with a map and values of its own. Both units' ports listen to the same display
    // group, so one request for strip 5 serves both, which is what makes the second posting
    // needless.
    secondMap.unitIndex = 1;
    UnitValues secondValues;
    secondValues.create(host.get());
    auto second = adoptRef(new JLU_OLEDCtrl(secondMap));
    second->init(host.get(), nullptr, secondValues);
    std::vector<ExtensionTest::MixerObject*> channels;
    for (int32 slot = 0; slot < 32; ++slot)
        channels.push_back(host->addChannel("Ch", "AudioChannel"));
    for (int32 slot = 0; slot < 16; ++slot) {
        controller->setSlotChannel(slot, channels[size_t(slot)], 0);
        second->setSlotChannel(slot, channels[size_t(16 + slot)], 0);
    }
    deliver();
    // Joined after the delivery above, so the requests from filling the slots are not counted.
    RequestCounter counter;
    const int32 group = JLU::SharedValues::getInstance().group(JLU::SharedValues::displayGroup);
    ASSERT_TRUE(FMessenger::instance()->addToGroup(group, &counter));

    // Both units' strip 5 show their volumes: each factory draws when the cycle comes, the
    // second after the first's requests.
    for (UnitValues* unit : { &values, &secondValues })
        unit->stripFlag(UnitValues::faderTouched, 5)->setValueNotify(1, false);
    channels[5]->value("volume")->setValueNotify(7, false);
    channels[21]->value("volume")->setValueNotify(7, false);
    // Runs the updates alone: both factories have now heard their changes, but the drawing waits
    // for the messages. The displays are wiped in between, so what they show at the end was sent
    // in this cycle.
    UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
    for (JLU_OLEDCtrl* unit : { controller.get(), second.get() })
        clearDisplay(*unit->display(15));
    deliver();
    // Requests for the strips 4, 5 and 6, since the neighbours' scroll strips hold the picture as
    // well. Two units posting separately would make 6.
    EXPECT_EQ(counter.requests, 3) << "strip 5 and its neighbours once";
    const Rect field(0, 0, 88, 39);
    for (StripMap* unit : { &map, &secondMap }) {
        SCOPED_TRACE(unit->unitIndex);
        const int32 drawn = litPixels(*unit->pictures[5], field);
        EXPECT_GT(drawn, 88 * 39 / 2) << "the parameter view";
        JLU_OLEDCtrl& shown = unit == &map ? *controller : *second;
        EXPECT_EQ(displayLitPixels(*shown.display(15), field), drawn) << "sent after it was drawn";
    }

    counter.requests = 0;
    // The same request from both units in one cycle counts once. Split over two cycles it is
    // posted each time, so the count goes from 1 to 3; with another display request noted between
    // them, both stay and it reaches 5.
    controller->factory(15)->postUpdate(5);
    second->factory(15)->postUpdate(5);
    EXPECT_EQ(counter.requests, 0) << "nothing delivered yet";
    deliver();
    EXPECT_EQ(counter.requests, 1);
    controller->factory(15)->postUpdate(5);
    deliver();
    second->factory(15)->postUpdate(5);
    deliver();
    EXPECT_EQ(counter.requests, 3) << "a request of another cycle";
    controller->factory(15)->postUpdate(5);
    JLU::DisplayRequests::noteOtherPosted();
    second->factory(15)->postUpdate(5);
    deliver();
    EXPECT_EQ(counter.requests, 5) << "another request between";

    // The counter is a local and the group would go on sending to it, so it leaves first. The
    // second controller then goes before the values it works with, and both before the fixture
    // takes down the shared values.
    FMessenger::instance()->removeFromGroup(group, &counter);
    second = nullptr;
    secondValues.release();
}

// Runs its action on every message it is posted.
class CycleProbe : public CmObject {
public:
    int32 handleMessage(FMessage&) override
    {
        // Runs at the message's place in the queue, which lets a test look at the state between
        // two other messages. The action has to be set before the message is dispatched.
        action();
        return 1;
    }
    std::function<void()> action;
};

// The requests of one cycle are done once, at its last; a preview that follows a noted
// update shows the scroll strip redrawn.
TEST_F(ChannelDisplay, ACyclesRequestsAreDoneAtItsLastAndAPreviewFollowsThem)
{
    makeController();
    setDisplayMode(3);
    for (int32 slot = 0; slot < 16; ++slot)
        controller->setSlotChannel(slot, host->addChannel("Ch", "AudioChannel"), 0);
    ChOLED& port = *controller->display(15);
    clearDisplay(port);
    // Starts at -1, a count that cannot occur, so the check for 0 also proves that the probe ran.
    int32 litMidway = -1;
    CycleProbe probe;
    probe.action = [&] { litMidway = displayLitPixels(port, Rect(0, 0, 96, 39)); };
    picture(5).colorize(UColor(kWhite), 0);
    controller->factory(15)->postUpdate(5);
    // Queued behind the first request: when the probe runs, that one has been handled, and the
    // display must still be dark because the port has just noted the work.
    FMessenger::instance()->postMessage(static_cast<FObject*>(&probe), new FMessage("Probe"));
    controller->factory(15)->postUpdate(5);
    deliver();
    EXPECT_EQ(litMidway, 0) << "nothing sent before the cycle's last request";
    EXPECT_EQ(displayLitPixels(port, Rect(0, 0, 96, 39)), 96 * 39);

    // The update is queued ahead of the preview. The port must carry out the noted redraw before
    // it slides the window, or the preview would show the scroll strip as it was.
    controller->factory(15)->postUpdate(5);
    auto* preview = new FMessage("UpdateOLEDMessage");
    preview->setInt("OLEDMessageType", 1);
    // A travel of 1.5 puts the window at 129 - 64.5, that is 64. The own picture then starts at
    // display column 129 - 64 = 65, which leaves 31 white columns.
    preview->setFloat("8ChOLEDDiffID", 1.5);
    FMessenger::instance()->postToGroup(JLU::SharedValues::getInstance().group(JLU::SharedValues::displayGroup), preview);
    clearDisplay(port);
    deliver();
    // The window at x 64 shows the own cell from its column 65 on.
    EXPECT_EQ(displayLitPixels(port, Rect(65, 0, 96, 39)), 31 * 39);
}

} // namespace
