/*
 * Runs a setup tab from a table of rows, keeping one mirror value per row. createContent builds
 * the values, numeric fields and label pane; activate connects them to the label slots, the
 * messenger and the idle service, and deactivate undoes this. A turned knob changes a mirror,
 * which reaches update and then writeRow; a change made elsewhere arrives in handleMessage and
 * goes through readRow into the mirror. The row index ties the table, the values, the fields and
 * the label slots together. createContent must run before activation, because later steps use the
 * values without a null test.
 */
#include "extension/panel/pages/setup/SetupTabView.h"

#include "extension/device/encode/IUnitCommunication.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/NumKeyEdit.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/console/IKIV_SetupItem.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/caches/DerivedBitmaps.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostListValue.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IStringListValue.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UStringListValue.h"

using namespace Quillmark;
using namespace kiv_setup;

namespace {

constexpr int32 kSetupTabTextSize = 14;
constexpr int32 kSetupTabTextCentred = 0;
constexpr uint32 kSetupTabWhite = 0xFFFFFFFF;
constexpr uint32 kSetupTabBlack = 0xFF000000;
constexpr float kSetupTabGreyFactor = 0.5f;
constexpr float kSetupTabGreyAlpha = 0.5f;
constexpr uint32 kSetupTabEmptyStyle = 0;

UFont setupTabFont()
{
    UFont font(kSansFont, kSetupTabTextSize, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(kSetupTabWhite));
    return font;
}

} // namespace

SetupTabView::SetupTabView(ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, const char8* background, std::span<const Row> rows)
    : TouchPanelView(viewManager, hostContext, model, displayManager, background)
    , CR_Device(hostContext)
    , m_rows(rows)
    , m_directory(adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext)))
    , m_values(rows.size())
    , m_fields(rows.size(), nullptr)
{
    // Row index and slot number are the same, so a longer table would address slots the pane does
    // not have.
    QM_ASSERT(rows.size() <= size_t(LabelPane::kSlotCount), "a setup tab shows a row on each label slot at most");
    // The service may stay null; the page then checks the link on creation, activation and
    // drawing, but not in between.
    if (hostContext)
        m_idleService = queryHostService<IHostIdleService>(hostContext);
}

SetupTabView::~SetupTabView()
{
    // Covers a page destroyed while still active. The flag is set only where the service exists,
    // so the pointer needs no test of its own.
    if (m_idleRegistered)
        m_idleService->removeIdleHandler(this);
}

tresult SetupTabView::queryInterface(const FUID& iid, void** obj)
{
    // IIdleHandler is a separate base of this class, so its id is answered here with the pointer
    // to that base; other ids go to the parent.
    if (answerInterface<IIdleHandler>(iid, this, obj))
        return kResultOk;
    return TouchPanelView::queryInterface(iid, obj);
}

IValue* SetupTabView::rowValue(int32 row) const
{
    QM_ASSERT(row >= 0 && row < rowCount(), "a row of the tab");
    return m_values[size_t(row)].get();
}

NumKeyEdit* SetupTabView::rowField(int32 row) const
{
    QM_ASSERT(row >= 0 && row < rowCount(), "a row of the tab");
    return m_fields[size_t(row)];
}

int32 SetupTabView::knobFrame(int32 row) const
{
    IValue* value = rowValue(row);
    if (!value)
        return 0;
    // Rounds to the nearest of frames 0 to 119: a normalized 0.5 gives 59.5 + 0.5 = frame 60, 0.75
    // gives frame 89, and 1 gives frame 119, the last one.
    return int32(value->getNormalized() * float(kKnobFrames - 1) + 0.5f);
}

IKIV_SetupItem* SetupTabView::findItem(int32 row) const
{
    const Row& entry = m_rows[size_t(row)];
    // Looked up on each call and never kept by the page. The pointer is borrowed, so callers do
    // not release it, and they must expect null.
    return entry.section ? findSetupItem(entry.section, m_directory.get(), entry.key) : nullptr;
}

OPtr<IValue> SetupTabView::makeRowValue(const Row& row, int32 index)
{
    Reading reading = row.own;
    // The section is tested first because a page's own row has no read function to call.
    const bool read = row.section && row.read(findItem(index), row.kind, reading);
    if (!row.entries) {
        // An item row that could not be read becomes 0 in a range of 0 to 0. A page's own row
        // keeps its table figures, for example 85 in a range of 70 to 90.
        if (row.section && !read)
            reading = Reading();
        OPtr<IValue> value = makeOwnValue(reading.value, reading.minimum, reading.maximum);
        value->setFloatDefault(float(reading.defaultValue));
        return value;
    }
    // A list value of the host where it makes one, else the framework's.
    OPtr<IValue> value;
    if (OPtr<IHostListValue> made = lookupHostService<IHostListValue>(m_directory.get()))
        value = adoptRef(queryInterfaceOf<IValue>(made.get()));
    if (!value)
        value = adoptRef(static_cast<IValue*>(new UStringListValue));
    // The entries go in before the value is set, because the value is an index into them. The
    // item's reported minimum and maximum are not used for a list.
    if (OPtr<IStringListValue> list = adoptRef(queryInterfaceOf<IStringListValue>(value.get()))) {
        for (const char16* const* entry = row.entries; *entry; ++entry)
            list->addString(*entry);
    }
    if (read) {
        value->setFloatDefault(float(reading.defaultValue));
        value->setValueNotify(reading.value, true);
    }
    return value;
}

void SetupTabView::createContent()
{
    m_knobStrip = getPanelBitmap(*this, "setup_knob");
    if (m_knobStrip) {
        // Only the top frame is greyed, so a knob without its fader unit looks the same whatever
        // its value.
        OPtr<UBitmap> firstFrame = adoptRef(m_knobStrip->copyRegion(Rect(0, 0, kKnobSize, kKnobSize)));
        if (firstFrame)
            m_greyKnob = getDesaturatedBitmap(firstFrame.get(), kSetupTabGreyFactor, kSetupTabGreyAlpha);
    }
    // The values come first: applyFaderUnitLink at the end of this method dereferences them.
    for (int32 index = 0; index < rowCount(); ++index)
        m_values[size_t(index)] = makeRowValue(m_rows[size_t(index)], index);
    UFont font(kSansFont, kSetupTabTextSize, UFont::kBold, 0, 1.0f);
    for (int32 index = 0; index < rowCount(); ++index) {
        const Row& row = m_rows[size_t(index)];
        if (row.fieldLength == 0)
            continue;
        // The field starts without a value; activate binds it to the row's mirror and deactivate
        // takes it away again.
        auto* field = new NumKeyEdit(URect(fieldRect(row.knobLeft)), nullptr, updateHandler(), row.fieldLength, font,
            kSetupTabTextCentred, u'.', UColor(kSetupTabWhite), UColor(kSetupTabBlack));
        if (row.needsFaderUnit)
            field->setRequireEnabled(true);
        addNumEdit(field);
        addSubview(field);
        m_fields[size_t(index)] = field;
    }
    const OPtr<LabelPane> pane = adoptRef(new LabelPane(m_directory.get(), model(), displayManager(), 1));
    addSubview(pane.get());
    // The local pointer gives up its reference when the method returns; this extra one remains for
    // the view tree, which also takes over the fields created above.
    pane->addRef();
    setLabelPane(pane.get());
    applyFaderUnitLink(checkFaderUnit());
}

bool SetupTabView::checkFaderUnit() const
{
    IUnitCommunication* communication = displayManager() ? displayManager()->communication() : nullptr;
    // Without a display manager or communication core the unit counts as not linked.
    return communication && communication->hasConnectionKind(kFaderUnitKind);
}

void SetupTabView::applyFaderUnitLink(bool linked)
{
    m_faderUnitLinked = linked;
    for (int32 index = 0; index < rowCount(); ++index) {
        // Rows that do not need the unit are left as they are.
        if (m_rows[size_t(index)].needsFaderUnit)
            m_values[size_t(index)]->setEnabled(linked);
    }
}

void SetupTabView::labelSlots()
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    for (int32 index = 0; index < rowCount(); ++index) {
        const Row& row = m_rows[size_t(index)];
        const uint8 slot = uint8(index);
        // Called for each slot; a tab kind that has nothing for the slot returns without touching
        // it.
        labelSecondRow(*pane, slot);
        pane->setValue(slot, m_values[size_t(index)].get(), row.style);
        LabelPane::Slot& data = pane->slotData(slot);
        // The colour is written directly into the slot's data, so the pane is told, and only when
        // it differs.
        if (data.ledColor != row.slotFlag) {
            data.ledColor = row.slotFlag;
            pane->markDirty(slot);
        }
        pane->setFirstText(slot, utf8String(row.label));
    }
}

void SetupTabView::emptyLabelSlots()
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    // Clears every slot of the pane, not just those the table uses, so no slot goes on pointing at
    // a mirror of this tab.
    for (int32 slot = 0; slot < LabelPane::kSlotCount; ++slot)
        pane->setValue(uint8(slot), nullptr, kSetupTabEmptyStyle);
}

void SetupTabView::setFollowing(bool join)
{
    FMessenger* messenger = FMessenger::instance();
    if (!messenger)
        return;
    for (int32 index = 0; index < rowCount(); ++index) {
        // Rows that do not follow, and rows whose item is not found, are skipped both when joining
        // and when leaving.
        IKIV_SetupItem* item = m_rows[size_t(index)].follows ? findItem(index) : nullptr;
        if (!item)
            continue;
        if (join)
            messenger->addToGroup(item->getMessageGroup(), this);
        else
            messenger->removeFromGroup(item->getMessageGroup(), this);
    }
}

void SetupTabView::activate()
{
    // The link may have changed while the page was inactive and received no idle calls.
    applyFaderUnitLink(checkFaderUnit());
    labelSlots();
    for (int32 index = 0; index < rowCount(); ++index) {
        if (NumKeyEdit* field = m_fields[size_t(index)])
            field->setValue(m_values[size_t(index)].get());
        observe(m_values[size_t(index)].get());
    }
    // The groups are joined before the items are read, so a change announced from here on is not
    // missed.
    setFollowing(true);
    for (int32 index = 0; index < rowCount(); ++index)
        readRow(index);
    // The flag keeps a repeated activation from registering the handler twice.
    if (m_idleService && !m_idleRegistered) {
        m_idleService->addIdleHandler(this);
        m_idleRegistered = true;
    }
    // The link was checked at the top of this method, so the interval starts anew.
    m_lastLinkCheck = viewManager() ? int32(viewManager()->clock().ticks()) : 0;
    TouchPanelView::activate();
}

void SetupTabView::deactivate()
{
    if (m_idleRegistered) {
        m_idleService->removeIdleHandler(this);
        m_idleRegistered = false;
    }
    // Messages and observation stop before the fields lose their values, so nothing done while
    // closing down is written to an item.
    setFollowing(false);
    for (int32 index = 0; index < rowCount(); ++index) {
        unobserve(m_values[size_t(index)].get());
        if (NumKeyEdit* field = m_fields[size_t(index)])
            field->setValue(nullptr);
    }
    TouchPanelView::deactivate();
    emptyLabelSlots();
}

void SetupTabView::readRow(int32 index)
{
    const Row& row = m_rows[size_t(index)];
    Reading reading;
    // When the item or its interface is missing, the mirror keeps its last value.
    if (row.section && row.read(findItem(index), row.kind, reading))
        m_values[size_t(index)]->setValueNotify(reading.value, true);
}

void SetupTabView::writeRow(int32 index)
{
    const Row& row = m_rows[size_t(index)];
    IKIV_SetupItem* item = findItem(index);
    // The page's own rows end here, as they have no item.
    if (!item)
        return;
    FMessenger* messenger = FMessenger::instance();
    // Bracketing is only for rows that also follow: the write ends by joining the group, and
    // setFollowing leaves the groups of following rows only. Without a messenger the value is
    // still written.
    const bool bracket = row.brackets && messenger;
    if (bracket)
        messenger->removeFromGroup(item->getMessageGroup(), this);
    row.write(item, row.kind, m_values[size_t(index)]->getValue());
    if (bracket)
        messenger->addToGroup(item->getMessageGroup(), this);
}

int32 SetupTabView::rowOf(FUnknown* changed) const
{
    // Compares IValue pointers, as the sender may come in through another interface. An object
    // without IValue, or one that is no row's mirror, gives -1.
    OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    for (int32 index = 0; value && index < rowCount(); ++index) {
        if (m_values[size_t(index)].get() == value.get())
            return index;
    }
    return -1;
}

void SetupTabView::update(FUnknown* changed, int32 message)
{
    TouchPanelView::update(changed, message);
    if (message != IDependent::kChanged || !changed)
        return;
    const int32 index = rowOf(changed);
    if (index < 0)
        return;
    // The item is written before the repaint is requested.
    writeRow(index);
    invalidatePanel();
}

int32 SetupTabView::handleMessage(FMessage& message)
{
    for (int32 index = 0; index < rowCount(); ++index) {
        // The row's key doubles as the name of the item's change message. The loop does not stop
        // at a match, and the message goes on to the parent in either case.
        if (m_rows[size_t(index)].follows && message.isMessage(m_rows[size_t(index)].key))
            readRow(index);
    }
    return TouchPanelView::handleMessage(message);
}

void SetupTabView::onIdle()
{
    const int32 now = viewManager() ? int32(viewManager()->clock().ticks()) : 0;
    // With the last check at 5000, a call at 5999 returns here and one at 6000 asks again.
    if (now - m_lastLinkCheck < kLinkCheckMs)
        return;
    const bool linked = checkFaderUnit();
    // The values are touched only when the state has changed, not at every check.
    if (linked != m_faderUnitLinked)
        applyFaderUnitLink(linked);
    m_lastLinkCheck = now;
}

void SetupTabView::drawRowText(UDrawPort& port, int32 index) const
{
    const Rect& rect = m_rows[size_t(index)].text;
    IValue* value = m_values[size_t(index)].get();
    // Rows with a numeric field have an empty rectangle here, since the field shows the figure
    // itself.
    if (rect.isEmpty() || !value)
        return;
    port.setFont(setupTabFont());
    drawPanelTextClipped(port, valueText(value).c_str(), rect, kSetupTabTextCentred);
}

bool SetupTabView::draw(const URect& update)
{
    TouchPanelView::draw(update);
    if (!m_knobStrip)
        return true;
    UDrawPort port(this);
    // Asked for anew rather than taken from m_faderUnitLinked, so a repaint shows the present link
    // even if the next idle check has yet to enable or disable the values.
    const bool linked = checkFaderUnit();
    for (int32 index = 0; index < rowCount(); ++index) {
        const Row& row = m_rows[size_t(index)];
        const Rect knob(row.knobLeft, kKnobTop, row.knobLeft + kKnobSize, kKnobTop + kKnobSize);
        if (!update.intersects(knob))
            continue;
        // An unlinked row gets neither a turning knob nor a text, and nothing at all if the grey
        // bitmap could not be made.
        if (row.needsFaderUnit && !linked) {
            if (m_greyKnob)
                port.drawBitmapAt(m_greyKnob.get(), Point(knob.left, knob.top), 0);
            continue;
        }
        // Frames are stacked downwards: frame 60 starts at 60 * 52 = 3120 in the strip.
        const int32 top = knobFrame(index) * kKnobSize;
        port.drawBitmap(m_knobStrip.get(), Rect(0, top, kKnobSize, top + kKnobSize), knob, 0);
        drawRowText(port, index);
    }
    return true;
}

bool SetupTabView::onMouseDown(UPoint& p)
{
    NumKeyEdit* touched = nullptr;
    for (int32 index = 0; index < rowCount() && !touched; ++index) {
        if (m_fields[size_t(index)] && fieldRect(m_rows[size_t(index)].knobLeft).pointInside(p))
            touched = m_fields[size_t(index)];
    }
    // Also called with null when the touch misses the fields. If the focus is not taken, as for a
    // field whose fader unit is not linked, the touch goes on to the parent.
    if (isActive() && focusTouchedField(touched))
        return true;
    return TouchPanelView::onMouseDown(p);
}
