/*
 * Runs the channel page of the touch panel: it builds the tab pages and their buttons, and lets
 * alternate tabs take the place of main ones. The chosen tab is mirrored in a shared channel
 * function value, which can also switch the tab. A popup lists the model's channels; a choice
 * writes the host's selected values, and notifications and idle calls bring the mark in line with
 * the host. Registrations last from activate to deactivate. If the project or the mixer changes
 * while the list is open, a dirty flag puts off the rebuild until it has closed.
 */
#include "extension/panel/pages/channel/ChannelView.h"

#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/MixerChildLookup.h"
#include "extension/panel/pages/channel/ChannelCommonView.h"
#include "extension/panel/pages/channel/ChannelCuesView.h"
#include "extension/panel/pages/channel/ChannelDynamicsView.h"
#include "extension/panel/pages/channel/ChannelMainView.h"
#include "extension/panel/pages/channel/ChannelEQView.h"
#include "extension/panel/pages/channel/ChannelInsertView.h"
#include "extension/panel/pages/channel/ChannelInstrumentView.h"
#include "extension/panel/pages/channel/ChannelPlugInView.h"
#include "extension/panel/pages/channel/ChannelQuickControlView.h"
#include "extension/panel/pages/channel/ChannelSamplerView.h"
#include "extension/panel/pages/channel/ChannelPanView.h"
#include "extension/panel/pages/channel/ChannelSendsPanView.h"
#include "extension/panel/pages/channel/ChannelSendsView.h"
#include "extension/panel/popups/ListBoxPopupChannel.h"
#include "extension/panel/shared/OutputLevelSlider.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/PanelText.h"

#include "platform/system/Assert.h"
#include "ui/controls/checkboxes/UBitmapCheckBox.h"
#include "ui/graphics/UBitmap.h"
#include "ui/controls/radio/URadioGroup.h"

#include "base/core/object/IDependent.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMeterScale.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IMixerSelectionMode.h"
#include "base/modules/trackmixer/ITrackNode.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <algorithm>
#include <cstdio>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;
using Quillmark::TrackMixer::IMixerSelectionMode;

namespace {

constexpr const char8* kChannelMixerName = "Mixer";
constexpr const char8* kChannelSelectedName = "selected";

struct TabButton {
    const char8* bitmap;
    Rect rect;
};

// Indexed by tab id, so a new row has to stand at its id's place. An alternate tab has the same
// rectangle as the tab it replaces, and only one of the two may be visible.
constexpr std::array<TabButton, ChannelView::kTabCount> kTabButtons { {
    { "ch_main_tab", { 175, 0, 247, 42 } },
    { "ch_eq_tab", { 248, 0, 320, 42 } },
    { "ch_dyn_tab", { 321, 0, 393, 42 } },
    { "ch_sends_tab", { 394, 0, 466, 42 } },
    { "ch_cues_tab", { 467, 0, 539, 42 } },
    { "ch_pan_tab", { 540, 0, 612, 42 } },
    { "ch_insert_tab", { 613, 0, 685, 42 } },
    { "ch_quickcontrol_tab", { 686, 0, 758, 42 } },
    { "ch_inst_tab", { 175, 0, 247, 42 } },
    { "ch_sampler_tab", { 175, 0, 247, 42 } },
    { "ch_send_pan_tab", { 394, 0, 466, 42 } },
    { "ch_sendsplugin_tab", { 394, 0, 466, 42 } },
    { "ch_insertplugin_tab", { 613, 0, 685, 42 } },
} };

// The tab pages built, by tab id; a page made for the tab id sameAs (made before) also
// stands under id.
struct TabPage {
    int32 id;
    // Null for a row that shares a page, where it is never called.
    ChannelCommonView* (*make)(ViewManager*, FUnknown*, KIV_Model*, JMU::MultiFunctionDisplayManager*, ChannelView*);
    int32 sameAs = -1;
};

// Gives every page's constructor the same function signature, so that the table can hold them all
// as plain pointers.
template<class Page>
ChannelCommonView* makeTab(ViewManager* manager, FUnknown* hostContext, KIV_Model* model,
    JMU::MultiFunctionDisplayManager* displayManager, ChannelView* owner)
{
    return new Page(manager, hostContext, model, displayManager, owner);
}

constexpr TabPage kTabPages[] = {
    { ChannelView::kMainTab, &makeTab<ChannelMainView> },
    { ChannelView::kCuesTab, &makeTab<ChannelCuesView> },
    { ChannelView::kEqTab, &makeTab<ChannelEQView> },
    { ChannelView::kPanTab, &makeTab<ChannelPanView> },
    { ChannelView::kInsertTab, &makeTab<ChannelInsertView> },
    // The sends tab and its panner tab.
    { ChannelView::kSendsTab, &makeTab<ChannelSendsView> },
    { ChannelView::kSendsPanTab, &makeTab<ChannelSendsPanView> },
    { ChannelView::kDynamicsTab, &makeTab<ChannelDynamicsView> },
    { ChannelView::kQuickControlTab, &makeTab<ChannelQuickControlView> },
    // The plug-in pages.
    { ChannelView::kInstrumentTab, &makeTab<ChannelInstrumentView> },
    { ChannelView::kSamplerTab, &makeTab<ChannelSamplerView> },
    { ChannelView::kSendPluginTab, &makeTab<ChannelPlugInView> },
    { ChannelView::kInsertPluginTab, nullptr, ChannelView::kSendPluginTab },
};

// The first alternate tab, whose buttons start hidden.
constexpr int32 kFirstAlternateTab = ChannelView::kInstrumentTab;

// A missing channel, or one without the value, counts as not selected.
bool isSelected(IMixerObject* channel)
{
    IValue* selected = channel ? channel->findValue(kChannelSelectedName) : nullptr;
    return selected && selected->getValue() != 0;
}

// The channel's title, after its number for every kind but input and output channels.
String rowText(KIV_Channel& channel)
{
    String text;
    // Input and output channels show only their title; for the others the index counts from 0, so
    // index 4 is shown as 5 before the title.
    const bool bus = channel.kind() == KIV_Model::kInputChannel || channel.kind() == KIV_Model::kOutputChannel;
    if (!bus) {
        char8 number[16] = {};
        std::snprintf(number, sizeof number, "%d ", int(channel.index() + 1));
        text = utf8String(number);
    }
    // Needs a channel that has a host object; rebuildChannelList passes no other.
    text.append(channel.hostObject()->getTitle());
    return text;
}

} // namespace

ChannelView::ChannelView(
    ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager)
    : TouchPanelTabView(viewManager, hostContext, model, displayManager, nullptr, kTabCount)
{
    setHostContext(hostContext);
    // Either service may be absent, so activate tests each before registering.
    if (hostContext) {
        m_projectService = queryHostService<IHostProjectRegistry>(hostContext);
        m_idleService = queryHostService<IHostIdleService>(hostContext);
    }
    if (displayManager)
        m_channelFunctionValue = displayManager->channelFunction();
}

// Undoes whatever still stands, for a page destroyed without deactivate, so that no service or
// observed object goes on calling it.
ChannelView::~ChannelView()
{
    // The flag is set only after registering with an existing service, so it also vouches for the
    // pointer.
    if (m_idleRegistered)
        m_idleService->removeIdleHandler(this);
    if (m_projectListening)
        m_projectService->removeProjectNotification(this);
    if (m_watchedProject)
        unobserve(m_watchedProject);
    if (m_mixerObject)
        unobserve(m_mixerObject.get());
    if (m_mixerSelectedValue)
        unobserve(m_mixerSelectedValue.get());
    if (m_channelFunctionValue)
        unobserve(m_channelFunctionValue.get());
}

tresult ChannelView::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IIdleHandler>(iid, this, obj))
        return kResultOk;
    return TouchPanelTabView::queryInterface(iid, obj);
}

// Files the page under its tab id and adds it to the list of pages that receive the level knob
// setting.
void ChannelView::addChannelTab(int32 id, ChannelCommonView* page)
{
    QM_ASSERT(page && id >= 0 && id < kTabCount, "a channel tab has an id of the tab set");
    addTabAt(id, page);
    // The page shared by the two plug-in tabs is entered again for its second id, so a loop over
    // the list has to cope with meeting it twice.
    if (std::find(m_pageList.begin(), m_pageList.end(), page) == m_pageList.end() || id == kInsertPluginTab)
        m_pageList.push_back(page);
    // What the page sets on every leaf page reaches the dynamics tab's sub-pages directly.
    if (auto* dynamics = dynamic_cast<ChannelDynamicsView*>(page)) {
        for (ChannelCommonView* leaf : dynamics->subPages())
            m_pageList.push_back(leaf);
    }
}

// Builds pages first, then buttons, slider and popup, and only then starts observing the mixer and
// the function value, since their notifications make use of the popup and the tabs. The base class
// comes last.
void ChannelView::createContent()
{
    for (const TabPage& entry : kTabPages) {
        // A tab that already has a page keeps it, and no second one is made.
        if (tabAt(entry.id))
            continue;
        // The row with the shared page must come earlier in the table, or there is nothing to
        // share yet.
        if (entry.sameAs >= 0) {
            auto* shared = static_cast<ChannelCommonView*>(tabAt(entry.sameAs));
            QM_ASSERT(shared, "a shared tab page is made before its second id");
            addChannelTab(entry.id, shared);
        } else {
            addChannelTab(entry.id, entry.make(viewManager(), hostContext(), model(), displayManager(), this));
        }
    }
    buildTabButtons();
    // The slider's meter needs the host's meter scale; without it the page has no slider.
    if (queryHostService<TrackMixer::IMeterScale>(hostContext())) {
        m_levelSlider = new OutputLevelSlider(hostContext(), this, viewManager()->clock());
        addSubview(m_levelSlider);
    }
    // Only created here; it joins the view manager in activate and leaves it in deactivate.
    m_channelPopup = adoptRef(new ListBoxPopupChannel(this));
    m_mixerObject = JLU::findHostMixerObject(hostContext(), kChannelMixerName);
    if (m_mixerObject) {
        observe(m_mixerObject.get());
        m_mixerSelectedValue = ChannelCommonView::selectedValueOf(m_mixerObject.get());
        if (m_mixerSelectedValue)
            observe(m_mixerSelectedValue.get());
    }
    if (m_channelFunctionValue)
        observe(m_channelFunctionValue.get());
    TouchPanelTabView::createContent();
}

void ChannelView::buildTabButtons()
{
    // The page's view tree holds the buttons and the group.
    auto* group = new URadioGroup(URect(kTabRow), nullptr, tabValue(), 0, -1);
    // Buttons join the group in id order, hidden ones included, so that a button's position in the
    // group equals its tab id.
    for (int32 id = 0; id < kTabCount; ++id) {
        const TabButton& entry = kTabButtons[size_t(id)];
        auto* button = new UBitmapCheckBox(URect(entry.rect), nullptr, nullptr, getPanelBitmap(*this, entry.bitmap));
        button->setWantsFocus(false);
        // An alternate's button covers the same place as a main one, so it stays hidden until
        // raiseAlternate swaps them.
        if (id >= kFirstAlternateTab)
            button->hide();
        addSubview(button);
        group->addControl(button);
        m_tabButtons[size_t(id)] = button;
    }
    addSubview(group);
}

// An inactive page writes nothing. The test for an equal value also ends the circle in which a
// write notifies update, update calls selectTab and selectTab comes back here.
void ChannelView::writeChannelFunction(int32 value)
{
    if (!m_channelFunctionValue || !isActive() || m_channelFunctionValue->getValue() == value)
        return;
    m_channelFunctionValue->setValueNotify(value, true);
}

// The plug-in flag stands for two tabs, and the tab context tells which one is meant.
// replacedButton reads the same field, so the two always answer with a matching pair.
UBitmapCheckBox* ChannelView::alternateButton(AlternateTab tab) const
{
    switch (tab) {
    case kInstrumentFlag:
        return m_tabButtons[kInstrumentTab];
    case kSamplerFlag:
        return m_tabButtons[kSamplerTab];
    case kSendsPanFlag:
        return m_tabButtons[kSendsPanTab];
    default:
        return m_tabButtons[size_t(m_tabContext.pluginTab == kSendPluginTab ? kSendPluginTab : kInsertPluginTab)];
    }
}

// Instrument and sampler both replace the main tab's button, which is why selectTab drops one
// before it raises the other.
UBitmapCheckBox* ChannelView::replacedButton(AlternateTab tab) const
{
    switch (tab) {
    case kInstrumentFlag:
    case kSamplerFlag:
        return m_tabButtons[kMainTab];
    case kSendsPanFlag:
        return m_tabButtons[kSendsTab];
    default:
        return m_tabButtons[size_t(m_tabContext.pluginTab == kSendPluginTab ? kSendsTab : kInsertTab)];
    }
}

// Shows the main button again, but only if this alternate had hidden it. Without the flag,
// dropping an alternate that is not up would bring back a button another one has replaced.
void ChannelView::dropAlternate(AlternateTab tab)
{
    if (!m_alternateShown[tab])
        return;
    m_alternateShown[tab] = false;
    replacedButton(tab)->show();
    alternateButton(tab)->hide();
}

void ChannelView::raiseAlternate(AlternateTab tab)
{
    if (m_alternateShown[tab])
        return;
    m_alternateShown[tab] = true;
    alternateButton(tab)->show();
    replacedButton(tab)->hide();
}

bool ChannelView::selectTab(int32 id)
{
    // A tab without a page is refused before anything changes.
    if (!tabAt(id))
        return false;
    closeChooser(true);
    // kFlagCount means that the tab raises no alternate.
    AlternateTab raised = kFlagCount;
    int32 function = kNoFunction;
    switch (id) {
    case kEqTab:
        function = kEqFunction;
        break;
    case kDynamicsTab:
        function = kDynamicsFunction;
        break;
    case kInstrumentTab:
        raised = kInstrumentFlag;
        break;
    case kSamplerTab:
        raised = kSamplerFlag;
        break;
    case kSendsPanTab:
        raised = kSendsPanFlag;
        break;
    case kSendPluginTab:
    case kInsertPluginTab:
        function = kPluginFunction;
        raised = kPluginFlag;
        break;
    default:
        break;
    }
    // The notification of this write can re-enter selectTab through update. The nested call finds
    // the value already equal and writes no more.
    writeChannelFunction(function);
    // Dropping comes before raising. Going from instrument to sampler, the drop shows the main
    // button and the raise hides it again; in the other order it would stay visible over the
    // sampler's button.
    for (int32 flag = 0; flag < kFlagCount; ++flag) {
        if (flag != raised)
            dropAlternate(AlternateTab(flag));
    }
    if (raised != kFlagCount)
        raiseAlternate(raised);
    return TouchPanelTabView::selectTab(id);
}

// An alternate tab continues after the tab it replaces: instrument and sampler go on to the
// equalizer, both alternates of the sends tab to the cues, and the insert plug-in to the quick
// controls.
bool ChannelView::selectNextTab()
{
    const int32 current = currentIndex();
    switch (current) {
    case kQuickControlTab:
        return selectTab(kMainTab);
    case kInstrumentTab:
    case kSamplerTab:
        return selectTab(kEqTab);
    case kSendsPanTab:
    case kSendPluginTab:
        return selectTab(kCuesTab);
    case kInsertPluginTab:
        return selectTab(kQuickControlTab);
    default:
        break;
    }
    // The next main tab that has a page, after the quick controls the main tab again.
    for (int32 next = current + 1; next <= kQuickControlTab; ++next) {
        if (tabAt(next))
            return selectTab(next);
    }
    // Reached when no later main tab has a page, so stepping goes round.
    return selectTab(kMainTab);
}

void ChannelView::closeChooser(bool slide)
{
    // The popup does not exist before createContent, so the pointer is tested too.
    if (m_channelPopup && m_channelPopup->isOpen())
        m_channelPopup->buttonReleased(slide);
}

void ChannelView::closePopups()
{
    TouchPanelTabView::closePopups();
    closeChooser(true);
}

// Prefers the channel the selection names. With only a track selected it takes the first listed
// channel that the host marks as selected, so the answer depends on the list last built.
IMixerObject* ChannelView::shownChannel()
{
    if (IMixerObject* channel = selectedChannel())
        return channel;
    if (!selectedTrack())
        return nullptr;
    for (const IPtr<IMixerObject>& channel : m_channelObjects) {
        if (isSelected(channel.get()))
            return channel.get();
    }
    return nullptr;
}

// Builds texts and objects side by side from the model, works out the marked channel and hands
// both to the popup.
void ChannelView::rebuildChannelList()
{
    TArray<IPtr<KIV_Channel>> channels(0, 10);
    if (model())
        model()->collectChannels(KIV_Model::kAllChannels, channels);
    std::vector<String> texts;
    std::vector<IPtr<IMixerObject>> objects;
    for (const IPtr<KIV_Channel>& channel : channels) {
        // Skipped in both lists at once, so that row k of the popup is always object k, on which
        // chooseChannel relies.
        if (!channel->hostObject())
            continue;
        texts.push_back(rowText(*channel));
        objects.emplace_back(channel->hostObject());
    }
    // The same rule as in shownChannel, but applied to the new objects, since the member still
    // holds the old list.
    IMixerObject* marked = selectedChannel();
    if (!marked && selectedTrack()) {
        auto found = std::find_if(
            objects.begin(), objects.end(), [](const IPtr<IMixerObject>& object) { return isSelected(object.get()); });
        marked = found == objects.end() ? nullptr : found->get();
    }
    // An open popup whose channels and mark are unchanged is left alone, so that it does not close
    // for nothing.
    if (m_channelPopup->isOpen() && objects == m_channelObjects && marked == m_markedChannel.get())
        return;
    closeChooser(true);
    m_channelObjects = std::move(objects);
    m_markedChannel = marked;
    m_channelPopup->setItems(std::move(texts));
    auto row = std::find(m_channelObjects.begin(), m_channelObjects.end(), m_markedChannel);
    if (m_markedChannel && row != m_channelObjects.end())
        m_channelPopup->select(int32(row - m_channelObjects.begin()));
}

// Moves the mark without rebuilding the rows. A shown channel that is not listed, or none at all,
// clears the choice.
void ChannelView::markShownChannel()
{
    closeChooser(true);
    m_markedChannel = shownChannel();
    auto row = std::find(m_channelObjects.begin(), m_channelObjects.end(), m_markedChannel);
    if (m_markedChannel && row != m_channelObjects.end())
        m_channelPopup->select(int32(row - m_channelObjects.begin()));
    else
        m_channelPopup->clearChoice();
}

void ChannelView::popupEvent(UView* popup)
{
    if (popup != m_channelPopup.get())
        return;
    // The row is read and used before the popup closes.
    chooseChannel(m_channelPopup->chosen());
    closeChooser(true);
}

// Makes the chosen row the only selected channel by writing the host's selected values. An invalid
// row, a missing mixer or a mixer without a selection mode leaves everything as it was.
void ChannelView::chooseChannel(int32 row)
{
    if (row < 0 || row >= int32(m_channelObjects.size()) || !m_mixerObject)
        return;
    // Only compared by address below, so it does not matter if notifications of the writes rebuild
    // the list in the meantime.
    IMixerObject* target = m_channelObjects[size_t(row)].get();
    OPtr<IMixerSelectionMode> selection = adoptRef(queryInterfaceOf<IMixerSelectionMode>(m_mixerObject.get()));
    if (!selection)
        return;
    const int32 mode = selection->getSelectionMode();
    TArray<IPtr<KIV_Channel>> channels(0, 10);
    if (model())
        model()->collectChannels(KIV_Model::kAllChannels, channels);
    bool changed = false;
    for (const IPtr<KIV_Channel>& channel : channels) {
        IMixerObject* host = channel->hostObject();
        IValue* selected = host ? host->findValue(kChannelSelectedName) : nullptr;
        const bool wanted = host == target;
        // Writes only where the state differs. With channel 2 selected and channel 4 chosen, 2
        // gets 0, 4 gets 1 and all others are left untouched.
        if (!selected || (selected->getValue() != 0) == wanted)
            continue;
        // Set before each write rather than once, so that every write meets the same mode even if
        // a notification has changed it.
        selection->setSelectionMode(kSelectingMode);
        selected->setValueNotify(wanted ? 1 : 0, true);
        changed = true;
    }
    // The mode found at the start returns only if a write has changed it.
    if (changed)
        selection->setSelectionMode(mode);
}

// Passes every message to both base classes, then compares the sender with the objects the page
// observes. Changes refresh the list, the mark or the tab; destruction drops the pointer
// concerned.
void ChannelView::update(FUnknown* changed, int32 message)
{
    TouchPanelTabView::update(changed, message);
    ZSelectedNotification::update(changed, message);
    if (!changed)
        return;
    // The sender arrives as a plain FUnknown, so it is asked for the interfaces in which the
    // members are held before pointers are compared.
    OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    OPtr<IMixerObject> object = adoptRef(queryInterfaceOf<IMixerObject>(changed));
    if (message == IDependent::kChanged) {
        const bool project = m_watchedProject && changed == m_watchedProject;
        if (project || (object && object.get() == m_mixerObject.get())) {
            // Rebuilding would close the list under the user's hand, so an open list is only
            // marked dirty and onIdle catches up once it is closed.
            if (m_channelPopup->isOpen())
                m_channelListDirty = true;
            else
                rebuildChannelList();
        } else if (value && value.get() == m_mixerSelectedValue.get()) {
            markShownChannel();
        } else if (value && value.get() == m_channelFunctionValue.get()) {
            // A value that names no function leaves the present tab as it is.
            switch (value->getValue()) {
            case kPluginFunction:
                selectTab(m_tabContext.pluginTab);
                break;
            case kDynamicsFunction:
                selectTab(kDynamicsTab);
                break;
            case kEqFunction:
                selectTab(kEqTab);
                break;
            default:
                break;
            }
        }
        return;
    }
    if (message != IDependent::kDestroyed && message != IDependent::kAboutToBeDestroyed)
        return;
    if (object && object.get() == m_mixerObject.get()) {
        // Before destruction the object can still be unobserved; once it is destroyed, only the
        // pointer is dropped.
        if (message == IDependent::kAboutToBeDestroyed)
            unobserve(changed);
        m_mixerObject = nullptr;
        closeChooser(true);
    } else if (value && value.get() == m_mixerSelectedValue.get()) {
        if (message == IDependent::kAboutToBeDestroyed)
            unobserve(changed);
        m_mixerSelectedValue = nullptr;
        closeChooser(true);
    }
}

// The early return keeps one project from being observed twice. Otherwise the old project is let
// go before the new one is observed.
void ChannelView::watchProject(FUnknown* project)
{
    if (project == m_watchedProject)
        return;
    forgetProject();
    m_watchedProject = project;
    if (project)
        observe(project);
}

void ChannelView::forgetProject()
{
    if (m_watchedProject)
        unobserve(m_watchedProject);
    m_watchedProject = nullptr;
}

// Publishes the tab's function, puts the popup into the view manager, brings selection and list up
// to date and registers for project and idle calls.
void ChannelView::activate()
{
    // Only an empty function value is filled from the current tab; one that already names a
    // function is not overwritten.
    if (m_channelFunctionValue && m_channelFunctionValue->getValue() == kNoFunction) {
        int32 function = kNoFunction;
        if (currentIndex() == kEqTab)
            function = kEqFunction;
        else if (currentIndex() == kDynamicsTab)
            function = kDynamicsFunction;
        else if (currentIndex() == kSendPluginTab || currentIndex() == kInsertPluginTab)
            function = kPluginFunction;
        if (function != kNoFunction)
            m_channelFunctionValue->setValueNotify(function, true);
    }
    if (viewManager()) {
        // This reference is for the view manager, beside the one the page holds. deactivate
        // releases it once removeSubview has succeeded.
        m_channelPopup->addRef();
        viewManager()->addSubview(m_channelPopup.get());
    }
    TouchPanelTabView::activate();
    // Refreshed before the list is built, because the marked row is worked out from the selection.
    updateSelection();
    m_channelListDirty = false;
    rebuildChannelList();
    watchProject(m_projectService ? m_projectService->getActiveProject() : nullptr);
    // The flags keep a repeated activate from registering twice.
    if (m_projectService && !m_projectListening) {
        m_projectService->addProjectNotification(this);
        m_projectListening = true;
    }
    if (m_idleService && !m_idleRegistered) {
        m_idleService->addIdleHandler(this);
        m_idleRegistered = true;
    }
}

// Stops the idle and project calls first, so that none arrives while the popup, the slider and the
// selection are being taken down.
void ChannelView::deactivate()
{
    if (m_idleRegistered) {
        m_idleService->removeIdleHandler(this);
        m_idleRegistered = false;
    }
    if (m_projectListening) {
        m_projectService->removeProjectNotification(this);
        m_projectListening = false;
    }
    forgetProject();
    closeChooser(false);
    if (viewManager())
        viewManager()->invalidRect(URect());
    if (m_levelSlider)
        m_levelSlider->clear();
    m_markedChannel = nullptr;
    forgetSelection();
    TouchPanelTabView::deactivate();
    if (viewManager() && viewManager()->removeSubview(m_channelPopup.get()))
        m_channelPopup->release();
    // An alternate tab is not kept for the next activation; the page goes back to the main tab
    // whose button it had replaced.
    switch (currentIndex()) {
    case kInstrumentTab:
    case kSamplerTab:
        selectTab(kMainTab);
        break;
    case kSendsPanTab:
    case kSendPluginTab:
        selectTab(kSendsTab);
        break;
    case kInsertPluginTab:
        selectTab(kInsertTab);
        break;
    default:
        break;
    }
    // Written directly, because writeChannelFunction refuses to write for a page that is not
    // active.
    if (m_channelFunctionValue)
        m_channelFunctionValue->setValueNotify(kNoFunction, true);
}

// Compares the host's selection with the mark on every idle call, which also catches changes that
// sent no notification, then does the rebuild that was put off while the list was open.
void ChannelView::onIdle()
{
    if (!isActive())
        return;
    checkSelection();
    if (shownChannel() != m_markedChannel.get())
        markShownChannel();
    if (m_channelListDirty && !m_channelPopup->isOpen()) {
        // Cleared before the rebuild, so that a change reported during it is not lost.
        m_channelListDirty = false;
        rebuildChannelList();
    }
}

// A project that is already watched needs nothing. For a new one the list is rebuilt at once,
// which also settles any pending rebuild.
void ChannelView::projectActivated(FUnknown* project)
{
    if (project == m_watchedProject)
        return;
    watchProject(project);
    closeChooser(true);
    m_channelListDirty = false;
    rebuildChannelList();
}

// The selection is forgotten for whichever project is deactivated; the list changes only if it was
// the watched one.
void ChannelView::projectDeactivated(FUnknown* project)
{
    forgetSelection();
    if (project == m_watchedProject)
        projectClosed(project);
}

void ChannelView::projectClosed(FUnknown* project)
{
    if (project != m_watchedProject)
        return;
    forgetProject();
    closeChooser(true);
    m_channelListDirty = false;
    rebuildChannelList();
}

// The page has nothing to hold a project open for and always agrees.
tresult ChannelView::canCloseProject(FUnknown*)
{
    return kResultOk;
}

// Tells every listed page that the level is on the knob. Pages that already know are skipped, so a
// second call or a page listed twice costs no redraw, and only an active page refreshes its label.
void ChannelView::reserveLabelSlot7()
{
    for (ChannelCommonView* page : m_pageList) {
        if (page->levelOnKnob8())
            continue;
        page->setLevelOnKnob8(true);
        if (page->isActive()) {
            page->refreshLabelSlot7();
            if (viewManager())
                viewManager()->invalidRect(URect());
        }
    }
}

void ChannelView::levelSliderOpened()
{
    reserveLabelSlot7();
}

// Takes the setting back from every page, whether or not it was set, and gives the active ones
// their own label again.
void ChannelView::levelSliderClosing()
{
    for (ChannelCommonView* page : m_pageList) {
        page->setLevelOnKnob8(false);
        if (page->isActive())
            page->refreshLabelSlot7();
    }
}

void ChannelView::addTabOverlay(UView* view) { addSubview(view); }

// Answers false as long as createContent has not made the popup.
bool ChannelView::channelChooserOpen() const { return m_channelPopup && m_channelPopup->isOpen(); }
