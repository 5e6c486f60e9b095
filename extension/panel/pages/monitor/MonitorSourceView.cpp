/*
 * Builds the buttons of the monitor-source page and keeps each in step with a value of the host's
 * control room. createContent makes the views, activate starts the watching, and rebindAll looks
 * the channels up and binds, enables or disables the buttons. Host changes come in through update,
 * which repaints, rebinds or refreshes the return buttons. Touches on a return button come in
 * through notify, because those six share one host number and are bound to values of the page's
 * own. Pointers to host objects are mostly uncounted, so a stored address is compared with a fresh
 * lookup before it is used.
 */
#include "extension/panel/pages/monitor/MonitorSourceView.h"

#include "extension/model/MixerChildLookup.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/pages/monitor/UMonSwitch.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/PanelText.h"
#include "extension/panel/widgets/PanelBox.h"

#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/text/UFont.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/core/object/IDependent.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IMonitorSourceList.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "base/runtime/valueobjects/UValueEditGuard.h"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;
using Quillmark::TrackMixer::IMonitorSourceList;

namespace {

// Switch kinds: 1 toggles, 2 sets on; 0x100 acts on touch-down.
constexpr int32 kMsToggleOnTouch = 0x101;
constexpr int32 kMsOnOnTouch = 0x102;

constexpr uint32 kMsHeaderColour = 0xFFC8C8C8;
constexpr uint32 kMsLabelColour = 0xFF000000;
// Standard colour 0.
constexpr int32 kMsBlackStandard = 0;
constexpr int32 kMsCentred = 0;
constexpr int32 kMsLeftAligned = 1;
constexpr int32 kMsLabelInset = 4;
constexpr int32 kMsButtonStep = 42;
constexpr int32 kMsPhonesX = 619;
constexpr int32 kMsControlRoomX = 719;
const int32 kMsCueX[] { 222, 321, 420, 520 };

// The places of a cue column's buttons and their values: ext, cues, mix (the mix at place 1).
const char8* const kMsCueValues[] { "inputExtReturnProxy", "inputAuxProxy", "inputMixProxy" };
// Indexed by the place in a destination column, so the order must match the order in which
// createContent adds the buttons: ext, mix, then cues 1 to 4.
const char8* const kMsDestinationValues[] { "inputExtReturnProxy", "inputMixProxy", "inputStudioProxy1",
    "inputStudioProxy2", "inputStudioProxy3", "inputStudioProxy4" };
constexpr int32 kMsExtPlace = 0;
// Places 2 to 5 stand for cue columns 0 to 3, so place minus 2 is the cue column.
constexpr int32 kMsFirstCuePlace = 2;

// Widens unit by unit without decoding, which is right for ASCII only; the page uses it for its
// built-in header texts.
std::u16string msWide(const char8* text)
{
    return std::u16string(text, text + std::char_traits<char8>::length(text));
}

} // namespace

// The two watch lists get their full length here, filled with null, so later code can index them
// by position without a size test. The buttons do not exist before createContent, which must
// therefore run before activate.
MonitorSourceView::MonitorSourceView(
    ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager)
    : TouchPanelView(viewManager, hostContext, model, displayManager, "monitorsource")
    , CR_Device(hostContext)
    , m_directory(adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext)))
    , m_returnChannels(kReturnCount, nullptr)
    , m_sources(kSourceCount, nullptr)
{
}

MonitorSourceView::~MonitorSourceView() = default;

USwitch* MonitorSourceView::columnButton(int32 column, int32 place) const
{
    // The column picks the limit: (3, 2) is the last cue button and (3, 3) gives null, while (4,
    // 5) is valid. A negative column gets the cue limit here but is refused by the next test.
    const int32 size = column < kPhonesColumn ? kCueColumnButtons : kDestinationButtons;
    if (column < 0 || column > kControlRoomColumn || place < 0 || place >= size)
        return nullptr;
    // entry is not const because the binding code changes what it returns; this method only reads
    // the button.
    return const_cast<MonitorSourceView*>(this)->entry(column, place).button.get();
}

// Maps column and place to the flat button list: 4 cue columns of 3, then 2 destination columns of
// 6, 24 in all. Cue column 2, place 1 is 2 * 3 + 1 = 7; control room, place 3 is 12 + 6 + 3 = 21.
// There is no range check, so callers must stay within the column's size.
MonitorSourceView::ColumnButton& MonitorSourceView::entry(int32 column, int32 place)
{
    if (column < kPhonesColumn)
        return m_columnButtons[size_t(column * kCueColumnButtons + place)];
    const int32 first = kCueCount * kCueColumnButtons + (column - kPhonesColumn) * kDestinationButtons;
    return m_columnButtons[size_t(first + place)];
}

// Columns 0 to 3 are the studio channels by position, so a cue column can stand for another
// channel after one is removed. The result is looked up on each call and can be null; callers test
// it and do not keep it.
IMixerObject* MonitorSourceView::columnChannel(int32 column)
{
    if (column == kPhonesColumn)
        return findMixerChannel(controlRoom(), "HeadphoneChannel");
    if (column == kControlRoomColumn)
        return findMixerChannel(controlRoom(), "ControlRoomChannel");
    return findNthMixerChannel(controlRoom(), "StudioChannel", column);
}

IMixerObject* MonitorSourceView::returnChannel(int32 k)
{
    return findNthMixerChannel(controlRoom(), "ExternalReturnChannel", k);
}

// Null without a control room or when the room does not offer this interface; callers then fall
// back to the fixed number of sources.
OPtr<IMonitorSourceList> MonitorSourceView::sourceList()
{
    return adoptRef(controlRoom() ? queryInterfaceOf<IMonitorSourceList>(controlRoom()) : nullptr);
}

OPtr<USwitch> MonitorSourceView::makeSwitch(const URect& rect, const char8* bitmap, int32 style)
{
    OPtr<USwitch> control = adoptRef(new USwitch(rect, getPanelBitmap(*this, bitmap), style));
    // The view tree gets this second reference; the creation reference stays with the returned
    // pointer, which the page keeps for binding.
    control->addRef();
    addSubview(control.get());
    return control;
}

// The button is bound to an on/off value owned by the page, as the host holds only one number for
// all six. syncReturnValues and selectReturn translate between the two. The set-on kind keeps a
// second touch from switching the chosen return off.
void MonitorSourceView::createReturnButton(int32 k)
{
    char8 bitmap[32] = {};
    std::snprintf(bitmap, sizeof(bitmap), "button_ms_ext%d", int(k + 1));
    OPtr<UMonSwitch> button = adoptRef(
        new UMonSwitch(panelBox(11, 207 + kMsButtonStep * k, 85, 40), getPanelBitmap(*this, bitmap), kMsOnOnTouch));
    button->addRef();
    OPtr<IValue> value = makeOwnValue(0);
    bindValue(button.get(), value.get());
    addSubview(button.get());
    m_returnButtons.push_back(std::move(button));
    m_returnValues.push_back(std::move(value));
}

// The order of the push_back calls is the index used everywhere else, so buttons must not be added
// in another order.
void MonitorSourceView::createContent()
{
    for (int32 k = 0; k < kReturnCount; ++k)
        createReturnButton(k);
    m_multipleButton = makeSwitch(panelBox(136, 85, 32, 32), "button_ms_sum", kMsToggleOnTouch);
    for (int32 k = 0; k < kSourceCount; ++k) {
        // The first and the last of the eight have a picture of their own; the six between share
        // one.
        const char8* bitmap = k == 0 ? "button_ms_mixS" : k == kSourceCount - 1 ? "button_ms_mixE"
                                                                                : "button_ms_mixN";
        OPtr<UMonSwitch> button = adoptRef(new UMonSwitch(
            panelBox(110, 123 + kMsButtonStep * k, 85, 40), getPanelBitmap(*this, bitmap), kMsToggleOnTouch));
        button->addRef();
        addSubview(button.get());
        m_sourceButtons.push_back(std::move(button));
    }
    for (int32 cue = 0; cue < kCueCount; ++cue) {
        const int32 x = kMsCueX[cue];
        // Listed by place, not from top to bottom: cues is place 1 but lies lowest at 291, and mix
        // is place 2 but lies between at 249.
        const URect rects[] { panelBox(x, 207, 58, 40), panelBox(x, 291, 58, 40), panelBox(x, 249, 58, 40) };
        const char8* bitmaps[] { "button_ms_ext", "button_ms_cues", "button_ms_mix" };
        const int32 styles[] { kMsToggleOnTouch, kMsOnOnTouch, kMsToggleOnTouch };
        for (int32 place = 0; place < kCueColumnButtons; ++place)
            m_columnButtons.push_back({ makeSwitch(rects[place], bitmaps[place], styles[place]), cue, kMsCueValues[place] });
    }
    // Phones first, then control room: entry computes its index from this order.
    for (int32 column : { kPhonesColumn, kControlRoomColumn }) {
        const int32 x = column == kPhonesColumn ? kMsPhonesX : kMsControlRoomX;
        m_columnButtons.push_back(
            { makeSwitch(panelBox(x, 207, 58, 40), "button_ms_ext", kMsToggleOnTouch), column, kMsDestinationValues[0] });
        m_columnButtons.push_back(
            { makeSwitch(panelBox(x, 249, 58, 40), "button_ms_mix", kMsOnOnTouch), column, kMsDestinationValues[1] });
        for (int32 j = 0; j < kCueCount; ++j) {
            const std::string bitmap = "button_ms_studio" + std::to_string(j + 1);
            m_columnButtons.push_back({ makeSwitch(panelBox(x, 291 + kMsButtonStep * j, 58, 40), bitmap.c_str(),
                                            kMsToggleOnTouch),
                column, kMsDestinationValues[kMsFirstCuePlace + j] });
        }
    }

    // Kept in a counted pointer from here on, until update drops it when the value is destroyed.
    // While it is null, syncReturnValues does nothing and selectReturn only switches the page's
    // own buttons.
    if (IMixerObject* room = controlRoom())
        m_returnSelect = room->findValue("returnSelect");
    syncReturnValues();

    const OPtr<LabelPane> pane = adoptRef(new LabelPane(m_directory.get(), model(), displayManager(), 1));
    pane->addRef();
    setLabelPane(pane.get());
    addSubview(pane.get());
    pane->hide();
}

// Acts only when a disabled button becomes usable: its own value may be out of date then, so the
// host's current value is copied in. A button that is already enabled is left as it is.
void MonitorSourceView::enableFrom(USwitch* button, IValue* value)
{
    if (!value || button->isValueEnabled())
        return;
    button->setValueEnabled(true);
    button->getValueObject()->setValue(value->getValue());
}

void MonitorSourceView::disable(USwitch* button)
{
    if (button->isValueEnabled())
        button->setValueEnabled(false);
}

// Runs on activation, when the control room reports a change and when a watched object other than
// the return selection is destroyed. Each step looks its channels up again, so it relies on no
// earlier result except the stored addresses that it compares.
void MonitorSourceView::rebindAll()
{
    watchChannelNames();
    bindCueColumns();
    bindReturnButtons();
    bindSourceButtons();
    bindDestinationColumn(kControlRoomColumn);
    bindDestinationColumn(kPhonesColumn);
    bindMultipleButton();
}

void MonitorSourceView::watchChannelNames()
{
    std::vector<IValue*> current;
    // Runs up to and including the phones; the control room is left out because drawHeaders gives
    // it a fixed text.
    for (int32 column = 0; column <= kPhonesColumn; ++column) {
        IMixerObject* channel = columnChannel(column);
        if (IValue* name = channel ? channel->findValue("name") : nullptr)
            current.push_back(name);
    }
    // Compared by address only: the name of a removed channel may be gone.
    for (IValue* name : m_channelNames) {
        // A name that is still present is released properly and observed again below, which keeps
        // the calls paired. One that has gone is dropped from the records without a call on it.
        if (std::find(current.begin(), current.end(), name) != current.end())
            unobserve(name);
        else
            forgetObserved(name);
    }
    m_channelNames = current;
    for (IValue* name : m_channelNames)
        observe(name);
}

// Finds out whether the bound value still lives by asking the column's present channel for the
// same name. If the address matches, the button is unbound in the normal way. If studio channel 0
// was removed and the next one moved up, the address differs and the old value is only forgotten.
void MonitorSourceView::releaseColumnButton(ColumnButton& input)
{
    if (!input.bound)
        return;
    // Compared by address only: a value of a removed channel may be gone.
    IMixerObject* channel = columnChannel(input.column);
    if (channel && channel->findValue(input.name) == input.bound)
        bindValue(input.button.get(), nullptr);
    else
        forgetObserved(input.bound);
    input.bound = nullptr;
}

void MonitorSourceView::bindColumnValue(ColumnButton& input)
{
    IMixerObject* channel = columnChannel(input.column);
    IValue* value = channel ? channel->findValue(input.name) : nullptr;
    // The old value must go first, while its address is still stored in the entry.
    if (value != input.bound)
        releaseColumnButton(input);
    bindValue(input.button.get(), value);
    input.bound = value;
    enableFrom(input.button.get(), value);
}

void MonitorSourceView::disableColumnButton(ColumnButton& input)
{
    releaseColumnButton(input);
    disable(input.button.get());
}

void MonitorSourceView::unbindCueColumns()
{
    for (int32 cue = 0; cue < kCueCount; ++cue) {
        for (int32 place = 0; place < kCueColumnButtons; ++place)
            releaseColumnButton(entry(cue, place));
    }
}

void MonitorSourceView::bindCueColumns()
{
    // All cue buttons are released before any is bound, so no entry still holds an old address
    // when channels have moved between columns.
    unbindCueColumns();
    const bool externalReturn = returnChannel(0) != nullptr;
    for (int32 cue = 0; cue < kCueCount; ++cue) {
        const bool present = columnChannel(cue) != nullptr;
        for (int32 place = 0; place < kCueColumnButtons; ++place) {
            if (present)
                bindColumnValue(entry(cue, place));
            else
                disableColumnButton(entry(cue, place));
        }
        // Must follow the binding loop, which may just have enabled this button: without a first
        // external return there is nothing to choose, and it is switched off again.
        if (present)
            entry(cue, kMsExtPlace).button->setValueEnabled(externalReturn);
    }
}

// Works in two passes. The first compares the watched addresses with the children now under
// "Channels" and forgets those no longer listed; only then may the second call unobserve on what
// is left. A position without a channel ends unbound and disabled.
void MonitorSourceView::bindReturnButtons()
{
    std::vector<IMixerObject*> children;
    if (IMixerObject* channels = controlRoom() ? JLU::findChildByName(controlRoom(), "Channels") : nullptr) {
        for (int32 index = 0; index < channels->countChildren(); ++index)
            children.push_back(channels->getChild(index));
    }
    // Compared by address only: a removed channel may be gone.
    for (FUnknown*& watched : m_returnChannels) {
        const bool listed = std::any_of(children.begin(), children.end(),
            [watched](IMixerObject* child) { return static_cast<FUnknown*>(child) == watched; });
        if (watched && !listed) {
            forgetObserved(watched);
            watched = nullptr;
        }
    }
    // Must come before the loop, since enableFrom copies these values into the buttons it enables.
    syncReturnValues();
    for (int32 k = 0; k < kReturnCount; ++k) {
        UMonSwitch* button = m_returnButtons[size_t(k)].get();
        FUnknown* channel = returnChannel(k);
        if (m_returnChannels[size_t(k)] && m_returnChannels[size_t(k)] != channel)
            unobserve(m_returnChannels[size_t(k)]);
        m_returnChannels[size_t(k)] = channel;
        if (!channel) {
            bindValue(button, nullptr);
            disable(button);
            continue;
        }
        bindValue(button, m_returnValues[size_t(k)].get());
        enableFrom(button, m_returnValues[size_t(k)].get());
        // Watched for the label only: a change makes update repaint this button with the channel's
        // title.
        observe(channel);
    }
}

// Turns the host's one number into six on/off values: 2 lights the third button and clears the
// others, and a number outside 0 to 5 clears all of them. Only differences are written, so a
// repeated run sends no notifications and the exchange with selectReturn comes to rest.
void MonitorSourceView::syncReturnValues()
{
    if (!m_returnSelect)
        return;
    const int32 selected = m_returnSelect->getValue();
    for (int32 k = 0; k < int32(m_returnValues.size()); ++k) {
        IValue* value = m_returnValues[size_t(k)].get();
        const int32 lit = k == selected ? 1 : 0;
        if (value->getValue() != lit)
            value->setValueNotify(lit, true);
    }
}

void MonitorSourceView::bindSourceButtons()
{
    OPtr<IMonitorSourceList> list = sourceList();
    // Without a list all eight positions are tried and the host's values alone decide. With a list
    // of three, buttons 0 to 2 can be bound and 3 to 7 are disabled; entries beyond the eighth
    // have no button.
    const int32 count = list ? list->countSources() : kSourceCount;
    std::vector<FUnknown*> current;
    for (int32 k = 0; list && k < count; ++k)
        current.push_back(list->getSource(k));
    // Compared by address only: a source the host removed may be gone.
    for (FUnknown*& watched : m_sources) {
        if (watched && std::find(current.begin(), current.end(), watched) == current.end()) {
            forgetObserved(watched);
            watched = nullptr;
        }
    }
    // Also guards the controlRoom()->findValue call below, which has no null test of its own.
    const bool roomPresent = columnChannel(kControlRoomColumn) != nullptr;
    for (int32 k = 0; k < kSourceCount; ++k) {
        UMonSwitch* button = m_sourceButtons[size_t(k)].get();
        IValue* value = nullptr;
        if (roomPresent && k < count) {
            char8 name[32] = {};
            // The host counts from 1: button 0 uses "monitorSourceSelect1".
            std::snprintf(name, sizeof(name), "monitorSourceSelect%d", int(k + 1));
            value = controlRoom()->findValue(name);
        }
        FUnknown* source = value && list ? list->getSource(k) : nullptr;
        if (m_sources[size_t(k)] && m_sources[size_t(k)] != source)
            unobserve(m_sources[size_t(k)]);
        m_sources[size_t(k)] = source;
        bindValue(button, value);
        if (!value) {
            disable(button);
            continue;
        }
        enableFrom(button, value);
        observe(source);
    }
}

// Every button needs the column's own channel. Ext also needs a first external return, and a cue
// place needs that cue's channel: place 4 asks for column 2. The mix at place 1 needs nothing
// more.
void MonitorSourceView::bindDestinationColumn(int32 column)
{
    for (int32 place = 0; place < kDestinationButtons; ++place)
        releaseColumnButton(entry(column, place));
    const bool present = columnChannel(column) != nullptr;
    for (int32 place = 0; place < kDestinationButtons; ++place) {
        bool available = present;
        if (place == kMsExtPlace)
            available = available && returnChannel(0);
        else if (place >= kMsFirstCuePlace)
            available = available && columnChannel(place - kMsFirstCuePlace);
        if (available)
            bindColumnValue(entry(column, place));
        else
            disableColumnButton(entry(column, place));
    }
}

void MonitorSourceView::bindMultipleButton()
{
    IValue* value = controlRoom() ? controlRoom()->findValue("multipleMonitorSource") : nullptr;
    if (!value || !columnChannel(kControlRoomColumn)) {
        bindValue(m_multipleButton.get(), nullptr);
        disable(m_multipleButton.get());
        return;
    }
    bindValue(m_multipleButton.get(), value);
    OPtr<IMonitorSourceList> list = sourceList();
    // A choice of several sources makes sense only with more than one, so the button is hidden for
    // a list of one or none. Without a list the fixed count of 8 applies and it is shown.
    if ((list ? list->countSources() : kSourceCount) > 1) {
        enableFrom(m_multipleButton.get(), value);
        m_multipleButton->show();
    } else {
        disable(m_multipleButton.get());
        m_multipleButton->hide();
    }
}

void MonitorSourceView::notify(CmObject* sender, int32 message)
{
    TouchPanelView::notify(sender, message);
    if (message == IDependent::kChanged)
        selectReturn(sender);
}

// Finds the return button whose own value changed; other senders match none and are ignored. With
// 1 lit and 3 touched, the host's selection becomes 3 and then button 1 is cleared.
void MonitorSourceView::selectReturn(CmObject* sender)
{
    for (int32 k = 0; k < int32(m_returnButtons.size()); ++k) {
        UValue* value = m_returnButtons[size_t(k)]->getValueObject();
        if (sender != value)
            continue;
        // Clearing the other buttons below notifies too and can come back here; without this test
        // a button going out would select itself again.
        if (value->getValue() == 0)
            return;
        if (m_returnSelect) {
            // The write is bracketed as one edit, which ends with this block, before the other
            // buttons are cleared.
            UValueEditGuard bracket(*m_returnSelect);
            m_returnSelect->setValueNotify(k, true);
        }
        for (int32 other = 0; other < int32(m_returnButtons.size()); ++other) {
            UValue* otherValue = m_returnButtons[size_t(other)]->getValueObject();
            if (other != k && otherValue->getValue() != 0)
                otherValue->setValueNotify(0, true);
        }
        return;
    }
}

// The buttons are bound before the base class activates the page; deactivate goes the other way
// round.
void MonitorSourceView::activate()
{
    if (isActive())
        return;
    observe(controlRoom());
    observe(m_returnSelect.get());
    for (int32 k = 0; k < kReturnCount; ++k) {
        if (IMixerObject* channel = returnChannel(k)) {
            observe(channel);
            m_returnChannels[size_t(k)] = channel;
        }
    }
    rebindAll();
    TouchPanelView::activate();
}

void MonitorSourceView::deactivate()
{
    if (!isActive())
        return;
    TouchPanelView::deactivate();
    // These objects may have gone, so they are forgotten without a call. The slots are set to null
    // so that the next activation does not compare with old addresses.
    for (std::vector<FUnknown*>* watched : { &m_returnChannels, &m_sources }) {
        for (FUnknown*& object : *watched) {
            if (object)
                forgetObserved(object);
            object = nullptr;
        }
    }
    unobserve(controlRoom());
    unobserve(m_returnSelect.get());
    unbindCueColumns();
    for (OPtr<UMonSwitch>& button : m_sourceButtons)
        bindValue(button.get(), nullptr);
    for (int32 column : { kControlRoomColumn, kPhonesColumn }) {
        for (int32 place = 0; place < kDestinationButtons; ++place)
            releaseColumnButton(entry(column, place));
    }
}

// Leaves the bindings alone, so the buttons go on following the host while the page is dark.
void MonitorSourceView::setAvailable(bool live)
{
    if (live == m_panelLive)
        return;
    m_panelLive = live;
    invalidateArea(URect());
}

// Sorts a host message by the object that sent it. Destruction leads to a full rebind, since a
// channel can matter to several columns; a change leads to the smallest refresh that covers it.
void MonitorSourceView::update(FUnknown* changed, int32 message)
{
    TouchPanelView::update(changed, message);
    if (!changed)
        return;
    // Both messages are handled alike, so bindings are already given up at the announcement.
    if (message == IDependent::kAboutToBeDestroyed)
        message = IDependent::kDestroyed;
    // The changed object is alive: its faces can be asked for.
    OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    OPtr<IMixerObject> object = adoptRef(queryInterfaceOf<IMixerObject>(changed));
    // An object with several interfaces can have several FUnknown addresses. The return channels
    // were stored by way of IMixerObject, so the same way is taken here or the searches below
    // could miss.
    FUnknown* asObject = object ? static_cast<FUnknown*>(object.get()) : changed;
    const bool isSelection = m_returnSelect && value.get() == m_returnSelect.get();
    if (message == IDependent::kDestroyed) {
        if (isSelection) {
            // The counted pointer is cleared here because rebindAll does not look the selection up
            // again.
            forgetObserved(m_returnSelect.get());
            m_returnSelect = nullptr;
            return;
        }
        rebindAll();
        return;
    }
    if (message != IDependent::kChanged)
        return;
    if (value && std::find(m_channelNames.begin(), m_channelNames.end(), value.get()) != m_channelNames.end()) {
        invalidateArea(URect());
    } else if (object && object.get() == controlRoom()) {
        rebindAll();
        invalidateArea(URect());
    } else if (isSelection) {
        syncReturnValues();
    } else if (auto k = std::find(m_returnChannels.begin(), m_returnChannels.end(), asObject);
               k != m_returnChannels.end()) {
        // The slot's position is also the button's index. Empty slots cannot match, as the changed
        // object is never null here.
        invalidateArea(m_returnButtons[size_t(k - m_returnChannels.begin())]->getFrame());
    } else if (auto s = std::find(m_sources.begin(), m_sources.end(), asObject); s != m_sources.end()) {
        invalidateArea(m_sourceButtons[size_t(s - m_sources.begin())]->getFrame());
    }
}

bool MonitorSourceView::onMouseDown(UPoint& p)
{
    if (m_panelLive)
        UView::onMouseDown(p);
    // True in both cases, so the touch counts as handled and goes no further even when no button
    // took it.
    return true;
}

void MonitorSourceView::drawHeaders()
{
    UDrawPort port(this);
    UFont font(kSansFont, 12, UFont::kBold, 0, 1.0f);
    font.setColor(UColor(kMsHeaderColour));
    port.setFont(font);
    for (int32 column = 0; column <= kControlRoomColumn; ++column) {
        // Columns are 99 apart: column 0 starts at 205 and the control room at 700.
        const URect rect = panelBox(205 + 99 * column, 185, 93, 15);
        if (column == kControlRoomColumn) {
            drawPanelText(port, u"Control Room", rect, kMsCentred);
            continue;
        }
        char8 fallback[16] = {};
        if (column == kPhonesColumn)
            std::snprintf(fallback, sizeof(fallback), "Phones");
        else
            std::snprintf(fallback, sizeof(fallback), "CUE %d", int(column + 1));
        IMixerObject* channel = columnChannel(column);
        IValue* name = channel ? channel->findValue("name") : nullptr;
        // The name is read at every drawing, so a renamed channel needs only a repaint. The
        // fallback shows when the channel or its name value is missing.
        const std::u16string text = name ? valueText(name) : msWide(fallback);
        drawPanelTextClipped(port, text.c_str(), rect, kMsCentred);
    }
}

void MonitorSourceView::drawButtonLabel(USwitch* button, const char16* text)
{
    UDrawPort port(this);
    UFont font(kSansFont, 12, UFont::kBold | UFont::kAntialiased, 0, 1.0f);
    font.setColor(UColor(kMsLabelColour));
    port.setFont(font);
    URect rect = button->getFrame();
    rect.left += kMsLabelInset;
    rect.right -= kMsLabelInset;
    // Any picture but the first moves the label down by one, so that it follows the button's
    // changed look.
    if (button->getFrameIndex() != 0) {
        ++rect.top;
        ++rect.bottom;
    }
    drawPanelTextWrapped(port, text, rect, kMsLeftAligned);
}

bool MonitorSourceView::draw(const URect& update)
{
    if (!m_panelLive) {
        UDrawPort port(this);
        port.setBrushColor(kMsBlackStandard);
        port.fillRect(update);
        return true;
    }
    // The base class draws first; headers and labels must come after it or the buttons would cover
    // them.
    TouchPanelView::draw(update);
    drawHeaders();
    for (int32 k = 0; k < kReturnCount; ++k) {
        IMixerObject* channel = returnChannel(k);
        // Draws a title only if the channel found now is the one the button was bound for, so a
        // label does not run ahead of the rebinding.
        if (channel && static_cast<FUnknown*>(channel) == m_returnChannels[size_t(k)])
            drawButtonLabel(m_returnButtons[size_t(k)].get(), channel->getTitle());
    }
    OPtr<IMonitorSourceList> list = sourceList();
    for (int32 k = 0; list && k < kSourceCount; ++k) {
        char16 name[IValue::kTextSize] = {};
        // A slot is filled only for a button with a host value, so unbound buttons get no name;
        // nor does one whose name the list fails to give.
        if (m_sources[size_t(k)] && list->getDisplayName(k, name, IValue::kTextSize) == kResultOk)
            drawButtonLabel(m_sourceButtons[size_t(k)].get(), name);
    }
    return true;
}
