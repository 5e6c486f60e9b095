/*
 * Runs the panel's edit page: a grid of assignable command buttons above a pane that labels the
 * eight knobs for the object being edited in the host. While the page is active, project and
 * encoder editing notifications reach a listener, which makes the page ask the host for the
 * current edit object again. The object's class name picks a fixed knob table, the table is turned
 * into a wanted state per slot, and only differences from what the pane shows are applied. The
 * edit service is held from activation to deactivation, and without it the labels go blank.
 */
#include "extension/panel/pages/edit/EditView.h"

#include "extension/panel/base/LabelPane.h"
#include "extension/settings/SetupAccessors.h"

#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"

#include "base/core/object/FObject.h"
#include "base/modules/host/IEncoderEditingNotification.h"
#include "base/modules/host/IHostEncoderEditing.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IProjectNotification.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/objects/text/CmString.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"

#include <cstring>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace {

// Knob modes sent with a slot: the positions, the spans, none.
constexpr uint8 kEdPositionKnob = 1;
constexpr uint8 kEdSpanKnob = 5;
constexpr uint8 kEdNoKnobMode = 255;

// One knob of an edited object's class: its text, the value's name, its style, its knob mode,
// and whether the object's "muted" lights the knob's second row.
struct EdKnob {
    // Used unchecked as an index into the pane's slots, so it must stay below
    // LabelPane::kSlotCount.
    uint8 slot;
    const char8* text;
    // Name passed to the object's findValue; null gives a knob with text but no main value, as for
    // "Mute" of an Event.
    const char8* value;
    uint32 style;
    uint8 mode;
    bool mute;
};

const EdKnob kEdEventKnobs[] { { 0, "Start", "start", 80, kEdPositionKnob, false },
    { 1, "End", "end", 80, kEdPositionKnob, false }, { 2, "Length", "length", 80, kEdSpanKnob, false },
    { 3, "Offset", "offset", 80, kEdSpanKnob, false }, { 7, "Mute", nullptr, 0, kEdNoKnobMode, true } };
const EdKnob kEdAudioEventKnobs[] { { 0, "Start", "start", 80, kEdPositionKnob, false },
    { 1, "End", "end", 80, kEdPositionKnob, false }, { 2, "Length", "length", 80, kEdSpanKnob, false },
    { 3, "Offset", "offset", 80, kEdSpanKnob, false }, { 4, "Snap", "snapPoint", 80, kEdSpanKnob, false },
    { 5, "Fade-In", "fadeIn", 80, kEdSpanKnob, false }, { 6, "Fade-Out", "fadeOut", 592, kEdSpanKnob, false },
    { 7, "Volume", "volume", 0, kEdSpanKnob, true } };
// Slots that a table leaves out stay blank: a range selection uses 0 to 4, so 5 to 7 show nothing.
const EdKnob kEdRangeKnobs[] { { 0, "Range Start", "rsleft", 80, kEdPositionKnob, false },
    { 1, "Range End", "rsright", 80, kEdPositionKnob, false },
    { 2, "Range Length", "rslength", 80, kEdSpanKnob, false }, { 3, "Top Track", "rstop", 87, kEdSpanKnob, false },
    { 4, "Bottom Track", "rsbottom", 87, kEdSpanKnob, false } };

struct EdClass {
    const char8* name;
    const EdKnob* knobs;
    int32 count;
};

// Matched by exact, case-sensitive name, so "AudioEvent" never falls back to the "Event" row.
const EdClass kEdClasses[] { { "Event", kEdEventKnobs, int32(std::size(kEdEventKnobs)) },
    { "AudioEvent", kEdAudioEventKnobs, int32(std::size(kEdAudioEventKnobs)) },
    { "RangeSelection", kEdRangeKnobs, int32(std::size(kEdRangeKnobs)) } };

} // namespace

// Hears the host's project changes and encoder editing for the page while it is shown.
class EditView::HostListener final : public FObject, public IProjectNotification, public IEncoderEditingNotification {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit HostListener(EditView& page)
        : m_page(page)
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // Both notification interfaces are answered here, because the base class is asked only
        // about the remaining ones.
        if (answerInterface<IProjectNotification>(iid, this, obj)
            || answerInterface<IEncoderEditingNotification>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    // The project passed in is ignored in these four callbacks; the refill asks the host what is
    // being edited now.
    void projectActivated(FUnknown*) override { m_page.refillKnobLabels(); }
    void projectDeactivated(FUnknown*) override { m_page.refillKnobLabels(); }
    void projectChanged(FUnknown*) override { m_page.refillKnobLabels(); }
    void projectClosed(FUnknown*) override { m_page.refillKnobLabels(); }
    tresult canCloseProject(FUnknown*) override { return kResultOk; }
    tresult editObjectChanged() override
    {
        m_page.refillKnobLabels();
        return kResultOk;
    }
    tresult editingEnded() override
    {
        m_page.clearKnobLabels();
        return kResultOk;
    }

private:
    // A plain reference, since the page itself holds the listener and a counted one would tie the
    // two in a cycle.
    EditView& m_page;
};

EditView::EditView(
    ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager)
    : CommandGridView(viewManager, hostContext, model, displayManager, "edit_back")
    , m_listener(adoptRef(new HostListener(*this)))
    , m_projectHost(queryHostService<IHostProjectRegistry>(hostContext))
{
}

EditView::~EditView()
{
    setEditAssignReceiver(directory(), false, this);
    // Messages still queued for this page are withdrawn, so that none is delivered to a destroyed
    // object.
    if (FMessenger* messenger = FMessenger::instance())
        messenger->cancelMessages(static_cast<CmObject*>(this));
}

URect EditView::cellRect(int32 position) const
{
    // Eight cells per row, 91 by 70 with gaps of 8 and 6. Position 9 is column 1 of row 1: x = 8 +
    // 99 = 107 and y = 90 + 76 = 166, giving (107, 166, 198, 236).
    const int32 x = 8 + (position % 8) * 99;
    const int32 y = 90 + (position / 8) * 76;
    return URect(x, y, x + 91, y + 70);
}

kiv_setup::IKIV_UserAssignItem* EditView::itemAt(int32 bank, int32 position)
{
    return findEditAssignEntry(directory(), bank, position);
}

void EditView::createContent()
{
    createGrid("edit_bank%d_tab");
    m_muteIcon = getPanelBitmap(*this, "label_icon_mute");
    const OPtr<LabelPane> pane = adoptRef(new LabelPane(directory(), model(), displayManager(), 0));
    // The local pointer gives up its reference on return; this extra one keeps the pane alive for
    // the view tree.
    pane->addRef();
    addSubview(pane.get());
    setLabelPane(pane.get());
}

void EditView::refillKnobLabels()
{
    fillKnobLabels(m_encoderEditing ? m_encoderEditing->getEditObject() : nullptr);
}

void EditView::fillKnobLabels(IMixerObject* object)
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    struct Slot {
        const char8* text = "";
        IValue* value = nullptr;
        uint32 style = 0;
        uint8 mode = kEdNoKnobMode;
        IValue* second = nullptr;
    };
    // Starts with blank slots, so a null object, an unknown class or an unused slot clears
    // whatever the pane showed before.
    Slot slots[LabelPane::kSlotCount];
    if (object && m_encoderEditing) {
        OPtr<CmString> className = adoptRef(new CmString);
        m_encoderEditing->getEditObjectClass(className.get());
        for (const EdClass& knobClass : kEdClasses) {
            if (std::strcmp(className->narrowText(), knobClass.name) != 0)
                continue;
            for (int32 index = 0; index < knobClass.count; ++index) {
                const EdKnob& knob = knobClass.knobs[index];
                Slot& slot = slots[knob.slot];
                slot.text = knob.text;
                // findValue may yield null; the text is then still shown, with no value bound to
                // the knob.
                slot.value = knob.value ? object->findValue(knob.value) : nullptr;
                slot.style = knob.style;
                slot.mode = knob.mode;
                slot.second = knob.mute ? object->findValue("muted") : nullptr;
            }
        }
    }
    for (uint8 j = 0; j < LabelPane::kSlotCount; ++j) {
        const Slot& slot = slots[j];
        LabelPane::Slot& shown = pane->slotData(j);
        pane->setFirstText(j, String(slot.text));
        // Rebinds only on a change, so repeated notifications for the same object leave the knobs
        // alone. The style counts only when there is a value, and the knob mode is sent only
        // together with a rebind.
        if (shown.mainValue != slot.value || (slot.value && shown.style != slot.style)) {
            pane->setLedColor(j, slot.mode);
            pane->setValue(j, slot.value, slot.style);
        }
        if (shown.secondValue == slot.second)
            continue;
        // Written straight into the pane's slot, so the icon is in place before the second value
        // is bound and goes when it is cleared.
        shown.secondIcon = slot.second ? m_muteIcon : nullptr;
        if (slot.second)
            pane->setSecondValue(j, slot.second, true);
        else
            pane->clearSecondValue(j);
    }
}

// Unlike a fill with null, this resets each slot without comparing, so the blank knob mode is sent
// even where no value was bound.
void EditView::clearKnobLabels()
{
    LabelPane* pane = labelPane();
    if (!pane)
        return;
    for (uint8 j = 0; j < LabelPane::kSlotCount; ++j) {
        pane->clearValue(j);
        pane->setLedColor(j, kEdNoKnobMode);
        pane->setFirstText(j, String(""));
        pane->clearSecondValue(j);
    }
}

void EditView::activate()
{
    if (isActive())
        return;
    refreshButtons();
    CommandGridView::activate();
    // Must be fetched before the refill, which reads this member and would otherwise blank the
    // labels.
    m_encoderEditing = queryHostService<IHostEncoderEditing>(hostContext());
    if (m_encoderEditing) {
        refillKnobLabels();
        m_encoderEditing->addEncoderEditingNotification(m_listener.get());
    }
    if (m_projectHost)
        m_projectHost->addProjectNotification(m_listener.get());
    setEditAssignReceiver(directory(), true, this);
    setIdleEnabled(true);
}

void EditView::deactivate()
{
    if (!isActive())
        return;
    setIdleEnabled(false);
    setEditAssignReceiver(directory(), false, this);
    if (m_projectHost)
        m_projectHost->removeProjectNotification(m_listener.get());
    if (m_encoderEditing) {
        m_encoderEditing->removeEncoderEditingNotification(m_listener.get());
        // From here until the next activation a refill finds no service and can only produce blank
        // labels.
        m_encoderEditing = nullptr;
    }
    // Stops a button press still being timed from running on after the page is left.
    pressTimer()->stop();
    CommandGridView::deactivate();
    // Unbinds the edited object's values from the knobs, so that the hidden page keeps none of
    // them in its pane.
    fillKnobLabels(nullptr);
}

int32 EditView::handleMessage(FMessage& message)
{
    // Handled completely here; other messages go on to the grid's own handling.
    if (message.isMessage("Edit")) {
        refreshButtons();
        return 0;
    }
    return CommandGridView::handleMessage(message);
}
