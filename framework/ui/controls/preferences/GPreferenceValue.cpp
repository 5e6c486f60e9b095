/*
 * Builds the controls for a preference item and moves its state between the application behind the
 * callback, the current value, the edit copy that a control changes, and a section of the default
 * pool. createEditor refreshes the value and copies it into the edit copy, apply assigns the copy
 * back, and endEdit drops it. A change of the value comes back through notify, which hands the new
 * state to the callback. Actions bypass apply: a change of their edit copy goes on to the value at
 * once.
 */
#include "ui/controls/preferences/GPreferenceValue.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/objects/text/FLanguage.h"
#include "base/preferences/FDefaultPool.h"
#include "base/preferences/FDefaults.h"
#include "base/runtime/valueobjects/UFloatValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/controls/edit/UPasswordDisplay.h"
#include "ui/controls/edit/UTextEdit.h"
#include "ui/controls/optionmenu/UOptionMenu.h"
#include "ui/controls/text/UTextDisplay.h"
#include "ui/controls/valueboxes/UValueBox.h"
#include "ui/views/labels/ULabel.h"
#include "ui/views/panes/UFrame.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/view/UView.h"

#include <algorithm>

namespace Quillmark {

namespace {

// The slider style of the two slider kinds, and the style of the slider frame's frame and
// text display.
constexpr int32 kPreferenceSliderStyle = 1032;
constexpr int32 kPreferenceFrameKind = 3;
constexpr uint32 kPreferenceTextDisplayStyle = 514;
// The slider row: the width of its "min" and "max" labels, what the slider leaves of
// twice the label width for them, and the gaps after the slider and before the title.
constexpr int32 kRangeLabelWidth = 20;
constexpr int32 kRangeLabelsRoom = 46;
constexpr int32 kMaxLabelGap = 3;
constexpr int32 kTitleGap = 10;

// Shared by all items and read while a control is being built, so a later setLabelWidth leaves
// controls that already exist as they are.
int32 g_preferenceLabelWidth = GPreferenceValue::kLabelWidth;

bool widenLabelsForDoubleByteLanguages(OneTimeProcedure&)
{
    if (FLanguage::isDoubleByteLanguage(FLanguage::uiLanguageIndex()))
        GPreferenceValue::setLabelWidth(GPreferenceValue::kWideLabelWidth);
    return true;
}

OneTimeProcedure preferenceLabelWidthProcedure { true, widenLabelsForDoubleByteLanguages, "GPreferenceValue", 50 };

// Picks the value's class, which later also decides how storeInto and loadFromDefaults treat the
// entry. Kinds without a case of their own, the option menu and an unknown kind included, get the
// integer value.
OPtr<UValue> valueForKind(int32 kind, const char16* title)
{
    switch (kind) {
    case GPreferenceValue::kCheckBox:
    case GPreferenceValue::kAction:
        return adoptRef(new UValue);
    case GPreferenceValue::kTextEdit:
    case GPreferenceValue::kPassword:
        return adoptRef<UValue>(new UStringValue(title));
    default:
        return adoptRef<UValue>(new UIntValue(0, GPreferenceValue::kDefaultMaximum));
    }
}

// The clone keeps the class of the value, so a float value gets float copies. adoptRef takes over
// the reference that clone returns.
OPtr<UValue> cloneOf(UValue& value) { return adoptRef(static_cast<UValue*>(value.clone())); }

// The width a titled text control leaves its value when its label is labelWidth wide.
int32 valueWidthBeside(const URect& rect, int32 labelWidth)
{
    // Clamped because a wide label can exceed the rectangle: 200 wide with a label of 240 gives 0,
    // not -40.
    return std::max(0, rect.right - rect.left - labelWidth);
}

OPtr<ULabel> rangeLabel(const URect& rect, const char16* text, int32 alignment, UScheme& scheme)
{
    OPtr<ULabel> label = adoptRef(new ULabel(rect, text, alignment, 0));
    label->setFont(scheme.getFont(UScheme::kTinyLabelFont));
    return label;
}

// "min", the slider, "max" and, where room is left, the title in a row.
OPtr<UView> sliderRow(const URect& rect, UValue* value, const String& title, UScheme& scheme)
{
    const int32 height = rect.bottom - rect.top;
    const int32 width = rect.right - rect.left;
    // With a label width of 80 the slider is 2 * 80 - 46 = 114 wide and ends at 134; "max" spans
    // 137 to 157 and the title starts at 167.
    const int32 sliderWidth = 2 * GPreferenceValue::labelWidth() - kRangeLabelsRoom;
    OPtr<UView> row = adoptRef(new UView(rect, nullptr));
    row->addSubview(rangeLabel(URect(0, 0, kRangeLabelWidth, height), u"min", ULabel::kRight, scheme).take());
    const int32 sliderRight = kRangeLabelWidth + sliderWidth;
    if (OPtr<UView> slider = scheme.createControl(UScheme::kSlider, URect(kRangeLabelWidth, 0, sliderRight, height),
            kPreferenceSliderStyle, value, nullptr))
        row->addSubview(slider.take());
    const int32 maxLeft = sliderRight + kMaxLabelGap;
    row->addSubview(
        rangeLabel(URect(maxLeft, 0, maxLeft + kRangeLabelWidth, height), u"max", ULabel::kLeft, scheme).take());
    const int32 titleLeft = maxLeft + kRangeLabelWidth + kTitleGap;
    // In a row too narrow for it the title is left out, as a label from titleLeft to width would
    // have no positive width.
    if (titleLeft < width)
        row->addSubview(new ULabel(URect(titleLeft, 0, width, height), title.wideText(), ULabel::kLeft, 0));
    return row;
}

// A titled frame around the slider and the value's text below it.
OPtr<UView> sliderFrame(const URect& rect, UValue* value, const String& title, UScheme& scheme)
{
    const int32 margin = scheme.getMetric(UScheme::kMargin);
    const int32 line = scheme.getMetric(UScheme::kDataFieldHeight);
    const int32 sliderWidth = 2 * GPreferenceValue::labelWidth();
    // Room for two lines with a margin above, between and below. With a margin of 5 and a line of
    // 20 the slider lies at 5 to 25, the text at 30 to 50, and the frame is 55 high.
    const URect frameRect(0, 0, sliderWidth + 2 * margin, 2 * line + 3 * margin);
    OPtr<UFrame> frame = adoptRef(new UFrame(frameRect, kPreferenceFrameKind, title.wideText()));
    if (OPtr<UView> slider = scheme.createControl(UScheme::kSlider,
            URect(margin, margin, margin + sliderWidth, margin + line), kPreferenceSliderStyle, value, nullptr))
        frame->addSubview(slider.take());
    const int32 textTop = 2 * margin + line;
    frame->addSubview(new UTextDisplay(URect(margin, textTop, margin + sliderWidth, textTop + line),
        kPreferenceTextDisplayStyle, value, nullptr, 0));
    // Takes only its position from rect; the size is the frame's, so the result can be larger or
    // smaller than the rectangle asked for.
    OPtr<UView> holder = adoptRef(new UView(URect(rect.left, rect.top, rect.left + frameRect.right,
                                                rect.top + frameRect.bottom),
        nullptr));
    holder->addSubview(frame.take());
    return holder;
}

// The unit after the value of a text control.
OPtr<UView> withUnit(OPtr<UTextDisplay> display, const String& unit)
{
    if (!unit.isEmpty())
        display->setUnits(unit.wideText());
    return display;
}

} // namespace

GPreferenceValue::GPreferenceValue(int32 kind, const char16* title, UValue* value)
    : GPreferenceValue(kind, title, nullptr, 0, value)
{
}

GPreferenceValue::GPreferenceValue(int32 kind, const char16* title, Callback callback, int32 tag, UValue* value)
    : GPreference(title)
    , m_kind(kind)
{
    // The caller's reference to a given value passes to the item, so the caller must not release
    // it afterwards.
    m_value = value ? adoptRef(value) : valueForKind(kind, title);
    if (callback)
        setCallback(callback, tag);
    // Cloned after setCallback has filled the value, so that the default holds the application's
    // state at construction and not the initial state of a fresh value.
    m_default = cloneOf(*m_value);
    m_default->setTarget(this, kDefaultTag, false);
}

// The values keep the target they had; the new item does not make itself their target. Their
// changes therefore go on reaching the item that was the target before, not this one.
GPreferenceValue::GPreferenceValue(const GPreferenceValue& other)
    : GPreference(other)
    , m_kind(other.m_kind)
    , m_callback(other.m_callback)
    , m_unit(other.m_unit)
    , m_commandName(other.m_commandName)
    , m_value(other.m_value)
    , m_default(other.m_default)
    , m_editCopy(other.m_editCopy)
{
}

GPreferenceValue::~GPreferenceValue()
{
    // The values may outlive the item (the application or a control holds them): none
    // keeps pointing at it.
    for (UValue* value : { m_value.get(), m_default.get(), m_editCopy.get() }) {
        // Values can be shared with a copy of the item or given another target, so only a link to
        // this very item is cut.
        if (value && value->getTarget() == this)
            value->setTarget(nullptr, value->getTag(), false);
    }
}

void GPreferenceValue::setCallback(Callback callback, int32 tag)
{
    // Passing null clears only the callback; the value keeps its target and tag.
    m_callback = callback;
    if (!callback)
        return;
    m_value->setTarget(this, tag, false);
    fill(m_value);
}

int32 GPreferenceValue::labelWidth() { return g_preferenceLabelWidth; }

void GPreferenceValue::setLabelWidth(int32 width) { g_preferenceLabelWidth = width; }

void GPreferenceValue::fill(UValue* value)
{
    if (m_callback)
        m_callback(value, kFill);
}

void GPreferenceValue::takeOver(UValue* value)
{
    if (m_callback)
        m_callback(value, kTakeOver);
}

// Assigns with the target detached, so that the change does not arrive in notify and start a
// further transfer. Target, tag and ownership are put back afterwards.
void GPreferenceValue::copyQuietly(UValue& from, UValue& to)
{
    CmObject* target = to.getTarget();
    const int32 tag = to.getTag();
    const bool owned = (to.flags() & UValue::kOwnsTarget) != 0;
    // Where the value owns its target, detaching could release the last reference to it. This
    // extra one keeps the target alive until it is attached again.
    if (owned)
        target->addRef();
    to.setTarget(nullptr, tag, false);
    to.assign(&from);
    to.setTarget(target, tag, owned);
}

void GPreferenceValue::prepareEditCopy()
{
    if (!m_editCopy) {
        m_editCopy = cloneOf(*m_value);
        m_editCopy->setTarget(this, kEditTag, false);
    }
    // The application may have changed its state since the last fill; without this the control
    // would open with an old one.
    fill(m_value);
    // For an action, a change of the edit copy counts as a press and notify passes it on to the
    // value. Refreshing the copy has to be quiet, or opening the editor could trigger the action.
    if (m_kind == kAction)
        copyQuietly(*m_value, *m_editCopy);
    else
        m_editCopy->assign(m_value);
}

OPtr<UView> GPreferenceValue::createEditor(const URect& rect)
{
    prepareEditCopy();
    return createControl(rect);
}

OPtr<UView> GPreferenceValue::createControl(const URect& rect)
{
    // Without a scheme there is no view, but the edit copy already exists by then and stays until
    // endEdit.
    UScheme* scheme = currentScheme();
    if (!scheme)
        return nullptr;
    const int32 label = labelWidth();
    UValue* edit = m_editCopy;
    const char16* shownTitle = title().wideText();
    switch (m_kind) {
    case kCheckBox:
        return scheme->createControl(UScheme::kCheckBox,
            URect(rect.left, rect.top, rect.right, rect.top + scheme->getMetric(UScheme::kCheckBoxHeight)), 0, edit,
            shownTitle);
    case kTextEdit:
        // Text, list and password controls reserve two label widths, the value box one: in 300
        // with a label width of 80, that leaves 140 against 220 for the value.
        return withUnit(adoptRef<UTextDisplay>(new UTextEdit(rect, 0, edit, shownTitle, valueWidthBeside(rect, 2 * label))),
            m_unit);
    case kOptionMenu:
        return adoptRef<UView>(new UOptionMenu(rect, 0, edit, shownTitle, valueWidthBeside(rect, 2 * label)));
    case kValueBox:
        return withUnit(adoptRef<UTextDisplay>(new UValueBox(rect, 0, edit, shownTitle, valueWidthBeside(rect, label))),
            m_unit);
    case kSliderRow:
        return sliderRow(rect, edit, title(), *scheme);
    case kSliderFrame:
        return sliderFrame(rect, edit, title(), *scheme);
    // The button takes its size from the scheme and only its top left corner from rect.
    case kAction: {
        OPtr<UView> button = scheme->createControl(UScheme::kTextButton,
            URect(rect.left, rect.top, rect.left + scheme->getMetric(UScheme::kButtonWidth),
                rect.top + scheme->getMetric(UScheme::kButtonHeight)),
            0, edit, shownTitle);
        if (button)
            button->setAttach(UView::kAttachLeft);
        return button;
    }
    case kPassword:
        return withUnit(
            adoptRef<UTextDisplay>(new UPasswordDisplay(rect, 0, edit, shownTitle, valueWidthBeside(rect, 2 * label))),
            m_unit);
    default:
        return nullptr;
    }
}

void GPreferenceValue::resetToDefault()
{
    // Changes just the edit copy, so the value keeps its state until apply. Actions are left out
    // because assigning to their copy would set them off through notify.
    if (m_editCopy && m_kind != kAction)
        m_editCopy->assign(m_default);
}

void GPreferenceValue::apply()
{
    // The assignment reaches the callback through notify, so takeOver is not called here. An
    // action has nothing left to apply, its changes having gone to the value already.
    if (m_editCopy && m_kind != kAction)
        m_value->assign(m_editCopy);
}

void GPreferenceValue::endEdit()
{
    // A control may still hold the copy after the item lets go of it, so the link back is cut
    // first. Changes that were not applied are lost with the copy.
    if (m_editCopy)
        m_editCopy->setTarget(nullptr, kEditTag, false);
    m_editCopy = nullptr;
}

FDefaults* GPreferenceValue::boundSection() const
{
    return FDefaultPool::global().getDefaults(section().narrowText(), 0, true);
}

bool GPreferenceValue::storeInto(FDefaults& defaults, bool onlyWhereMissing)
{
    const char8* name = key().narrowText();
    if (onlyWhereMissing && defaults.contains(name))
        return false;
    // The order and types must match loadFromDefaults: text, then float, and an integer for
    // everything else, on/off values included.
    if (UStringValue* text = UStringValue::cast(m_value))
        defaults.setString(name, text->getString().wideText());
    else if (UFloatValue* number = UFloatValue::cast(m_value))
        defaults.setFloat(name, number->getFloat());
    else
        defaults.setInt(name, m_value->getValue());
    return true;
}

bool GPreferenceValue::bind(const char8* section, const char8* key)
{
    GPreference::bind(section, key);
    FDefaults* defaults = boundSection();
    if (!defaults)
        return false;
    // Filled first so that a missing key starts with the application's state. An entry that exists
    // is left alone, and bind then answers false, just as it does without a section.
    fill(m_value);
    return storeInto(*defaults, true);
}

void GPreferenceValue::saveToDefaults()
{
    if (!isBound())
        return;
    // Saves the value, not the edit copy: changes still waiting for apply are not written.
    fill(m_value);
    if (FDefaults* defaults = boundSection())
        storeInto(*defaults, false);
}

void GPreferenceValue::loadFromDefaults()
{
    FDefaults* defaults = isBound() ? boundSection() : nullptr;
    if (!defaults)
        return;
    const char8* name = key().narrowText();
    UStringValue* text = UStringValue::cast(m_value);
    UFloatValue* number = UFloatValue::cast(m_value);
    if (!m_callback) {
        if (text)
            text->setString(defaults->getString(name));
        else if (number)
            number->setFloat(static_cast<float>(defaults->getFloat(name)));
        else
            m_value->setValue(defaults->getInt(name));
        return;
    }
    // With a callback the stored state goes into a separate value, so that the application can
    // judge it before m_value changes. A string value is built directly from the stored text;
    // other classes are cloned.
    OPtr<UValue> stored = text ? adoptRef<UValue>(new UStringValue(defaults->getString(name))) : cloneOf(*m_value);
    // The callback can tell values apart by their tag, so the temporary one carries the same tag
    // as m_value.
    stored->setTag(m_value->getTag());
    if (UFloatValue* storedNumber = UFloatValue::cast(stored))
        storedNumber->setFloat(static_cast<float>(defaults->getFloat(name)));
    else if (!text)
        stored->setValue(defaults->getInt(name));
    // The application takes the stored state, then m_value is filled with what it made of it. If 7
    // is stored and the callback limits it to 5, m_value ends up with 5.
    takeOver(stored);
    fill(m_value);
}

void GPreferenceValue::notify(CmObject* sender, int32 message)
{
    if (message != UValue::kChanged) {
        GPreference::notify(sender, message);
        return;
    }
    // Decided by the sender, not by its tag. An edit copy of any kind but kAction falls through
    // here, which is what holds its changes back until apply.
    if (sender == m_default.get())
        copyQuietly(*m_default, *m_value);
    else if (sender == m_value.get())
        takeOver(m_value);
    else if (sender == m_editCopy.get() && m_kind == kAction)
        m_value->assign(m_editCopy);
}

bool GPreferenceValue::storeAttributes(FAttributes& attributes)
{
    if (m_editCopy)
        return m_editCopy->storeAttributes(attributes);
    fill(m_value);
    return m_value->storeAttributes(attributes);
}

bool GPreferenceValue::restoreAttributes(FAttributes& attributes)
{
    if (m_editCopy)
        return m_editCopy->restoreAttributes(attributes);
    const bool restored = m_value->restoreAttributes(attributes);
    // Called whatever restoreAttributes answered. While an edit copy exists the restored state
    // goes there instead, and the callback hears of it once apply assigns the copy.
    takeOver(m_value);
    return restored;
}

} // namespace Quillmark
