/*
 * Builds a touch page of switches on top of the host's automation object. createContent fetches
 * the host's values by name, keyed by their position in the name table, and must fill the two
 * value maps before makeSwitch reads them. A bound switch works on its host value directly, while
 * the three command buttons report to the page, where notify turns a press into a host command.
 * Changes of the observed host values come back through update, which passes enabled states to the
 * switches and repaints the join time that draw writes over the background.
 */
#include "extension/panel/pages/automation/AutomationView.h"

#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/panel/widgets/PanelText.h"

#include "extension/device/encode/IUnitCommunication.h"

#include "ui/controls/switches/USwitch.h"
#include "ui/graphics/text/UFont.h"
#include "ui/graphics/types/UColor.h"
#include "ui/views/drawing/UDrawPort.h"

#include "base/modules/host/IHostAutomation.h"
#include "base/modules/host/IHostCommands.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <string>

using namespace Quillmark;

// The order is binding: createContent, kFollowedKeys and the header's key constants address these
// names by number, so a name put in the middle shifts the later keys. For example "joinTime"
// stands at 10, which is kJoinTimeKey, and "readExcludeFaders" at 22, where the filter columns
// start.
const std::array<const char8*, AutomationView::kKeyCount> AutomationView::kValueNames { "allReadOn", "allReadOff",
    "allWriteOn", "allWriteOff", "touch", "latch", "xover", "trim", "join", "autoJoin", "joinTime", "fillToPunch",
    "fillToStart", "fillToEnd", "fillRange", "fillGaps", "preview", "suspendPreview", "punchPreview", "overwrite",
    "autopunch", "previewGrouping", "readExcludeFaders", "readExcludePan", "readExcludeEQ", "readExcludeDynamics",
    "readExcludeSends", "readExcludeInserts", "readExcludeMute", "readExcludeOthers", "readExcludeAll",
    "writeExcludeFaders", "writeExcludePan", "writeExcludeEQ", "writeExcludeDynamics", "writeExcludeSends",
    "writeExcludeInserts", "writeExcludeMute", "writeExcludeOthers", "writeExcludeAll", "showVolumes", "showPan",
    "showEQ", "showDynamics", "showSend", "showInserts", "showUsed", "showUsedOnly", "showHideAll" };

const URect AutomationView::kJoinTimeRect(15, 189, 126, 227);

namespace {

constexpr const char8* kBackground = "automation";
constexpr const char8* kTesslyMark = "btn_tessly_mark_1";
constexpr const char8* kLumbraMark = "btn_lumbra_mark_1";
const URect kMarkRect(5, 43, 62, 75);
constexpr int32 kJoinTimeFontSize = 18;
constexpr int32 kCentred = 0;
// The switches that stay visible without their host value.
constexpr int32 kLastAlwaysShown = 4;
// The column rows: tops from 109, 40 apart, 38 high.
constexpr int32 kFirstRowTop = 109;
constexpr int32 kRowPitch = 40;
constexpr int32 kRowHeight = 38;
constexpr int32 kChangedMessage = 1;

// Styles of the page's switches: kinds with the immediate option.
constexpr int32 kPush = USwitchBase::kPush;
constexpr int32 kOn = USwitchBase::kOn;
constexpr int32 kToggle = USwitchBase::kOnOff;
constexpr int32 kToggleNow = USwitchBase::kOnOff | USwitchBase::kImmediate;
constexpr int32 kFramesNow = USwitchBase::kMultiple | USwitchBase::kImmediate;
constexpr int32 kCommandStyle = USwitchBase::kPush | USwitchBase::kImmediate;

// The keys whose enabled state the page follows onto their switches.
constexpr int32 kFollowedKeys[] { 8, 9, 16, 17, 18, 19 };

// Row 0 spans 109 to 147 and row 8 spans 429 to 467, which leaves two pixels between neighbouring
// rows.
URect rowRect(int32 left, int32 right, int32 row)
{
    int32 top = kFirstRowTop + row * kRowPitch;
    return URect(left, top, right, top + kRowHeight);
}

} // namespace

struct AutomationView::SwitchSpec {
    int32 key;
    URect rect;
    const char8* bitmap;
    int32 style;
};

// The automation object may be null after this; createContent tests it before building anything.
AutomationView::AutomationView(
    ViewManager* viewManager, FUnknown* hostContext, KIV_Model* model, JMU::MultiFunctionDisplayManager* displayManager)
    : TouchPanelView(viewManager, hostContext, model, displayManager, kBackground)
    , m_automation(queryHostService<IHostAutomation>(hostContext))
{
}

// Defined here because the header only forward-declares the types its smart pointers hold, and
// releasing them needs the complete types.
AutomationView::~AutomationView() = default;

// Null has two causes that callers need not tell apart: the key has no entry, or the host gave no
// value for its name.
IValue* AutomationView::hostValue(int32 key) const
{
    auto found = m_hostValues.find(key);
    return found == m_hostValues.end() ? nullptr : found->second.get();
}

USwitch* AutomationView::switchOf(int32 key) const
{
    auto found = m_switches.find(key);
    return found == m_switches.end() ? nullptr : found->second.get();
}

void AutomationView::createContent()
{
    // Leaving here keeps the maps empty, so hostValue answers null for every key and draw adds no
    // text to the background.
    if (!m_automation)
        return;
    // A name the host does not know still gets an entry, holding null; makeSwitch later hides the
    // switch for it, or leaves it visible for the first five keys.
    for (int32 key = 0; key < kKeyCount; ++key)
        m_hostValues.emplace(key, IPtr<IValue>(m_automation->getValue(kValueNames[size_t(key)])));
    // Keys 11 to 16 get a value of the page's own, ranging from 0 to the host value's maximum. It
    // is made only where the host value exists, as the maximum is read from it.
    for (int32 key = kFirstOwnValueKey; key <= kLastOwnValueKey; ++key) {
        if (IValue* value = hostValue(key))
            m_ownValues.emplace(key, adoptRef(new UIntValue(0, value->getMax())));
    }

    const bool tessly = viewManager() && viewManager()->hostProduct() == IUnitCommunication::kTessly;
    m_mark = makeCommandButton(kMarkRect, tessly ? kTesslyMark : kLumbraMark, kPush);
    const SwitchSpec topRow[] {
        { 0, URect(180, 50, 237, 82), "button_auto_r", kPush },
        { 1, URect(238, 50, 294, 82), "button_auto_r_", kPush },
        { 2, URect(295, 50, 351, 82), "button_auto_w", kPush },
        { 3, URect(352, 50, 409, 82), "button_auto_w_", kPush },
        { 4, URect(426, 50, 483, 82), "button_auto_touch", kOn },
        { 5, URect(484, 50, 540, 82), "button_auto_auto_latch", kOn },
        { 6, URect(541, 50, 598, 82), "button_auto_cross_over", kOn },
        { 7, URect(618, 48, 678, 82), "button_auto_trim", kToggle },
    };
    for (const SwitchSpec& spec : topRow)
        makeSwitch(spec);

    makeSwitch({ 8, rowRect(15, 126, 0), "button_auto_Join_now", kPush });
    makeSwitch({ 9, rowRect(15, 126, 1), "button_auto_auto_Join", kToggleNow });

    const char8* fills[] { "button_auto_to_punch", "button_auto_to_start", "button_auto_to_end", "button_auto_loop",
        "button_auto_gaps" };
    // Rows 0 to 4 take keys 11 to 15, so the order of the bitmaps has to follow "fillToPunch" to
    // "fillGaps" in the name table.
    for (int32 row = 0; row < 5; ++row)
        makeSwitch({ kFirstOwnValueKey + row, rowRect(148, 259, row), fills[row], kFramesNow });

    // Key 16 is the last one with an own value, so this switch is built like the fill switches
    // although it sits in another column.
    makeSwitch({ 16, rowRect(280, 391, 0), "button_auto_preview", kFramesNow });
    makeSwitch({ 17, rowRect(280, 391, 1), "button_auto_suspend", kToggleNow });
    makeSwitch({ 18, rowRect(280, 391, 2), "button_auto_punch", kPush });
    makeSwitch({ 19, rowRect(280, 391, 3), "button_auto_punch_on_play", kToggleNow });
    makeSwitch({ 20, rowRect(280, 391, 7), "button_auto_auto_punch", kToggleNow });
    makeSwitch({ 21, rowRect(280, 391, 8), "button_auto_touch_assist", kToggleNow });

    const char8* filters[] { "volume", "pan", "eq", "dyn", "sends", "inserts", "mute", "others", "all" };
    // The read filters, then the write filters; each column's last ("all") is a push button.
    const std::pair<int32, const char8*> filterColumns[] { { 412, "button_auto_suspendr_" },
        { 544, "button_auto_suspendw_" } };
    // The key runs on across both columns: 22 to 30 for the read filters, 31 to 39 for the write
    // filters. Row 2 of the second column gets 22 + 9 + 2 = 33, "writeExcludeEQ", with the bitmap
    // "button_auto_suspendw_eq".
    int32 key = 22;
    for (auto [left, prefix] : filterColumns) {
        for (int32 row = 0; row < 9; ++row) {
            // The spec carries a bare pointer to this text, so the string has to live until
            // makeSwitch returns.
            const std::string name = std::string(prefix) + filters[row];
            makeSwitch({ key++, rowRect(left, left + 111, row), name.c_str(), row == 8 ? kPush : kToggleNow });
        }
    }
    const char8* shown[] { "button_auto_show_volume", "button_auto_show_pan", "button_auto_show_eq",
        "button_auto_show_dyn", "button_auto_show_sends", "button_auto_show_inserts" };
    // Keys 40 to 45 fill rows 0 to 5. Keys 46 and 48 get no switch; command buttons take rows 6
    // and 8 instead.
    for (int32 row = 0; row < 6; ++row)
        makeSwitch({ 40 + row, rowRect(675, 786, row), shown[row], kPush });
    m_showUsed = makeCommandButton(rowRect(675, 786, 6), "button_auto_show_showused", kCommandStyle);
    makeSwitch({ 47, rowRect(675, 786, 7), "button_auto_show_usedonly", kToggleNow });
    m_hideAll = makeCommandButton(rowRect(675, 786, 8), "button_auto_show_hideall", kCommandStyle);

    // These six values and the join time are the ones update acts on.
    for (int32 key : kFollowedKeys)
        observe(hostValue(key));
    observe(hostValue(kJoinTimeKey));

    // The page binds no knob: its hidden pane keeps the knobs empty while it is shown.
    const OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(hostContext()));
    const OPtr<LabelPane> pane = adoptRef(new LabelPane(directory.get(), model(), displayManager(), 0));
    setLabelPane(pane.get());
    // The local pointer gives up its reference at the end of the function; this extra one is for
    // the parent view.
    pane->addRef();
    addSubview(pane.get());
    pane->hide();
}

void AutomationView::makeSwitch(const SwitchSpec& spec)
{
    UBitmap* bitmap = getPanelBitmap(*this, spec.bitmap);
    // A key with an own value gets a switch constructed on that value; for the others the switch
    // is constructed without one. The host value is bound in both cases.
    auto own = m_ownValues.find(spec.key);
    OPtr<USwitch> control = own != m_ownValues.end()
        ? adoptRef(new USwitch(spec.rect, own->second.get(), bitmap, spec.style))
        : adoptRef(new USwitch(spec.rect, bitmap, spec.style));
    IValue* value = hostValue(spec.key);
    bindValue(control.get(), value);
    control->addRef();
    addSubview(control.get());
    // A missing host value hides the switch from key 5 on; keys 0 to 4 stay in view. A hidden
    // switch is still entered in the map, so switchOf finds it.
    if (!value && spec.key > kLastAlwaysShown)
        control->hide();
    m_switches.emplace(spec.key, std::move(control));
}

// There is no host value behind such a button. The page is its target instead, and the caller must
// keep the returned pointer in a member, because notify recognises the button by it.
OPtr<USwitch> AutomationView::makeCommandButton(const URect& rect, const char8* bitmap, int32 style)
{
    OPtr<USwitch> button = adoptRef(new USwitch(rect, getPanelBitmap(*this, bitmap), style));
    button->setTarget(this, 0);
    button->addRef();
    addSubview(button.get());
    return button;
}

void AutomationView::runCommand(const char8* name)
{
    if (OPtr<IHostCommands> commands = queryHostService<IHostCommands>(hostContext()))
        commands->performCommand(kCommandCategory, name);
}

void AutomationView::notify(CmObject* sender, int32 message)
{
    const std::pair<USwitch*, const char8*> commands[] {
        { m_mark.get(), kOpenPanel },
        { m_showUsed.get(), kShowUsed },
        { m_hideAll.get(), kHideAll },
    };
    for (auto [button, command] : commands) {
        // The sender is compared with the button's value object, not with the button itself.
        if (button && sender == button->getValueObject()) {
            // The command runs on a nonzero value. A change to 0 is consumed without a command and
            // does not reach the base class.
            if (button->getValue() != 0)
                runCommand(command);
            return;
        }
    }
    TouchPanelView::notify(sender, message);
}

// Copies just the enabled state, not the value; it does nothing when either the switch or the host
// value is missing.
void AutomationView::followEnabled(int32 key)
{
    IValue* value = hostValue(key);
    if (USwitch* control = switchOf(key); control && value)
        control->setValueEnabled(value->isEnabled());
}

void AutomationView::update(FUnknown* changed, int32 message)
{
    TouchPanelView::update(changed, message);
    if (message != kChangedMessage || !changed)
        return;
    // The query's reference is adopted and released on return. The comparisons below go by pointer
    // identity with the stored host values.
    OPtr<IValue> value = adoptRef(queryInterfaceOf<IValue>(changed));
    if (!value)
        return;
    for (int32 key : kFollowedKeys) {
        if (hostValue(key) == value.get())
            followEnabled(key);
    }
    // The join time is painted text and not a control, so its rectangle has to be invalidated by
    // hand, and only while the page is active.
    if (hostValue(kJoinTimeKey) == value.get() && isActive() && viewManager())
        viewManager()->invalidRect(kJoinTimeRect);
}

bool AutomationView::draw(const URect& update)
{
    // The base class draws first, so that the text lands on top of the background.
    TouchPanelView::draw(update);
    IValue* joinTime = hostValue(kJoinTimeKey);
    // A missing or disabled join time leaves its field blank.
    if (!joinTime || !joinTime->isEnabled())
        return true;
    UDrawPort port(this);
    UFont font(kSansFont, kJoinTimeFontSize);
    font.setColor(UColor(Quillmark::kWhite));
    port.setFont(font);
    drawPanelText(port, valueText(joinTime).c_str(), kJoinTimeRect, kCentred);
    return true;
}
