// A unit's item decoded into its event and dispatched into a device that holds a control of
// every kind: nothing is read past the item, and what was queued runs.
#include "extension/device/controls/KIV_Area.h"
#include "extension/device/controls/KIV_BtnCtrl.h"
#include "extension/device/controls/KIV_Button.h"
#include "extension/device/controls/KIV_CapSlider.h"
#include "extension/device/controls/KIV_CapSliderCtrl.h"
#include "extension/device/decode/KIV_Decode.h"
#include "extension/device/decode/KIV_DecodeItem.h"
#include "extension/device/KIV_Device.h"
#include "extension/device/controls/KIV_Fader.h"
#include "extension/device/controls/KIV_FaderCtrl.h"
#include "extension/device/controls/KIV_REncoderCtrl.h"
#include "extension/device/controls/KIV_TouchSensCtrl.h"
#include "extension/device/controls/KIV_WheelCtrl.h"
#include "extension/device/controls/KIV_REncoder.h"
#include "extension/device/controls/KIV_TouchSens.h"

#include "base/objects/streams/FMemoryStream.h"
#include "base/runtime/messages/FMessenger.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

using namespace Quillmark;

namespace {

// Every control of the fuzzed device reads what a real one reads on input.
class FuzzEncoder : public KIV_REncoder {
public:
    using KIV_REncoder::KIV_REncoder;
    void input(int32, uint8) override { }
};

class FuzzTouch : public KIV_TouchSens {
public:
    using KIV_TouchSens::KIV_TouchSens;
    void input(int32, uint8) override { }
};

class FuzzFader : public KIV_Fader {
public:
    using KIV_Fader::KIV_Fader;
    void input(int32 value, uint8) override
    {
        // Both ends are allowed: 0 and 1023 (0x3FF) pass, while -1 and 1024 abort.
        if (value < 0 || value > 0x3FF)
            std::abort();
    }
};

class FuzzSlider : public KIV_CapSlider {
public:
    using KIV_CapSlider::KIV_CapSlider;
    void input(int32, uint8) override
    {
        // The arguments are ignored because the slider's gesture comes from motion(). A gesture
        // other than the three named here aborts.
        const CapSliderMotion record = motion();
        if (record.gesture != CapSliderMotion::kNone && record.gesture != CapSliderMotion::kFingerPosition
            && record.gesture != CapSliderMotion::kFlick)
            std::abort();
    }
};

class FuzzWheel : public KIV_WheelCtrl {
public:
    void input(int32 value, uint8) override
    {
        // The wheel is held to the same range as the fader, 0 to 1023.
        if (value < 0 || value > 0x3FF)
            std::abort();
    }
};

// A unit whose areas 0 to 3 hold a control of each kind at elements 0 to 3.
class FuzzUnit : public KIV_Device {
public:
    // Builds from the inside out: controls go into areas, areas into controllers, and controllers
    // into the unit. The local pointers give up their references when the constructor ends, so the
    // controls live on through the references that the add and set calls take.
    FuzzUnit()
        : KIV_Device(nullptr, nullptr, 1, 64, 0x30)
    {
        OPtr<KIV_BtnCtrl> buttons = adoptRef(new KIV_BtnCtrl);
        OPtr<KIV_REncoderCtrl> encoders = adoptRef(new KIV_REncoderCtrl);
        OPtr<KIV_TouchSensCtrl> touches = adoptRef(new KIV_TouchSensCtrl);
        OPtr<KIV_CapSliderCtrl> sliders = adoptRef(new KIV_CapSliderCtrl);
        OPtr<KIV_FaderCtrl> faders = adoptRef(new KIV_FaderCtrl);
        // Four areas of four elements give 16 buttons, 16 encoders, 16 touch sensors and 16
        // sliders. No control is registered for an area or element number of 4 or more.
        for (uint8 areaId = 0; areaId < 4; ++areaId) {
            OPtr<KIV_Area> buttonArea = adoptRef(new KIV_Area);
            OPtr<KIV_Area> encoderArea = adoptRef(new KIV_Area);
            OPtr<KIV_Area> touchArea = adoptRef(new KIV_Area);
            OPtr<KIV_Area> sliderArea = adoptRef(new KIV_Area);
            for (uint8 element = 0; element < 4; ++element) {
                // The temporary pointer lasts only until the end of this statement, so addElement
                // has to take its own reference before then.
                buttonArea->addElement(element,
                    adoptRef(new KIV_Button(nullptr, this, element, areaId, 1, 2, 3, "Transport", "Rewind")).get());
                encoderArea->addElement(element, adoptRef(new FuzzEncoder(nullptr, this, element)).get());
                touchArea->addElement(element, adoptRef(new FuzzTouch(nullptr, element)).get());
                sliderArea->addCapSlider(element, adoptRef(new FuzzSlider(nullptr, this)).get());
            }
            buttons->addArea(areaId, buttonArea.get());
            encoders->addArea(areaId, encoderArea.get());
            touches->addArea(areaId, touchArea.get());
            sliders->addArea(areaId, sliderArea.get());
            // Faders have no areas or elements: the area number serves directly as the fader's
            // number, which gives four of them.
            faders->addFader(areaId, adoptRef(new FuzzFader(nullptr, this, areaId)).get());
        }
        setButtonController(buttons.get());
        setEncoderController(encoders.get());
        setTouchController(touches.get());
        setCapSliderController(sliders.get());
        setFaderController(faders.get());
        setJogWheel(adoptRef(new FuzzWheel).get());
    }

    int32 deviceKind() override { return kFaderUnit; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The decoder takes the length as an int, so a larger size would not survive the conversion.
    if (size > std::size_t(std::numeric_limits<int>::max()))
        return 0;
    // Made on the first input and kept for the rest of the process, so state left in the controls
    // by one input is there for the next.
    static FuzzUnit* unit = new FuzzUnit;
    // Unlike the unit, the link stream is new for each input, so nothing written to it carries
    // over.
    OPtr<FMemoryStream> link = adoptRef(new FMemoryStream);
    // A null event means the item was not decoded, and dispatch is skipped. The event pointer is
    // scoped to this statement, so its reference is released before the messages are delivered.
    if (OPtr<KIV_Decode> event = KIV_DecodeItem::decode(unit, data, int(size), link.get()))
        event->dispatch();
    // The messages the event posted to the device are delivered, as the idle pass does.
    FMessenger::instance()->dispatchMessages();
    // Runs even when no event was decoded, and after delivery, so it sees the unit as the messages
    // left it.
    unit->onIdle();
    return 0;
}
