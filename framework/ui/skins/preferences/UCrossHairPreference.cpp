/*
 * Connects the cross-hair settings with a preference page, the stored defaults, an attribute form
 * and two toggle commands. Data moves between three places: the static settings, the value objects
 * that the page's controls edit, and the stored forms. Loading writes the settings and then
 * refreshes the values through showSettings, whereas edits on the page stay in the values until
 * apply copies them back. Values are made on first lookup, so most transfers skip the slots that
 * have none yet. A toggle command is the exception to the waiting: it changes setting and value at
 * once.
 */
#include "ui/skins/preferences/UCrossHairPreference.h"

#include "base/objects/attributes/FAttributes.h"
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/FDefaults.h"
#include "base/runtime/actions/GAction.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/commands/GCommandManager.h"
#include "ui/controls/colors/UColorCell.h"
#include "ui/controls/colors/UColorSelector.h"
#include "ui/controls/crosshair/UCrossHairSettings.h"
#include "ui/controls/preferences/GPreferenceManager.h"
#include "ui/graphics/types/UPen.h"
#include "ui/graphics/values/UColorValue.h"
#include "ui/skins/description/UIDescription.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/skins/preferences/CrossHairMaskWidthValue.h"
#include "ui/views/controls/UControl.h"
#include "ui/views/view/UView.h"

#include <cstring>
#include <new>

namespace Quillmark {

QM_REGISTER_CLASS(UCrossHairPreference, &GPreference::metaClassRecord);

namespace {

// The page as the skin text of a description of its own: the two line switches, the mask
// width (typed as the band's width in pixels), the two colour cells and the line style.
constexpr const char8* kPageTemplateText
    = "<skin><templates><template name=\"CrossHairCursorPreference\" size=\"0,0,300,160\">"
      "<checkbox name=\"enabledVerti\" title=\"Show vertical line\" size=\"10,10,200,20\"/>"
      "<checkbox name=\"enabledHoriz\" title=\"Show horizontal line\" size=\"10,35,200,20\"/>"
      "<label title=\"Mask width\" size=\"10,60,120,20\"/>"
      "<edit name=\"maskWidth\" size=\"140,60,40,20\" style=\"border\"/>"
      "<label title=\"Mask colour\" size=\"10,85,120,20\"/>"
      "<control class=\"colorcell\" name=\"maskColor\" size=\"140,85,40,20\" style=\"border\"/>"
      "<label title=\"Line colour\" size=\"10,110,120,20\"/>"
      "<control class=\"colorcell\" name=\"lineColor\" size=\"140,110,40,20\" style=\"border\"/>"
      "<checkbox name=\"lineStyle\" title=\"Dotted line\" size=\"10,135,200,20\"/>"
      "</template></templates></skin>";

// Per slot: the value name, the key of the "Defaults" section and the attribute name.
struct SlotNames {
    const char8* value;
    const char8* key;
    const char8* attribute;
};
// Indexed by Slot, so the rows must stand in the order of the enum. The assertion below checks
// only their number; two swapped rows would compile and store one setting under another's key.
constexpr SlotNames kNames[] = {
    { UCrossHairPreference::kEnabledVertical, "Show Cursor V", "Enabled V" },
    { UCrossHairPreference::kEnabledHorizontal, "Show Cursor H", "Enabled H" },
    { UCrossHairPreference::kMaskWidth, "Mask Width", "MaskWidth" },
    { UCrossHairPreference::kMaskColor, "Mask Color", "UserMaskColor" },
    { UCrossHairPreference::kLineColor, "Line Color", "UserLineColor" },
    { UCrossHairPreference::kLineStyle, "Line Style", "LineStyle" },
};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == UCrossHairPreference::kSlotCount);

using Slot = UCrossHairPreference::Slot;
// The loops over the slots run on this list, and nothing checks its length. A new slot left out
// here would be neither found by name, applied, nor saved to the defaults.
constexpr Slot kAllSlots[] = { UCrossHairPreference::kVerticalSlot, UCrossHairPreference::kHorizontalSlot,
    UCrossHairPreference::kMaskWidthSlot, UCrossHairPreference::kMaskColorSlot, UCrossHairPreference::kLineColorSlot,
    UCrossHairPreference::kLineStyleSlot };
// The attribute form's order: the line style before the colours.
constexpr Slot kAttributeOrder[] = { UCrossHairPreference::kVerticalSlot, UCrossHairPreference::kHorizontalSlot,
    UCrossHairPreference::kMaskWidthSlot, UCrossHairPreference::kLineStyleSlot, UCrossHairPreference::kMaskColorSlot,
    UCrossHairPreference::kLineColorSlot };

const GCommandManager::TableEntry kCommands[] = {
    { UCrossHairPreference::kCommandCategory, UCrossHairPreference::kToggleVertical, 0, 0, 0, nullptr, nullptr },
    { UCrossHairPreference::kCommandCategory, UCrossHairPreference::kToggleHorizontal, 0, 0, 0, nullptr, nullptr },
};

constexpr uint32 kAlphaMask = 0xFF000000u;

// The setting of slot as an integer (a colour as its packed 32 bits).
int32 settingOf(Slot slot)
{
    // The line style shares its branch with default, here and in the two functions below, so an
    // invalid slot would act on the line style. Callers have to pass a real slot, never
    // kSlotCount.
    switch (slot) {
    case UCrossHairPreference::kVerticalSlot:
        return UCrossHairSettings::isVerticalShown() ? 1 : 0;
    case UCrossHairPreference::kHorizontalSlot:
        return UCrossHairSettings::isHorizontalShown() ? 1 : 0;
    case UCrossHairPreference::kMaskWidthSlot:
        return UCrossHairSettings::getMaskWidth();
    case UCrossHairPreference::kMaskColorSlot:
        // An opaque colour becomes negative as an int32: 0xFF000000 turns into -16777216. The cast
        // back to uint32 in setSetting restores the same bits.
        return int32(UCrossHairSettings::getMaskColor());
    case UCrossHairPreference::kLineColorSlot:
        return int32(UCrossHairSettings::getLineColor());
    case UCrossHairPreference::kLineStyleSlot:
    default:
        return UCrossHairSettings::getLineStyle();
    }
}

// Sets the setting of slot from an integer; the line switches are on for any value but 0.
void setSetting(Slot slot, int32 value)
{
    switch (slot) {
    case UCrossHairPreference::kVerticalSlot:
        UCrossHairSettings::setVerticalShown(value != 0);
        break;
    case UCrossHairPreference::kHorizontalSlot:
        UCrossHairSettings::setHorizontalShown(value != 0);
        break;
    case UCrossHairPreference::kMaskWidthSlot:
        UCrossHairSettings::setMaskWidth(value);
        break;
    case UCrossHairPreference::kMaskColorSlot:
        UCrossHairSettings::setMaskColor(uint32(value));
        break;
    case UCrossHairPreference::kLineColorSlot:
        UCrossHairSettings::setLineColor(uint32(value));
        break;
    case UCrossHairPreference::kLineStyleSlot:
    default:
        UCrossHairSettings::setLineStyle(value);
        break;
    }
}

// The factory value of slot.
int32 factoryOf(Slot slot)
{
    switch (slot) {
    case UCrossHairPreference::kVerticalSlot:
        return 1;
    case UCrossHairPreference::kHorizontalSlot:
        return 0;
    case UCrossHairPreference::kMaskWidthSlot:
        return UCrossHairSettings::kFactoryMaskWidth;
    case UCrossHairPreference::kMaskColorSlot:
        return int32(UCrossHairSettings::getFactoryMaskColor());
    case UCrossHairPreference::kLineColorSlot:
        return int32(UCrossHairSettings::getFactoryLineColor());
    case UCrossHairPreference::kLineStyleSlot:
    default:
        return UPen::kSolid;
    }
}

} // namespace

UCrossHairPreference::UCrossHairPreference()
    : GPreference(kTitle)
{
    // Without a command manager at this moment the preference still works as a page, but it does
    // not answer the toggle commands, since no later step joins the handlers.
    if (GCommandManager* commands = GCommandManager::instance())
        commands->addHandler(this);
}

// The value objects are shared, not cloned, so an edit made through one preference shows in the
// other. A slot still empty at the time of copying is filled by each preference on its own later.
// Shared values keep the target they had.
UCrossHairPreference::UCrossHairPreference(const UCrossHairPreference& other)
    : GPreference(other)
    , IController()
{
    for (const Slot slot : kAllSlots)
        m_values[slot] = other.m_values[slot];
    if (GCommandManager* commands = GCommandManager::instance())
        commands->addHandler(this);
}

UCrossHairPreference::~UCrossHairPreference()
{
    if (GCommandManager* commands = GCommandManager::instance())
        commands->removeHandler(this);
    // A page or a copy may keep a value longer: it must not report to a gone preference.
    for (const OPtr<UValue>& value : m_values) {
        // The target is compared because a copy holds values that another preference made.
        // Detaching those as well would cut off a preference that is still alive.
        if (value && value->getTarget() == static_cast<CmObject*>(this))
            value->setTarget(nullptr, 0, false);
    }
}

tresult UCrossHairPreference::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IController>(iid, this, obj))
        return kResultOk;
    return GPreference::queryInterface(iid, obj);
}

UValue* UCrossHairPreference::findValue(const char8* name)
{
    // strcmp must not be given a null pointer; a null name counts as unknown.
    if (!name)
        return nullptr;
    for (const Slot slot : kAllSlots) {
        if (std::strcmp(name, kNames[slot].value) == 0)
            return valueOf(slot);
    }
    return nullptr;
}

CmObject* UCrossHairPreference::getObject(const char8* name)
{
    return findValue(name);
}

UValue* UCrossHairPreference::valueOf(Slot slot)
{
    // Later lookups return the same object, so controls with the same value name share one value
    // and the loops over existing values reach what the page shows.
    if (!m_values[slot]) {
        UValue* made = nullptr;
        switch (slot) {
        case kVerticalSlot:
        case kHorizontalSlot:
            made = new UValue;
            break;
        case kMaskWidthSlot:
            // Holds the width 1..3, although its text is in pixels: when the page shows 3, the
            // value, the setting and the stored forms hold 2.
            made = new CrossHairMaskWidthValue;
            break;
        case kMaskColorSlot:
        case kLineColorSlot:
            made = new UColorValue;
            break;
        default:
            made = new UIntValue(UPen::kSolid, UPen::kDotted);
            break;
        }
        m_values[slot] = adoptRef(made);
        // Only the target is set here, not the current setting. A fresh value shows the setting
        // after the next showSettings, which createEditor runs once the page is built.
        made->setTarget(this, 0, false);
    }
    return m_values[slot].get();
}

int32 UCrossHairPreference::currentInt(Slot slot) const
{
    // An existing value wins over the setting, so the attribute form includes edits that have not
    // been applied. With a setting of 1 and an edited width of 3, storeAttributes writes 3.
    UValue* value = existing(slot);
    return value ? value->getValue() : settingOf(slot);
}

void UCrossHairPreference::showSettings()
{
    // Runs before the values are filled, so that they receive the corrected colours. A setting of
    // 0x00FF0000 becomes 0xFFFF0000, while 0x80FF0000 has some alpha and stays as it is.
    if ((UCrossHairSettings::getMaskColor() & kAlphaMask) == 0)
        UCrossHairSettings::setMaskColor(UCrossHairSettings::getMaskColor() | kAlphaMask);
    if ((UCrossHairSettings::getLineColor() & kAlphaMask) == 0)
        UCrossHairSettings::setLineColor(UCrossHairSettings::getLineColor() | kAlphaMask);
    // A colour value's setValue tells its dependents only, not its target.
    for (const Slot slot : kAllSlots) {
        if (UValue* value = existing(slot))
            value->setValue(settingOf(slot));
    }
}

void UCrossHairPreference::resetToDefault()
{
    // Does nothing when no value has been made yet, for instance before a page was opened.
    for (const Slot slot : kAllSlots) {
        if (UValue* value = existing(slot))
            value->setValue(factoryOf(slot));
    }
}

void UCrossHairPreference::apply()
{
    // Slots without a value are skipped, which leaves their settings untouched instead of
    // overwriting them with a fresh value's content.
    for (const Slot slot : kAllSlots) {
        if (UValue* value = existing(slot))
            setSetting(slot, value->getValue());
    }
}

void UCrossHairPreference::saveToDefaults()
{
    FDefaults* section = FDefaultPool::global().getDefaults(kSection, 0, true);
    if (!section)
        return;
    // Reads the settings and not the values, unlike storeAttributes: edits on the page are saved
    // only after apply has run.
    for (const Slot slot : kAllSlots)
        section->setInt(kNames[slot].key, settingOf(slot));
}

void UCrossHairPreference::loadFromDefaults()
{
    FDefaults* section = FDefaultPool::global().getDefaults(kSection, 0, true);
    if (!section)
        return;
    for (const Slot slot : kAllSlots) {
        int32 stored = 0;
        // A missing key leaves its setting as it was. The stored number goes through setSetting
        // unchanged, so any nonzero number switches a line on.
        if (section->queryInt(kNames[slot].key, stored))
            setSetting(slot, stored);
    }
    showSettings();
}

bool UCrossHairPreference::storeAttributes(FAttributes& attributes)
{
    for (const Slot slot : kAttributeOrder)
        attributes.setInt64(kNames[slot].attribute, currentInt(slot));
    return true;
}

bool UCrossHairPreference::restoreAttributes(FAttributes& attributes)
{
    for (const Slot slot : kAttributeOrder) {
        int64 stored = 0;
        if (!attributes.getInt64(kNames[slot].attribute, stored))
            continue;
        // The line switches are on above 0; the others are 32-bit integers.
        const bool isSwitch = slot == kVerticalSlot || slot == kHorizontalSlot;
        // Switches are tested before narrowing: 4294967296 would become 0 as an int32 but still
        // counts as on here. A stored -1 means off, although setSetting by itself would take it as
        // on.
        setSetting(slot, isSwitch ? (stored > 0 ? 1 : 0) : int32(stored));
    }
    showSettings();
    return true;
}

OPtr<UView> UCrossHairPreference::createEditor(const URect& rect)
{
    UIWizard* wizard = UIWizard::current();
    if (!wizard)
        return nullptr;
    UIDescription* description = wizard->getDescription();
    // The built-in text is added only when the skin has no template of this name, so a skin can
    // supply its own page. Once added, it is found here and not added again.
    if (!description || !description->findTemplate(kTemplateName))
        wizard->addDescriptionText(kPageTemplateText, int32(std::strlen(kPageTemplateText)));
    OPtr<UView> view = wizard->createView(kTemplateName, this);
    if (!view)
        return nullptr;
    // Has to follow createView: building the page looks the values up and so creates them, and
    // showSettings fills only values that exist. It also replaces edits left unapplied in values
    // from an earlier page.
    showSettings();
    URect frame(view->getFrame());
    frame.moveTo(Point(rect.left, rect.top));
    view->setSize(frame, false);
    return view;
}

int32 UCrossHairPreference::handleMessage(FMessage& message)
{
    // Both command messages take the same path, so what CanInterpret answers cannot drift from
    // what Interpret accepts.
    const bool asking = message.isMessage("CanInterpret");
    if (asking || message.isMessage("Interpret"))
        return interpretCommand(message, asking);
    if (message.isMessage(UColorCell::kSelectedMessage))
        return chooseCellColor(message);
    return 0;
}

int32 UCrossHairPreference::interpretCommand(FMessage& message, bool asking)
{
    CmObject* object = message.getObject(GCommand::kActionAttribute);
    // The type is checked before the cast because the attribute may be absent or hold some other
    // object.
    auto* action = object && object->isTypeOf("GAction", true) ? static_cast<GAction*>(object) : nullptr;
    if (!action || action->getCategory() != kCommandCategory)
        return 0;
    Slot slot = kSlotCount;
    if (action->getName() == kToggleVertical)
        slot = kVerticalSlot;
    else if (action->getName() == kToggleHorizontal)
        slot = kHorizontalSlot;
    // kSlotCount marks a command of the right category that belongs to someone else; answering 0
    // leaves it unhandled.
    if (slot == kSlotCount)
        return 0;
    if (!asking)
        toggle(slot);
    return 1;
}

void UCrossHairPreference::toggle(Slot slot)
{
    // Starts from the setting, not from the value, so an unapplied edit of the checkbox does not
    // affect the result. The setting is written first, so whoever the value then notifies already
    // reads the new state.
    const int32 state = settingOf(slot) != 0 ? 0 : 1;
    setSetting(slot, state);
    if (UValue* value = existing(slot))
        value->setValueNotify(state, true);
}

int32 UCrossHairPreference::chooseCellColor(FMessage& message)
{
    CmObject* cell = message.getObject(UColorCell::kCellAttribute);
    // From here on the answer is 1 in every case, even when the cell has no colour value or the
    // dialog is not confirmed: the message counts as handled.
    if (!cell || !cell->isTypeOf("UControl", true))
        return 1;
    UValue* value = static_cast<UControl*>(cell)->getValueObject();
    if (!value || !value->isTypeOf("UColorValue", true))
        return 1;
    auto* colorValue = static_cast<UColorValue*>(value);
    UColor color;
    colorValue->getColor(color);
    UColorSelector selector(color, UColorSelector::kPlatformDialog);
    // The choice goes into the value only; the setting follows with apply.
    if (selector.run())
        colorValue->setColor(selector.getColor(), false);
    return 1;
}

void UCrossHairPreference::registerPreference(const char16* const* path, bool addCommands)
{
    // Checked before the commands are added, so they are not registered without a preference to
    // answer them. The preference created below joins the command handlers in its constructor.
    GPreferenceManager* manager = GPreferenceManager::instance();
    if (!manager)
        return;
    if (addCommands) {
        if (GCommandManager* commands = GCommandManager::instance())
            commands->addCommands(kCommands, int32(sizeof(kCommands) / sizeof(kCommands[0])));
    }
    manager->addPreference(new UCrossHairPreference, path, nullptr, false);
}

} // namespace Quillmark
