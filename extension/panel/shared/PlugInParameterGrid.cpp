/*
 * Shows a plug-in's parameters as a scrolling grid of cells and ties them to the knobs of the
 * label pages. The page forwards touches, timer messages and value changes here, and build has to
 * run before any of them. Cells are addressed by their index in m_parameters, which the selection
 * and both caches share, while knobs are addressed by slot, page * kKnobCount + knob. refreshKnobs
 * derives what the slots show from the selected cell, the locks and the model's stored
 * assignments, so it runs again whenever one of these changes.
 */
#include "extension/panel/shared/PlugInParameterGrid.h"

#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/KIV_PluginParameters.h"
#include "extension/model/KIV_Value.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/LabelPanePage.h"
#include "extension/panel/base/LabelPaneSelector.h"
#include "extension/panel/base/TouchPanelView.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/DragSamples.h"
#include "extension/panel/widgets/NumKeyEdit.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/panel/widgets/ScrollBar.h"

#include "platform/system/Assert.h"
#include "ui/application/timers/UTimer.h"
#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"

#include "base/modules/host/IHostIntValue.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace Quillmark;

namespace {

constexpr int32 kGridCellWidth = 91;
constexpr int32 kGridCellHeight = 70;
// Eight cells at this pitch fill the grid's width exactly: 8 + 7 * 99 + 91 = 792, the right edge
// of kGridRect.
constexpr int32 kGridCellPitch = 99;
constexpr int32 kGridLeft = 8;
constexpr int32 kGridTop = 84;
// Fixed tops for a grid at rest; a moving grid computes its tops in rowTop.
constexpr int32 kGridStillTops[PlugInParameterGrid::kVisibleRows] { 90, 166, 242, 318 };
// In motion a row can be cut off at the top while another enters at the bottom, so one more row is
// drawn than there are still tops.
constexpr int32 kGridMovingRows = 5;
constexpr double kGridOvershoot = 0.25;
// Each timer step covers a quarter of the remaining way and the motion ends within 0.01 of a row.
// A scroll by one row therefore takes 17 steps, since 0.75 to the 16th is still just above 0.01:
// about 340 ms at 20 ms a step.
constexpr double kGridEaseShare = 0.25;
constexpr double kGridEaseEnd = 0.01;
constexpr int32 kGridTimerMs = 20;
constexpr uint32 kGridFlingWindowMs = 300;
constexpr DragSamples::FlingRule kGridFling { 25, 100, 0.2 };
constexpr int32 kGridTextLength = 10;
constexpr uint8 kGridAssignedColour = 16;
constexpr uint8 kGridNoColour = 255;
constexpr uint8 kGridBarColour = 39;
constexpr uint8 kGridSlot7 = 7;
constexpr double kGridDimming = 0.8;
constexpr uint32 kGridWhite = 0xFFFFFFFF;
constexpr uint32 kGridBlack = 0xFF000000;
constexpr uint32 kGridGrey = 0xFFA0A0A0;
constexpr uint32 kGridLightBlue = 0xFF99C1FF;
constexpr int32 kGridLeftAligned = 1;
constexpr int32 kGridRightAligned = 2;
const Point kGridScrollArrowAt(356, 133);
const URect kGridPluginName(417, 48, 597, 67);
const URect kGridPresetName(417, 67, 612, 81);

// The order must match the bitmap names in build, because drawCell uses these constants as indices
// into m_cellBitmaps.
enum GridCellBitmap : int32 { kGridOn,
    kGridOnTouch,
    kGridOff,
    kGridOffTouch };

UColor gridPalette(uint8 index)
{
    const JMU::MultiFunctionDisplayManager::Colour colour = JMU::MultiFunctionDisplayManager::paletteColour(index);
    return UColor(0xFF000000u | (uint32(colour.red) << 16) | (uint32(colour.green) << 8) | colour.blue);
}

// Without a controller the time stands at 0, and all samples of a drag then carry the same time.
uint32 gridTicks()
{
    IViewEventController* controller = viewEventController();
    return controller ? controller->getTickCount() : 0;
}

} // namespace

const URect PlugInParameterGrid::kGridRect(8, 84, 792, 394);
const URect PlugInParameterGrid::kScrollBarRect(796, 84, 800, 394);
const URect PlugInParameterGrid::kDimmedRect(0, 83, 800, 395);

PlugInParameterGrid::PlugInParameterGrid(TouchPanelView& page, IPlugInGridPage& owner)
    : m_page(page)
    , m_owner(owner)
{
}

PlugInParameterGrid::~PlugInParameterGrid()
{
    // The timer exists only once build has run.
    if (m_scrollTimer)
        m_scrollTimer->stop();
}

// Creates the knob pages with a lock value per knob, the edit field, the scroll bar and the scroll
// timer. The returned field belongs to the page as its subview; the grid keeps a plain pointer to
// it.
NumKeyEdit* PlugInParameterGrid::build(
    IUpdateHandler* handler, FUnknown* hostContext, IHostServiceDirectory* directory, KIV_Model* model,
    LabelPaneSelector* selector)
{
    QM_ASSERT(selector && !m_editField, "the grid is built once, with the page's selector");
    m_model = model;
    m_selector = selector;
    const char8* cells[] { "ch_plugin_btn_param_on", "ch_plugin_btn_param_on_touch", "ch_plugin_btn_param_off",
        "ch_plugin_btn_param_off_touch" };
    for (int32 index = 0; index < 4; ++index)
        m_cellBitmaps[index] = getPanelBitmap(m_page, cells[index]);
    m_scrollArrow = getPanelBitmap(m_page, "scroll_arrow");
    m_lockIcon = getPanelBitmap(m_page, "label_icon_lock");

    UFont font(kSansFont, 12, UFont::kBold, 0, 1.0f);
    // One field serves the whole grid. It starts empty and hidden, and trackCell sizes it over the
    // touched cell.
    m_editField = new NumKeyEdit(URect(0, 0, 0, 0), nullptr, handler, kGridTextLength, font, kGridRightAligned, u'.',
        UColor(kGridWhite), UColor(kGridBlack));
    m_editField->hide();
    m_page.addSubview(m_editField);

    for (int32 page = 0; page < kPageCount; ++page) {
        String title;
        title.printf("Page%d", int(page + 1));
        const OPtr<LabelPanePageVariable> made
            = adoptRef(new LabelPanePageVariable(directory, model, m_page.displayManager(), title, 1));
        LabelPane* pane = made->pane();
        for (int32 knob = 0; knob < kKnobCount; ++knob) {
            // A new host integer per query; the host may make none.
            OPtr<IHostIntValue> integer = queryHostService<IHostIntValue>(hostContext);
            OPtr<IValue> lock = integer ? adoptRef(queryInterfaceOf<IValue>(integer.get())) : nullptr;
            // A knob without a lock value keeps a null entry in m_locks, which refreshKnobs and
            // findAssignment treat as locked.
            if (!lock)
                continue;
            lock->setMax(1);
            // Locks start closed. The value is set before the page observes it, so this first
            // setting is not reported as a lock change.
            lock->setValueNotify(1, true);
            m_page.observe(lock.get());
            pane->setThirdValue(uint8(knob), lock.get(), true);
            pane->slotData(uint8(knob)).thirdIcon = m_lockIcon;
            m_locks[page * kKnobCount + knob] = std::move(lock);
        }
        selector->addPage(made.get());
    }
    for (int32 knob = 0; knob < kKnobCount && m_page.displayManager(); ++knob) {
        m_knobTouch[knob] = m_page.displayManager()->getKnobValue(knob);
        m_page.observe(m_knobTouch[knob]);
    }
    m_scrollBar = adoptRef(new ScrollBar(kScrollBarRect));
    // The timer reports to the page, which has to pass its messages on to stepAnimation for a
    // scroll to advance.
    m_scrollTimer = adoptRef(new UTimer(&m_page, 0, kGridTimerMs));
    m_scrollTimer->stop();
    if (m_page.displayManager())
        m_page.observe(m_page.displayManager()->modifiers());
    return m_editField;
}

// The highest row that may stand at the top. With 7 rows of which 4 fit it is 3; when all rows fit
// it is 0 and nothing scrolls.
int32 PlugInParameterGrid::highestTopRow() const
{
    return rows() < kVisibleRows + 1 ? 0 : rows() - kVisibleRows;
}

bool PlugInParameterGrid::dragBitSet() const
{
    IValue* keys = m_page.displayManager() ? m_page.displayManager()->modifiers() : nullptr;
    return keys && (keys->getValue() & kDragBit) != 0;
}

// Appends to the list, so clearParameters has to come first when another plug-in is shown. Entries
// without a host value are left out, which means a cell's index can differ from the position in
// parameters.
void PlugInParameterGrid::setParameters(KIV_PluginParameters* parameters)
{
    for (int32 position = 0; parameters && position < parameters->countValues(); ++position) {
        KIV_Value* value = parameters->value(position);
        if (!value || !value->hostValue())
            continue;
        m_parameters.push_back({ value->hostValue(), value->name() });
        m_page.observe(value->hostValue());
    }
    // A shorter list could otherwise leave the grid scrolled past its end.
    m_topRow = std::min(m_topRow, highestTopRow());
}

// The caches go by cell index, so they must be emptied together with the list, or the next
// parameters would show the old bars and texts. The knob slots are not touched here; refreshKnobs
// or clearKnobSlots renews them.
void PlugInParameterGrid::clearParameters()
{
    for (const Parameter& parameter : m_parameters)
        m_page.unobserve(parameter.value);
    m_parameters.clear();
    m_normalisedCache.clear();
    m_textCache.clear();
}

// Ends the selection and the editing. Unlocked knobs mirror the selected cell, so callers follow
// up with refreshKnobs to take it off them.
void PlugInParameterGrid::closeEditField()
{
    m_selectedCell = -1;
    m_editedValue = nullptr;
    m_editField->hide();
    m_editField->setValue(nullptr);
    // The focus is cleared only while this page is active, because the view manager's focused edit
    // may otherwise belong to another page.
    if (m_page.isActive() && m_page.viewManager())
        m_page.viewManager()->setFocusedEdit(nullptr);
}

// Lets go of the selection and the edited value without hiding the field or touching the view
// manager's focus, unlike closeEditField.
void PlugInParameterGrid::dropSelection()
{
    m_selectedCell = -1;
    m_editedValue = nullptr;
    m_editField->setValue(nullptr);
}

bool PlugInParameterGrid::selectorOpen() const
{
    return m_selector && m_selector->isExpanded();
}

void PlugInParameterGrid::labelPageChanged()
{
    closeEditField();
    refreshKnobs();
}

// Notices about other objects, or with other codes, are ignored.
void PlugInParameterGrid::pluginNotified(FUnknown* object, int32 code)
{
    if (object && object == m_pluginObject && code == kAssignmentsChanged)
        refreshKnobs();
}

void PlugInParameterGrid::resetLocks()
{
    // Setting a lock notifies the page and so reaches valueChanged, which would write an
    // assignment for each slot. Disarming makes it ignore these changes, and the earlier state is
    // put back afterwards in case the locks were disarmed already. A single refresh then covers
    // all slots.
    const bool armed = m_locksArmed;
    m_locksArmed = false;
    for (OPtr<IValue>& lock : m_locks) {
        if (lock)
            lock->setValueNotify(1, true);
    }
    m_locksArmed = armed;
    refreshKnobs();
}

void PlugInParameterGrid::clearKnobSlot(int32 slot)
{
    m_assignedNames[slot] = String();
    m_assignedValues[slot] = nullptr;
    showKnobSlot(slot);
}

void PlugInParameterGrid::clearKnobSlots()
{
    for (int32 slot = 0; slot < kSlotCount; ++slot)
        clearKnobSlot(slot);
}

// Brings one knob's light, name and value on its label page in line with the slot's assignment.
// With eight knobs to a page, slot 10 is knob 2 of page 1, both counted from 0.
void PlugInParameterGrid::showKnobSlot(int32 slot)
{
    LabelPane* pane = m_selector ? m_selector->paneOfPage(slot / kKnobCount) : nullptr;
    const uint8 knob = uint8(slot % kKnobCount);
    // While slot 7 is reserved its knob is left alone on all pages, though the slot's assignment
    // is still tracked.
    if (!pane || (m_slot7Reserved && knob == kGridSlot7))
        return;
    if (m_assignedValues[slot]) {
        pane->setLedColor(knob, kGridAssignedColour);
        if (pane->slotData(knob).firstText != m_assignedNames[slot])
            pane->setFirstText(knob, m_assignedNames[slot]);
        pane->setValue(knob, m_assignedValues[slot], 0);
    } else {
        pane->setLedColor(knob, kGridNoColour);
        pane->setFirstText(knob, String());
        pane->clearValue(knob);
    }
}

// Gives knob 7 of each page its lock display back: the second value, its icon and colour are
// cleared, and the lock and its icon return to third place. The knob's name and value are left to
// showKnobSlot.
void PlugInParameterGrid::restoreSlot7Locks()
{
    for (int32 page = 0; m_selector && page < kPageCount; ++page) {
        LabelPane* pane = m_selector->paneOfPage(page);
        if (!pane)
            continue;
        pane->setSecondValue(kGridSlot7, nullptr, false);
        LabelPane::Slot& slot = pane->slotData(kGridSlot7);
        slot.secondIcon = nullptr;
        slot.secondColor = kGridNoColour;
        pane->setThirdValue(kGridSlot7, m_locks[page * kKnobCount + kGridSlot7].get(), true);
        slot.thirdIcon = m_lockIcon;
    }
}

// Rebuilds all slots from scratch. An unlocked slot previews the selected parameter, a locked one
// shows the plug-in's stored assignment, and an unlocked one with nothing selected stays empty.
void PlugInParameterGrid::refreshKnobs()
{
    TArray<IPtr<KIV_Model::PluginAssignData>> records;
    if (m_pluginObject && m_model)
        m_model->collectPluginAssignments(m_pluginObject, records);
    // The index is checked against the present list because the list may have shrunk since the
    // cell was selected.
    const Parameter* selected = m_selectedCell >= 0 && m_selectedCell < parameterCount()
        ? &m_parameters[size_t(m_selectedCell)]
        : nullptr;
    for (int32 slot = 0; slot < kSlotCount; ++slot) {
        m_assignedNames[slot] = String();
        m_assignedValues[slot] = nullptr;
        const bool locked = !m_locks[slot] || m_locks[slot]->getValue() != 0;
        if (!locked && selected) {
            m_assignedNames[slot] = selected->name;
            // The records are read at every third position, so slot 2 takes record 6. A slot
            // beyond the end, or with a null record, stays empty.
            m_assignedValues[slot] = selected->value;
        } else if (locked && slot * 3 < records.count() && records.at(slot * 3)) {
            KIV_Model::PluginAssignData& record = *records.at(slot * 3);
            OPtr<IValue> value = adoptRef(record.parameter ? queryInterfaceOf<IValue>(record.parameter.get()) : nullptr);
            // An assignment counts only if its value is among the grid's own parameters, so a slot
            // filled here never points to a value that the grid does not list.
            const int32 index = indexOfValue(value.get());
            if (index >= 0) {
                m_assignedNames[slot] = record.name;
                m_assignedValues[slot] = m_parameters[size_t(index)].value;
            }
        }
        showKnobSlot(slot);
    }
}

// Finds the cell that shows a value, or -1. A null value is never found, so a record without a
// parameter leaves its slot empty.
int32 PlugInParameterGrid::indexOfValue(IValue* value) const
{
    if (!value)
        return -1;
    for (size_t index = 0; index < m_parameters.size(); ++index) {
        if (m_parameters[index].value == value)
            return int32(index);
    }
    return -1;
}

int32 PlugInParameterGrid::lockSlotOf(IValue* value) const
{
    // The null test matters: a slot without a lock would otherwise match a null value.
    for (int32 slot = 0; value && slot < kSlotCount; ++slot) {
        if (m_locks[slot].get() == value)
            return slot;
    }
    return -1;
}

bool PlugInParameterGrid::isKnobTouch(IValue* value) const
{
    // Entries of m_knobTouch become null when their values go, so a null value must not count as a
    // match.
    return value && std::find(std::begin(m_knobTouch), std::end(m_knobTouch), value) != std::end(m_knobTouch);
}

// Forgets a value that is going away. The result is true only for a parameter; a knob's touch
// value is dropped as well but reported as false.
bool PlugInParameterGrid::valueGone(IValue* value)
{
    for (IValue*& touch : m_knobTouch) {
        if (touch == value)
            touch = nullptr;
    }
    if (indexOfValue(value) < 0)
        return false;
    std::erase_if(m_parameters, [value](const Parameter& entry) { return entry.value == value; });
    // Erasing an entry moves all later cells down by one, so cached bars and texts would belong to
    // the wrong cells.
    m_normalisedCache.clear();
    m_textCache.clear();
    for (int32 slot = 0; slot < kSlotCount; ++slot) {
        // A slot still holding the value would leave a dangling pointer in both the slot and its
        // label page.
        if (m_assignedValues[slot] == value)
            clearKnobSlot(slot);
    }
    m_page.invalidatePanel();
    return true;
}

// Sorts a change by whose value it is: the modifier keys, a parameter, a lock or a knob's touch.
// True means that the grid knows the value, even if nothing had to be done; false leaves it to the
// caller.
bool PlugInParameterGrid::valueChanged(IValue* value)
{
    if (m_page.displayManager() && value == m_page.displayManager()->modifiers()) {
        if (m_page.isActive() && m_page.viewManager())
            m_page.viewManager()->invalidRect(kGridRect);
        return true;
    }
    if (const int32 index = indexOfValue(value); index >= 0) {
        // Only this cell's cached bar and text are dropped; the next draw reads them afresh.
        m_normalisedCache.erase(index);
        m_textCache.erase(index);
        m_page.invalidatePanel();
        return true;
    }
    if (const int32 slot = lockSlotOf(value); slot >= 0) {
        if (!m_locksArmed)
            return true;
        // Closing a lock stores what the slot was previewing. The order matters: refreshKnobs
        // would read the now locked slot from the stored records, so the assignment must be
        // written first. Opening a lock writes nothing and just lets the knob follow the selection
        // again.
        if (value->getValue() != 0 && m_pluginObject && m_model) {
            m_model->assignPluginParameter(m_pluginObject, m_assignedValues[slot], slot);
            closeEditField();
        }
        refreshKnobs();
        m_page.invalidatePanel();
        return true;
    }
    if (isKnobTouch(value)) {
        m_page.invalidatePanel();
        return true;
    }
    return false;
}

// Moves m_scrollPosition towards m_topRow, so m_topRow has to hold the target beforehand. If the
// timer does not start, the grid is redrawn at the target without any motion.
void PlugInParameterGrid::startAnimation()
{
    m_animating = true;
    if (!m_scrollTimer->start()) {
        m_animating = false;
        m_page.invalidatePanel();
    }
}

void PlugInParameterGrid::stopAnimation()
{
    m_scrollTimer->stop();
    m_animating = false;
}

void PlugInParameterGrid::scrollBy(int32 rows)
{
    const int32 target = m_topRow + rows;
    // A step past either end is ignored as a whole, not shortened: with 3 as the highest top row,
    // scrolling by 2 from row 2 does nothing.
    if (target < 0 || target > highestTopRow())
        return;
    // At rest the position is stale and is taken from the top row. During a motion it is kept and
    // only the target changes, so repeated presses run together smoothly.
    if (!m_animating)
        m_scrollPosition = m_topRow;
    m_topRow = target;
    if (!m_animating)
        startAnimation();
}

// Pressing and releasing both close the edit field, but only pressing scrolls. During a drag the
// button is refused, because the drag owns the scroll position.
bool PlugInParameterGrid::scrollButton(int32 rows, bool pressed)
{
    if (m_dragging)
        return false;
    closeEditField();
    refreshKnobs();
    if (pressed)
        scrollBy(rows);
    return true;
}

bool PlugInParameterGrid::stepAnimation(FMessage& message)
{
    // Comparing the message's timer with the grid's own leaves the page's other timer messages to
    // the page.
    if (!m_animating || !message.isMessage("Timer") || message.getObject("Timer") != m_scrollTimer.get())
        return false;
    m_scrollPosition += (m_topRow - m_scrollPosition) * kGridEaseShare;
    if (std::abs(m_topRow - m_scrollPosition) <= kGridEaseEnd)
        stopAnimation();
    m_page.invalidatePanel();
    return true;
}

int32 PlugInParameterGrid::firstShownRow() const
{
    // Rounds down, not towards zero, because a drag may pull the grid above its start: at position
    // -0.25 the first row is -1, an empty one.
    return isMoving() ? int32(std::floor(m_scrollPosition)) : m_topRow;
}

int32 PlugInParameterGrid::rowTop(int32 row, bool moving) const
{
    if (!moving)
        return kGridStillTops[row];
    const double fraction = m_scrollPosition - std::floor(m_scrollPosition);
    // The fraction is how much of the first row has scrolled out, and a cell's bottom edge lies
    // (row + 1 - fraction) pitches below the grid's top. At position 2.25, row 2 ends 0.75 of a
    // pitch down; at -0.25 the fraction is 0.75 and row 0, drawn second, ends 1.25 pitches down.
    return kGridTop + int32((row + 1 - fraction) * kRowPitch + 0.5) - kGridCellHeight;
}

// Returns the parameter under a point, or -1 for the gaps between cells, for empty places and for
// points outside the grid. It goes through the same rows and tops as draw, so a touch hits what is
// shown, even in motion.
int32 PlugInParameterGrid::cellAt(const UPoint& point) const
{
    // Moving rows reach beyond the grid's edges, where they are clipped when drawn; this test
    // keeps the hidden parts from being touched.
    if (!kGridRect.pointInside(point))
        return -1;
    const bool moving = isMoving();
    const int32 first = firstShownRow() * kColumns;
    const int32 rowsShown = moving ? kGridMovingRows : kVisibleRows;
    for (int32 row = 0; row < rowsShown; ++row) {
        const int32 top = rowTop(row, moving);
        for (int32 column = 0; column < kColumns; ++column) {
            const int32 index = first + row * kColumns + column;
            if (index < 0 || index >= parameterCount())
                continue;
            const int32 left = kGridLeft + kGridCellPitch * column;
            if (URect(left, top, left + kGridCellWidth, top + kGridCellHeight).pointInside(point))
                return index;
        }
    }
    return -1;
}

// With the drag modifier held and more rows than fit, the touch scrolls; otherwise it selects a
// cell. During a scroll animation a plain touch is refused, since the cells are still moving.
bool PlugInParameterGrid::touch(const UPoint& start)
{
    if (rows() > kVisibleRows && dragBitSet()) {
        dragScroll(start);
        return true;
    }
    if (m_animating)
        return false;
    trackCell(start);
    return true;
}

bool PlugInParameterGrid::pageTouch(const UPoint& start)
{
    // An expanded label selector lies over the grid, so touches are not for the cells then.
    return !selectorOpen() && kGridRect.pointInside(start) && touch(start);
}

// Runs its own loop until the touch ends, moving the grid with the finger, and then animates to a
// whole row. Call it only when there are more rows than fit, as touch does.
void PlugInParameterGrid::dragScroll(const UPoint& start)
{
    // A drag that catches a running scroll goes on from where the grid is; from rest it starts at
    // the top row.
    if (m_animating)
        stopAnimation();
    else
        m_scrollPosition = m_topRow;
    const int32 before = m_topRow;
    const double startPosition = m_scrollPosition;
    m_dragging = true;
    DragSamples samples(kGridFlingWindowMs, gridTicks(), start.y);
    UPoint point = start;
    IViewEventController* controller = viewEventController();
    // The row count is tested on each pass and again after the loop, because the parameter list
    // may change while the touch is being tracked.
    while (m_owner.gridTracking() && rows() > kVisibleRows) {
        // Moving the finger up by one row pitch raises the position by 1. The position may pass
        // either end by a quarter of a row, and the closing animation brings it back.
        const double position = std::clamp(startPosition - double(point.y - start.y) / kRowPitch, -kGridOvershoot,
            std::max(rows() - kVisibleRows, 0) + kGridOvershoot);
        if (position != m_scrollPosition) {
            m_scrollPosition = position;
            m_page.invalidatePanel();
        }
        if (controller)
            controller->flushDisplay();
        m_page.getMousePos(point);
        samples.add(gridTicks(), point.y);
    }
    m_dragging = false;
    if (rows() < kVisibleRows + 1) {
        m_page.invalidatePanel();
        return;
    }
    // A fling counts from the top row before the drag.
    const int32 target = samples.flingRow(kGridFling, kVisibleRows, before, int32(m_scrollPosition + 0.5));
    // Whatever row the fling yields, the target stays within the list, so the animation can always
    // come to rest on a valid top row.
    m_topRow = std::clamp(target, 0, highestTopRow());
    m_owner.gridScrolled();
    startAnimation();
}

// Follows the touch from cell to cell and, once it ends, moves the edit field to the final cell. A
// touch that starts between cells tracks nothing and keeps the selection; one that slides off the
// cells clears it.
void PlugInParameterGrid::trackCell(const UPoint& start)
{
    const int32 before = m_selectedCell;
    if (cellAt(start) >= 0) {
        IViewEventController* controller = viewEventController();
        UPoint point = start;
        // The body runs once before tracking is asked, so even the shortest tap selects its cell.
        do {
            const int32 under = cellAt(point);
            if (under != m_selectedCell) {
                m_selectedCell = under;
                m_page.invalidatePanel();
            }
            if (controller)
                controller->flushDisplay();
            m_page.getMousePos(point);
        } while (m_owner.gridTracking());
    }
    IValue* value = nullptr;
    if (m_selectedCell >= 0 && m_selectedCell < parameterCount()) {
        IValue* candidate = m_parameters[size_t(m_selectedCell)].value;
        // A disabled parameter can be selected, and so previewed on the unlocked knobs, but it
        // gets no edit field.
        value = candidate->isEnabled() ? candidate : nullptr;
    }
    if (m_selectedCell != before) {
        if (value && value != m_editedValue) {
            const int32 column = m_selectedCell % kColumns;
            const int32 row = m_selectedCell / kColumns - firstShownRow();
            const int32 x = kGridLeft + kGridCellPitch * column;
            const int32 y = row >= 0 && row < kGridMovingRows ? rowTop(row, isMoving()) : 0;
            // The same rectangle within the cell as drawCell uses for the value text; the two must
            // stay alike for the field to cover the text.
            m_editField->setSize(URect(x + 22, y + 47, x + 85, y + 65), true);
        }
        refreshKnobs();
    }
    ViewManager* manager = m_page.isActive() ? m_page.viewManager() : nullptr;
    // With the value unchanged the field only gets its focus back, and an entry in progress is not
    // reset.
    if (value == m_editedValue) {
        if (manager)
            manager->setFocusedEdit(value ? m_editField : nullptr);
    } else {
        // The field is detached from the old value before it takes the new one. With no new value
        // it stays hidden and without focus.
        m_editField->hide();
        m_editField->setValue(nullptr);
        if (manager)
            manager->setFocusedEdit(nullptr);
        m_editedValue = value;
        if (value) {
            m_editField->setValue(value);
            m_editField->show();
            if (manager)
                manager->setFocusedEdit(m_editField);
        }
    }
    m_page.invalidatePanel();
}

// Finds the knob that a parameter is assigned to. The current page is searched first, so a
// parameter assigned on several pages is labelled with the knob at hand. On false, page and knob
// are left as they were.
bool PlugInParameterGrid::findAssignment(IValue* value, int32& page, int32& knob) const
{
    const int32 current = m_selector ? m_selector->currentPage() : 0;
    auto holds = [&](int32 slot) {
        // An unlocked slot merely mirrors the selection and does not count as an assignment.
        return m_assignedValues[slot] == value && (!m_locks[slot] || m_locks[slot]->getValue() != 0);
    };
    for (int32 j = 0; j < kKnobCount; ++j) {
        if (holds(current * kKnobCount + j)) {
            page = current;
            knob = j;
            return true;
        }
    }
    for (int32 slot = 0; slot < kSlotCount; ++slot) {
        if (holds(slot)) {
            page = slot / kKnobCount;
            knob = slot % kKnobCount;
            return true;
        }
    }
    return false;
}

void PlugInParameterGrid::drawCell(
    UDrawPort& port, int32 index, int32 column, int32 top, const std::vector<IValue*>& touched)
{
    IValue* value = m_parameters[size_t(index)].value;
    if (!value)
        return;
    const int32 x = kGridLeft + kGridCellPitch * column;
    const int32 y = top;
    int32 page = 0;
    int32 knob = 0;
    const bool assigned = findAssignment(value, page, knob);
    const bool onCurrent = assigned && m_selector && page == m_selector->currentPage();
    const bool selected = index == m_selectedCell;
    // The "on" look is reserved for parameters on the current label page. One assigned on another
    // page looks off but still gets its label.
    const GridCellBitmap look = onCurrent ? (selected ? kGridOnTouch : kGridOn) : (selected ? kGridOffTouch : kGridOff);
    if (UBitmap* cell = m_cellBitmaps[look].get())
        port.drawBitmapAt(cell, Point(x, y), 0);
    UFont font(kSansFont, 12, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(kGridBlack));
    port.setFont(font);
    drawPanelTextClipped(port, m_parameters[size_t(index)].name.wideText(), URect(x + 6, y + 4, x + 85, y + 22),
        kGridLeftAligned);

    // Read from the value once and kept until valueChanged drops the entry, so scrolling does not
    // query the values at every step.
    auto cached = m_normalisedCache.find(index);
    if (cached == m_normalisedCache.end())
        cached = m_normalisedCache.emplace(index, double(value->getNormalized())).first;
    // The bar is up to 74 pixels long, followed by a white mark 3 wide. At 0.5 it runs from x + 7
    // to x + 44 and the mark ends at x + 47; at 1 the mark ends at x + 84, still inside the
    // 91-pixel cell.
    const int32 width = int32(74 * cached->second + 0.5);
    const bool isTouched = std::find(touched.begin(), touched.end(), value) != touched.end();
    port.setBrush(UBrush(gridPalette(isTouched ? kGridAssignedColour : kGridBarColour)));
    port.fillRect(URect(x + 7, y + 32, x + 7 + width, y + 37));
    port.setBrush(UBrush(UColor(kGridWhite)));
    port.fillRect(URect(x + 7 + width, y + 32, x + 10 + width, y + 37));

    if (assigned) {
        font.setColor(UColor(kGridLightBlue));
        port.setFont(font);
        // Shown counted from 1: page 1 and knob 2 read "2-3".
        const std::string label = std::to_string(page + 1) + "-" + std::to_string(knob + 1);
        const std::u16string wide(label.begin(), label.end());
        drawPanelTextClipped(port, wide.c_str(), URect(x + 4, y + 47, x + 22, y + 65), kGridRightAligned);
    }
    ViewManager* manager = m_page.viewManager();
    // The edited cell shows the field in place of the cached text, but only while the field has
    // the view manager's focus.
    if (value == m_editedValue && manager && manager->focusedEdit() == m_editField) {
        m_editField->drawContent(port, Point(x + 22, y + 47));
        return;
    }
    auto text = m_textCache.find(index);
    if (text == m_textCache.end())
        text = m_textCache.emplace(index, valueString(value)).first;
    font.setColor(UColor(value->isEnabled() ? kGridBlack : kGridGrey));
    port.setFont(font);
    drawPanelTextClipped(port, text->second.wideText(), URect(x + 22, y + 47, x + 85, y + 65), kGridRightAligned);
}

// Makes a page's button, which starts disabled. When targeted, changes of its value are sent to
// the page.
OPtr<USwitch> PlugInParameterGrid::makePageButton(
    TouchPanelView& page, const URect& rect, const char8* bitmap, int32 style, bool targeted)
{
    OPtr<USwitch> control = adoptRef(new USwitch(rect, getPanelBitmap(page, bitmap), style));
    // The extra reference is the page's, for its subview; the returned pointer keeps the one from
    // new.
    control->addRef();
    page.addSubview(control.get());
    if (targeted)
        control->getValueObject()->setTarget(&page, 0, false);
    control->setValueEnabled(false);
    return control;
}

// A value of 0 or less shows no name. A disabled effect is drawn in grey, whereas a disabled
// preset is left out.
void PlugInParameterGrid::drawPluginNames(UDrawPort& port, const URect& update, IValue* effectType, IValue* preset)
{
    if (update.intersects(kGridPluginName) && effectType && effectType->getValue() > 0) {
        UFont font(kSansFont, 17, UFont::kBold, 0, 1.0f);
        font.setColor(UColor(effectType->isEnabled() ? kGridWhite : kGridGrey));
        port.setFont(font);
        drawPanelText(port, valueText(effectType).c_str(), kGridPluginName, kGridLeftAligned);
    }
    if (update.intersects(kGridPresetName) && preset && preset->isEnabled() && preset->getValue() > 0) {
        UFont small(kSansFont, 14, UFont::kBold, 0, 1.0f);
        small.setColor(UColor(kGridGrey));
        port.setFont(small);
        drawPanelTextClipped(port, valueText(preset).c_str(), kGridPresetName, kGridRightAligned);
    }
}

void PlugInParameterGrid::draw(const URect& update, bool hintAllowed)
{
    if (update.intersects(kGridRect)) {
        UDrawPort port(&m_page);
        // Rows in motion stick out above and below the grid, and the clip cuts them off at its
        // edges.
        port.setClipRect(kGridRect);
        // Gathered once per draw: the parameters on the current page whose knobs are being
        // touched, which drawCell marks with a different bar colour.
        std::vector<IValue*> touched;
        const int32 current = m_selector ? m_selector->currentPage() : 0;
        for (int32 knob = 0; knob < kKnobCount; ++knob) {
            IValue* assigned = m_assignedValues[current * kKnobCount + knob];
            if (m_knobTouch[knob] && m_knobTouch[knob]->getValue() != 0 && assigned)
                touched.push_back(assigned);
        }
        const bool moving = isMoving();
        const int32 first = firstShownRow() * kColumns;
        const int32 rowsShown = moving ? kGridMovingRows : kVisibleRows;
        for (int32 row = 0; row < rowsShown; ++row) {
            for (int32 column = 0; column < kColumns; ++column) {
                const int32 index = first + row * kColumns + column;
                // Skips the empty rows that show when a drag overshoots an end, and the unused
                // cells of the last row.
                if (index >= 0 && index < parameterCount())
                    drawCell(port, index, column, rowTop(row, moving), touched);
            }
        }
        if (m_scrollArrow && hintAllowed && rows() > kVisibleRows)
            port.drawBitmapAt(m_scrollArrow.get(), kGridScrollArrowAt, 0);
    }
    // A fresh port, because the one above is clipped to the grid, whose right edge at 792 lies
    // short of the scroll bar at 796.
    UDrawPort port(&m_page);
    if (update.intersects(kScrollBarRect)) {
        if (isMoving())
            m_scrollBar->drawFraction(port, m_scrollPosition, rows(), kVisibleRows, false);
        else
            m_scrollBar->drawInt(port, m_topRow, rows(), kVisibleRows, false);
    }
    // Drawn last so that it darkens the cells and the scroll bar alike. The shade deepens as the
    // selector opens: half expanded, the opacity is 0.8 * 0.5 = 0.4, about 26214 of 65535.
    if (update.intersects(kDimmedRect) && m_selector && m_selector->isExpanded()) {
        port.setClipRect(kDimmedRect);
        const double opacity = kGridDimming * m_selector->getExpansion();
        port.setBrush(UBrush(UColor(0, 0, 0, uint16(65535 * opacity))));
        port.fillRect(kDimmedRect);
    }
}
