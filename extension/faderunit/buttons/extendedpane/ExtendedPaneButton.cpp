/*
 * Keeps the pane's section, the knob function and the slot page together when a section button is
 * pressed or one of these values changes elsewhere. A press writes section, function and page in
 * that order; update() hears the section change and has the console device show the section. Pages
 * are stored when the slot value changes, not at the press, and come back through announcePage().
 * Linked units share one page memory, while an unlinked unit's buttons each keep their own and use
 * a common page for the overview. initialize() must run before the button can follow any value.
 */
#include "extension/faderunit/buttons/extendedpane/ExtendedPaneButton.h"

#include "extension/device/controls/ProjectLink.h"
#include "extension/faderunit/base/SelectorWrites.h"
#include "extension/faderunit/core/SharedState.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitState.h"
#include "extension/faderunit/core/UnitValues.h"

#include "base/core/object/FUnknownIdentity.h"
#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/system/Assert.h"

#include <array>

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;

namespace {

// The index is the section number, so the order must not change. The plug-in function has no
// entry: it is a knob function only, and sectionName() gives null for it.
constexpr std::array<const char8*, 11> kPaneSectionNames { "quickcontrols", "filter", "routing", "pan", "sends",
    "studio-sends", "inserts", "compressor", "eq", "vca", "overview" };

// The overview's page of every unlinked unit.
int32 overviewPage = 0;

} // namespace

namespace JLU {

ExtendedPaneButton::ExtendedPaneButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 element,
    UnitValues* unitValues, StripMap* stripMap, UnitState* unitState, IConsoleDevice* consoleDevice)
    : WatchingButton(hostContext, device, element, 0, 0, 255, 0)
    , m_unitValues(unitValues)
    , m_stripMap(stripMap)
    , m_unitState(unitState)
    , m_consoleDevice(consoleDevice)
{
    QM_ASSERT(unitValues && stripMap && unitState, "a section button needs its unit's records");
}

ExtendedPaneButton::~ExtendedPaneButton()
{
    setLedState(kLedOff, 0);
    unwatch(SharedValues::getInstance().value(UnitValues::paneSection));
    unwatch(SharedValues::getInstance().value(UnitValues::paneSlot));
    unwatch(m_ownSection.get());
    unwatch(m_ownSlot.get());
    if (FMessenger* messenger = FMessenger::instance()) {
        // Messages still queued would otherwise reach a button that is gone.
        messenger->cancelMessages(static_cast<CmObject*>(this));
        if (m_joined) {
            messenger->removeFromGroup(m_unitValues->group(UnitValues::paneGroup), this);
            messenger->removeFromGroup(m_unitValues->group(UnitValues::editGroup), this);
        }
    }
    // Both callbacks of the link capture this button, so it must not be left able to call them.
    if (m_projectLink)
        m_projectLink->leave(hostContext());
}

const char8* ExtendedPaneButton::sectionName(int32 section)
{
    // The negative test comes before the cast, which would turn -1 into a huge index.
    return section >= 0 && size_t(section) < kPaneSectionNames.size() ? kPaneSectionNames[size_t(section)] : nullptr;
}

// Looked up at every use and not kept, since linking or unlinking the unit can change which value
// counts.
IValue* ExtendedPaneButton::value(int32 role) const
{
    return twinValue(*m_unitValues, m_unitState->unitIndex, static_cast<UnitValues::Role>(role));
}

bool ExtendedPaneButton::isLinked() const
{
    return SharedState::instance().isLinked(m_unitState->unitIndex);
}

// Gives 0 to 2, the index into the page memories. Channel B without channel A counts as no focus.
uint8 ExtendedPaneButton::currentContext() const
{
    if (!m_stripMap->focusChannelA)
        return 0;
    return m_stripMap->focusChannelB ? 2 : 1;
}

void ExtendedPaneButton::initialize()
{
    m_projectLink = adoptRef(new ProjectLink(
        hostContext(), [this] { refresh(); }, [this] { resetToOverview(); }));
    // Taken before the first refresh and before any message, as handleMessage() recognises a
    // change of focus by comparing with it.
    m_focusContext = currentContext();
    m_pageMemory.fill(0);
    // Both the shared and the unit's own values are watched, so a change of linking needs no new
    // watching; update() ignores the pair that is not in use.
    watch(SharedValues::getInstance().value(UnitValues::paneSection));
    watch(SharedValues::getInstance().value(UnitValues::paneSlot));
    m_ownSection = m_unitValues->value(UnitValues::paneSection);
    m_ownSlot = m_unitValues->value(UnitValues::paneSlot);
    watch(m_ownSection.get());
    watch(m_ownSlot.get());
    if (FMessenger* messenger = FMessenger::instance()) {
        messenger->addToGroup(m_unitValues->group(UnitValues::paneGroup), this);
        messenger->addToGroup(m_unitValues->group(UnitValues::editGroup), this);
        m_joined = true;
    }
    refresh();
}

// ---- press ----

void ExtendedPaneButton::input(int32 pressed, uint8)
{
    IValue* function = value(UnitValues::paneSection2);
    if (!pressed || isModal() || m_section == kNoSection || !function)
        return;
    if (m_consoleDevice && function->getValue() == UnitValues::kPluginSection) {
        FUnknown* first = nullptr;
        FUnknown* second = nullptr;
        // Read before closePlugin() closes the editor, so the comparison below is with what was
        // being edited at the press.
        m_consoleDevice->getEditorObjects(&first, &second);
        if (m_stripMap->openPlugin)
            closePlugin();
        FUnknown* focusA = m_stripMap->focusChannelA.get();
        FUnknown* focusB = m_stripMap->focusChannelB.get();
        // Both objects have to match for the call to be skipped; a change of channel B alone opens
        // the editor again.
        if (focusA && (identityOf(focusA) != identityOf(first) || identityOf(focusB) != identityOf(second)))
            m_consoleDevice->openEditor(focusA, focusB);
    }
    // Compares the function, not the section value. For the button of section 8, function 8 leads
    // to the overview (10), but the plug-in function leads back to 8, even if the section value
    // was 8 all along.
    const int32 section = function->getValue() == m_section ? int32(UnitValues::kOverviewSection) : int32(m_section);
    if (IValue* sectionValue = value(UnitValues::paneSection))
        sectionValue->setValueNotify(section, true);
    function->setValueNotify(section, true);
    // Last, because recallPage() chooses the page by the section value just written.
    announcePage();
}

// Needs a console device; both callers test for it first. The records are cleared before the
// editor is closed, so nothing that runs during the close finds the old plug-in there.
void ExtendedPaneButton::closePlugin()
{
    m_stripMap->openInsertList = nullptr;
    m_stripMap->openPlugin = nullptr;
    m_consoleDevice->closeEditor();
}

void ExtendedPaneButton::announcePage()
{
    IValue* slot = value(UnitValues::paneSlot);
    if (!slot)
        return;
    const int32 page = recallPage();
    // The third argument is page + 1 so that it differs from the page, which may equal the slot's
    // present value.
    announceAgain(*slot, page, page + 1);
}

// ---- showing ----

void ExtendedPaneButton::refresh()
{
    IValue* sectionValue = value(UnitValues::paneSection);
    if (sectionValue && m_consoleDevice) {
        IValue* function = value(UnitValues::paneSection2);
        // An open plug-in belongs to the plug-in function only; once the function has moved on, or
        // has no value, it is closed.
        if (m_stripMap->openPlugin && (!function || function->getValue() != UnitValues::kPluginSection))
            closePlugin();
        const int32 shown = sectionValue->getValue();
        // A button answers for its own section and for the overview. The name test keeps out
        // numbers the console device has no name for, such as kNoSection.
        if ((shown == m_section || shown == UnitValues::kOverviewSection) && sectionName(shown))
            m_consoleDevice->showSection(sectionName(shown));
    }
    showState();
}

// Goes further than refresh(): it also closes and reopens the editor for the present focus and
// announces the page. It serves "UpdateEP" and a change of focus context.
void ExtendedPaneButton::applySection()
{
    IValue* sectionValue = value(UnitValues::paneSection);
    if (sectionValue && m_consoleDevice) {
        const int32 shown = sectionValue->getValue();
        if ((shown == m_section || shown == UnitValues::kOverviewSection) && sectionName(shown)) {
            m_consoleDevice->showSection(sectionName(shown));
            if (IValue* function = value(UnitValues::paneSection2)) {
                m_consoleDevice->closeEditor();
                m_consoleDevice->closeEditor();
                if (m_stripMap->focusChannelA)
                    m_consoleDevice->openEditor(m_stripMap->focusChannelA.get(), m_stripMap->focusChannelB.get());
                // Opened after the focus channels, so that the plug-in is the last editor asked
                // for.
                if (function->getValue() == UnitValues::kPluginSection && m_stripMap->openPlugin)
                    m_consoleDevice->openEditor(m_stripMap->openPlugin.get(), nullptr);
                announcePage();
            }
        }
    }
    showState();
}

void ExtendedPaneButton::showState()
{
    IValue* sectionValue = value(UnitValues::paneSection);
    if (m_section == kNoSection || !sectionValue) {
        setLedState(kLedOff, 0);
        return;
    }
    // Follows the section value, not the function, so the LED stays lit when only the function
    // changes to the plug-in one.
    setLedState(sectionValue->getValue() == m_section ? kLedOn : kLedDim, 0);
}

void ExtendedPaneButton::resetToOverview()
{
    if (IValue* sectionValue = value(UnitValues::paneSection))
        sectionValue->setValueNotify(UnitValues::kOverviewSection, true);
    IValue* function = value(UnitValues::paneSection2);
    if (!function)
        return;
    // The old function is tested before it is overwritten below. Only when leaving the plug-in
    // function are the focus channels let go together with the plug-in.
    if (m_consoleDevice && function->getValue() == UnitValues::kPluginSection) {
        m_stripMap->focusChannelA = nullptr;
        m_stripMap->focusChannelB = nullptr;
        m_stripMap->openInsertList = nullptr;
        m_stripMap->openPlugin = nullptr;
        m_consoleDevice->closeEditor();
        m_consoleDevice->closeEditor();
    }
    function->setValueNotify(UnitValues::kOverviewSection, true);
    announcePage();
}

// ---- page memory ----

void ExtendedPaneButton::storePage()
{
    storePageIn(m_focusContext);
}

// The context is a parameter because, after a focus change, the page on show still belongs to the
// context just left.
void ExtendedPaneButton::storePageIn(uint8 context)
{
    IValue* slot = value(UnitValues::paneSlot);
    IValue* sectionValue = value(UnitValues::paneSection);
    if (!slot || !sectionValue)
        return;
    const int32 page = slot->getValue();
    const int32 shown = sectionValue->getValue();
    // Linked, the entry depends on the section shown, so whichever button hears the change writes
    // the same place. Unlinked, only the button of the section shown writes its own memory, and
    // the overview has one page for all contexts.
    if (isLinked()) {
        if (shown >= 0 && shown < SharedState::kPaneSections)
            SharedState::instance().rememberedSlot[size_t(shown)][context] = uint32(page);
    } else if (shown == m_section) {
        m_pageMemory[context] = uint8(page);
    } else if (shown == UnitValues::kOverviewSection) {
        overviewPage = page;
    }
}

// Mirrors storePageIn(), and the two must choose the same place. With only channel A in focus
// (context 1) and an own memory of 0, 3, 0, an unlinked button gives 3.
int32 ExtendedPaneButton::recallPage() const
{
    IValue* sectionValue = value(UnitValues::paneSection);
    if (!sectionValue)
        return 0;
    const int32 shown = sectionValue->getValue();
    if (isLinked())
        return shown >= 0 && shown < SharedState::kPaneSections
            ? int32(SharedState::instance().rememberedSlot[size_t(shown)][m_focusContext])
            : 0;
    return shown == UnitValues::kOverviewSection ? overviewPage : m_pageMemory[m_focusContext];
}

// ---- notifications ----

void ExtendedPaneButton::update(FUnknown* changed, int32 message)
{
    if (message != UValue::kChanged)
        return;
    // Compared by identity with the values in use now, so a notice from the pair not in use falls
    // through both tests.
    const FUnknown* identity = identityOf(changed);
    IValue* sectionValue = value(UnitValues::paneSection);
    IValue* slot = value(UnitValues::paneSlot);
    if (sectionValue && identity == identityOf(sectionValue))
        refresh();
    else if (slot && identity == identityOf(slot))
        storePage();
}

int32 ExtendedPaneButton::handleMessage(FMessage& message)
{
    if (message.isMessage("UpdateEP")) {
        applySection();
        return 1;
    }
    if (message.isMessage("EditMessage")) {
        const uint8 context = currentContext();
        if (context == m_focusContext)
            return 1;
        IValue* sectionValue = value(UnitValues::paneSection);
        const bool mine = sectionValue && sectionValue->getValue() == m_section;
        // Must come before m_focusContext changes. If channel B joins A while page 5 is shown, 5
        // is kept under context 1, and applySection() then recalls the page of context 2. Other
        // buttons only take over the new context.
        if (mine)
            storePageIn(m_focusContext);
        m_focusContext = context;
        if (mine)
            applySection();
        return 1;
    }
    return WatchingButton::handleMessage(message);
}

} // namespace JLU
