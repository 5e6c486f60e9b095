#include "extension/panel/pages/setup/SetupPage1View.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/masterunit/MultiFunctionDisplayManager.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/NumKeyEdit.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/console/IKIV_Brightness.h"
#include "extension/settings/console/IKIV_CapSliderTouchSenseSensitivity.h"
#include "extension/settings/console/IKIV_FaderTouchSenseSensitivity.h"
#include "extension/settings/console/IKIV_KnobTouchSenseSensitivity.h"
#include "extension/settings/console/IKIV_LcdTouchSenseSensitivity.h"
#include "extension/settings/console/IKIV_Setup.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/caches/DerivedBitmaps.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"

#include <type_traits>

using namespace Quillmark;
using namespace kiv_setup;

namespace {

// What a row reads of its item's interface: the value and its range.
struct RangeReading {
    int32 value = 0;
    int32 defaultValue = 0;
    int32 minimum = 0;
    int32 maximum = 0;
};

using ReadItem = bool (*)(IKIV_SetupItem* item, int32 kind, RangeReading& reading);
using WriteItem = void (*)(IKIV_SetupItem* item, int32 kind, int32 value);

// The item's interface of the row, or null; a brightness item only of the row's kind.
template<class Face>
OPtr<Face> rowFace(IKIV_SetupItem* item, int32 kind)
{
    OPtr<Face> face = adoptRef(queryInterfaceOf<Face>(item));
    if constexpr (std::is_same_v<Face, IKIV_Brightness>) {
        if (face && face->getKind() != kind)
            return nullptr;
    }
    return face;
}

template<class Face>
bool readRange(IKIV_SetupItem* item, int32 kind, RangeReading& reading)
{
    OPtr<Face> face = rowFace<Face>(item, kind);
    if (!face)
        return false;
    reading.value = int32(face->getValue());
    reading.defaultValue = int32(face->getDefaultValue());
    reading.minimum = int32(face->getMinValue());
    reading.maximum = int32(face->getMaxValue());
    return true;
}

// A value outside the item's range is the item's to refuse; it is never narrowed into the
// item's value type, where it could wrap into the range.
template<class Face>
void writeRange(IKIV_SetupItem* item, int32 kind, int32 value)
{
    OPtr<Face> face = rowFace<Face>(item, kind);
    if (!face || value < int32(face->getMinValue()) || value > int32(face->getMaxValue()))
        return;
    face->setValue(typename Face::Value(value));
}

// Kinds of the brightness items; the sensitivities have none.
constexpr int32 kNoKind = -1;
constexpr int32 kPanelDark = 0;
constexpr int32 kPanel = 1;
constexpr int32 kOled = 2;
constexpr int32 kScreen = 3;

// Label-pane slot flags of the two groups of rows.
constexpr uint8 kSensitivityFlag = 5;
constexpr uint8 kBrightnessFlag = 1;

struct Row {
    const char8* section;
    const char8* key;
    int32 kind;
    ReadItem read;
    WriteItem write;
    Rect knob;
    Rect field;
    const char8* label;
    uint8 slotFlag;
    // The page joins the item's messenger group while active, and leaves it around its own
    // writes.
    bool follows;
    bool needsFaderUnit;
};

template<class Face>
constexpr Row row(const char8* section, const char8* key, int32 kind, int32 left, const char8* label, uint8 flag,
    bool follows, bool needsFaderUnit)
{
    constexpr int32 kKnobTop = 340;
    constexpr int32 kFieldLeft = 50;
    constexpr int32 kFieldTop = 375;
    constexpr int32 kFieldWidth = 36;
    constexpr int32 kFieldHeight = 20;
    const int32 size = SetupPage1View::kKnobSize;
    return Row { section, key, kind, &readRange<Face>, &writeRange<Face>, Rect(left, kKnobTop, left + size, kKnobTop + size),
        Rect(left + kFieldLeft, kFieldTop, left + kFieldLeft + kFieldWidth, kFieldTop + kFieldHeight), label, flag,
        follows, needsFaderUnit };
}

const Row kRows[SetupPage1View::kRowCount] {
    row<IKIV_KnobTouchSenseSensitivity>(
        kMasterSection, "KnobTouchSenseSensitivity", kNoKind, 12, "Knob", kSensitivityFlag, true, false),
    row<IKIV_CapSliderTouchSenseSensitivity>(
        kFaderSection, "SliderTouchSenseSensitivity", kNoKind, 111, "Slider", kSensitivityFlag, true, true),
    row<IKIV_FaderTouchSenseSensitivity>(
        kFaderSection, "FaderTouchSenseSensitivity", kNoKind, 210, "Fader", kSensitivityFlag, true, true),
    row<IKIV_LcdTouchSenseSensitivity>(
        kMasterSection, "LCDTouchSenseSensitivity", kNoKind, 309, "LCD", kSensitivityFlag, false, false),
    row<IKIV_Brightness>(kMasterSection, "PanelDarkBrightness", kPanelDark, 408, "LED Low", kBrightnessFlag, true, false),
    row<IKIV_Brightness>(kMasterSection, "PanelBrightness", kPanel, 507, "LED High", kBrightnessFlag, true, false),
    row<IKIV_Brightness>(kMasterSection, "OLEDBrightness", kOled, 606, "OLED", kBrightnessFlag, true, false),
    row<IKIV_Brightness>(kMasterSection, "ScreenBrightness", kScreen, 705, "LCD", kBrightnessFlag, false, false),
};

// The slot whose second row this tab empties.
constexpr uint8 kClearedSecondRowSlot = 6;
constexpr uint8 kNoRowIcon = 255;
constexpr int32 kFieldLength = 1;
constexpr int32 kFieldFontSize = 14;
constexpr int32 kFieldAlignment = 0;
constexpr uint32 kFieldWhite = 0xFFFFFFFF;
constexpr uint32 kFieldBlack = 0xFF000000;
constexpr uint32 kMainStyle = 0;
constexpr float kGreyFactor = 0.5f;
constexpr float kGreyAlpha = 0.5f;

} // namespace

SetupPage1View::SetupPage1View(
    ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager)
    : TouchPanelView(viewManager, hostContext, model, displayManager, "setup_p1")
    , CR_Device(hostContext)
    , m_directory(adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext)))
{
    if (hostContext)
        m_idleService = queryHostService<IHostIdleService>(hostContext);
}

SetupPage1View::~SetupPage1View()
{
    if (m_idleRegistered)
        m_idleService->removeIdleHandler(this);
}

tresult SetupPage1View::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IIdleHandler>(iid, this, obj))
        return kResultOk;
    return TouchPanelView::queryInterface(iid, obj);
}

IValue* SetupPage1View::rowValue(int32 row) const
{
    QM_ASSERT(row >= 0 && row < kRowCount, "a row of the tab");
    return m_values[row].get();
}

NumKeyEdit* SetupPage1View::rowField(int32 row) const
{
    QM_ASSERT(row >= 0 && row < kRowCount, "a row of the tab");
    return m_fields[row];
}

int32 SetupPage1View::knobFrame(int32 row) const
{
    IValue* value = rowValue(row);
    if (!value)
        return 0;
    return int32(value->getNormalized() * float(kKnobFrames - 1) + 0.5f);
}

IKIV_SetupItem* SetupPage1View::findItem(int32 row) const
{
    return findSetupItem(kRows[row].section, m_directory.get(), kRows[row].key);
}

void SetupPage1View::createContent()
{
    m_knobStrip = getPanelBitmap(*this, "setup_knob");
    if (m_knobStrip) {
        OPtr<UBitmap> firstFrame = adoptRef(m_knobStrip->copyRegion(Rect(0, 0, kKnobSize, kKnobSize)));
        if (firstFrame)
            m_greyKnob = getDesaturatedBitmap(firstFrame.get(), kGreyFactor, kGreyAlpha);
    }
    for (int32 index = 0; index < kRowCount; ++index) {
        const Row& row = kRows[index];
        RangeReading reading;
        if (!row.read(findItem(index), row.kind, reading))
            reading = RangeReading();
        m_values[index] = makeOwnValue(reading.value, reading.minimum, reading.maximum);
        m_values[index]->setFloatDefault(float(reading.defaultValue));
    }
    UFont font(kSansFont, kFieldFontSize, UFont::kBold, 0, 1.0f);
    for (int32 index = 0; index < kRowCount; ++index) {
        auto* field = new NumKeyEdit(URect(kRows[index].field), nullptr, updateHandler(), kFieldLength, font,
            kFieldAlignment, u'.', UColor(kFieldWhite), UColor(kFieldBlack));
        if (kRows[index].needsFaderUnit)
            field->setRequireEnabled(true);
        addNumEdit(field);
        addSubview(field);
        m_fields[index] = field;
    }
    const OPtr<LabelPane> pane = adoptRef(new LabelPane(m_directory.get(), model(), displayManager(), 1));
    addSubview(pane.get());
    pane->addRef();
    setLabelPane(pane.get());
    applyFaderUnitLink(checkFaderUnit());
}

bool SetupPage1View::checkFaderUnit() const
{
    IUnitCommunication* communication = displayManager() ? displayManager()->communication() : nullptr;
    return communication && communication->hasConnectionKind(kFaderUnitKind);
}

void SetupPage1View::applyFaderUnitLink(bool linked)
{
    m_faderUnitLinked = linked;
    for (int32 index = 0; index < kRowCount; ++index) {
        if (kRows[index].needsFaderUnit)
            m_values[index]->setEnabled(linked);
    }
}

void SetupPage1View::labelSlots()
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    for (int32 index = 0; index < kRowCount; ++index) {
        const uint8 slot = uint8(index);
        if (slot == kClearedSecondRowSlot) {
            LabelPane::Slot& data = pane->slotData(slot);
            pane->clearSecondValue(slot);
            data.secondIcon = nullptr;
            data.secondColor = kNoRowIcon;
            pane->markDirty(slot);
        }
        pane->setValue(slot, m_values[index].get(), kMainStyle);
        LabelPane::Slot& data = pane->slotData(slot);
        if (data.ledColor != kRows[index].slotFlag) {
            data.ledColor = kRows[index].slotFlag;
            pane->markDirty(slot);
        }
        pane->setFirstText(slot, utf8String(kRows[index].label));
    }
}

void SetupPage1View::emptyLabelSlots()
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    for (int32 index = 0; index < kRowCount; ++index)
        pane->setValue(uint8(index), nullptr, kMainStyle);
}

void SetupPage1View::setFollowing(bool join)
{
    FMessenger* messenger = FMessenger::instance();
    if (!messenger)
        return;
    for (int32 index = 0; index < kRowCount; ++index) {
        IKIV_SetupItem* item = kRows[index].follows ? findItem(index) : nullptr;
        if (!item)
            continue;
        if (join)
            messenger->addToGroup(item->getMessageGroup(), this);
        else
            messenger->removeFromGroup(item->getMessageGroup(), this);
    }
}

void SetupPage1View::activate()
{
    applyFaderUnitLink(checkFaderUnit());
    labelSlots();
    for (int32 index = 0; index < kRowCount; ++index) {
        m_fields[index]->setValue(m_values[index].get());
        observe(m_values[index].get());
    }
    setFollowing(true);
    for (int32 index = 0; index < kRowCount; ++index)
        readRow(index);
    if (m_idleService && !m_idleRegistered) {
        m_idleService->addIdleHandler(this);
        m_idleRegistered = true;
    }
    m_lastLinkCheck = viewManager() ? int32(viewManager()->clock().ticks()) : 0;
    TouchPanelView::activate();
}

void SetupPage1View::deactivate()
{
    if (m_idleRegistered) {
        m_idleService->removeIdleHandler(this);
        m_idleRegistered = false;
    }
    setFollowing(false);
    for (int32 index = 0; index < kRowCount; ++index) {
        unobserve(m_values[index].get());
        m_fields[index]->setValue(nullptr);
    }
    TouchPanelView::deactivate();
    emptyLabelSlots();
}

void SetupPage1View::readRow(int32 index)
{
    RangeReading reading;
    if (kRows[index].read(findItem(index), kRows[index].kind, reading))
        m_values[index]->setValueNotify(reading.value, true);
}

void SetupPage1View::writeRow(int32 index)
{
    const Row& row = kRows[index];
    IKIV_SetupItem* item = findItem(index);
    FMessenger* messenger = FMessenger::instance();
    const bool bracket = item && row.follows && messenger;
    if (bracket)
        messenger->removeFromGroup(item->getMessageGroup(), this);
    if (item)
        row.write(item, row.kind, m_values[index]->getValue());
    if (bracket)
        messenger->addToGroup(item->getMessageGroup(), this);
}

int32 SetupPage1View::rowOf(FUnknown* changed) const
{
    OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    for (int32 index = 0; value && index < kRowCount; ++index) {
        if (m_values[index].get() == value.get())
            return index;
    }
    return -1;
}

void SetupPage1View::update(FUnknown* changed, int32 message)
{
    TouchPanelView::update(changed, message);
    if (message != IDependent::kChanged || !changed)
        return;
    const int32 index = rowOf(changed);
    if (index < 0)
        return;
    writeRow(index);
    invalidatePanel();
}

int32 SetupPage1View::handleMessage(FMessage& message)
{
    for (int32 index = 0; index < kRowCount; ++index) {
        if (kRows[index].follows && message.isMessage(kRows[index].key))
            readRow(index);
    }
    return TouchPanelView::handleMessage(message);
}

void SetupPage1View::onIdle()
{
    const int32 now = viewManager() ? int32(viewManager()->clock().ticks()) : 0;
    if (now - m_lastLinkCheck < kLinkCheckMs)
        return;
    const bool linked = checkFaderUnit();
    if (linked != m_faderUnitLinked)
        applyFaderUnitLink(linked);
    m_lastLinkCheck = now;
}

void SetupPage1View::invalidatePanel()
{
    if (isActive() && viewManager())
        viewManager()->invalidRect(URect());
}

bool SetupPage1View::draw(const URect& update)
{
    TouchPanelView::draw(update);
    if (!m_knobStrip)
        return true;
    UDrawPort port(this);
    const bool linked = checkFaderUnit();
    for (int32 index = 0; index < kRowCount; ++index) {
        const Rect& knob = kRows[index].knob;
        if (!update.intersects(knob))
            continue;
        if (kRows[index].needsFaderUnit && !linked) {
            if (m_greyKnob)
                port.drawBitmapAt(m_greyKnob.get(), Point(knob.left, knob.top), 0);
            continue;
        }
        const int32 top = knobFrame(index) * kKnobSize;
        port.drawBitmap(m_knobStrip.get(), Rect(0, top, kKnobSize, top + kKnobSize), knob, 0);
    }
    return true;
}

bool SetupPage1View::onMouseDown(UPoint& p)
{
    NumKeyEdit* touched = nullptr;
    for (int32 index = 0; index < kRowCount && !touched; ++index) {
        if (kRows[index].field.pointInside(p))
            touched = m_fields[index];
    }
    if (isActive() && focusTouchedField(touched))
        return true;
    return TouchPanelView::onMouseDown(p);
}
