/*
 * Stands in for one strip of a console window by turning what it is told to show into lines of the
 * host's record. Knob settings are also stored, and a knob's value is watched through the update
 * handler, so that a later change comes back to update and is recorded as well. Button settings
 * are checked and recorded but not kept. Calls with a row or button out of range change and record
 * nothing.
 */
#include "host/mixer/consoles/HostConsoleStrip.h"

#include "host/objects/HostRecord.h"
#include "host/objects/HostTexts.h"

#include "base/core/runtime/Assert.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/services/FObjectComparer.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "base/runtime/valueobjects/ValueText.h"

#include <cstdio>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace hostsim {

namespace {

// Keeps null and empty apart in the record: null gives none without quotes, an empty text gives a
// pair of quotes.
std::string consoleStripText(const char8* text)
{
    return text ? "\"" + std::string(text) + "\"" : "none";
}

std::string consoleStripArgb(uint32 argb)
{
    char text[16];
    // Pads to eight digits, so 0xFF8000 reads 00FF8000; with the terminator that takes 9 of the 16
    // characters.
    std::snprintf(text, sizeof text, "%08X", argb);
    return text;
}

} // namespace

HostConsoleStrip::HostConsoleStrip(std::string prefix, HostRecord& record, UpdateHandler& updates)
    : m_prefix(std::move(prefix))
    , m_record(record)
    , m_updates(updates)
{
    for (OPtr<UIntValue>& touch : m_touch)
        touch = adoptRef(new UIntValue(0, 1));
}

HostConsoleStrip::~HostConsoleStrip()
{
    // The null subject drops the strip from whatever values it still watches, before the members
    // release them.
    m_updates.removeDependent(nullptr, this);
}

tresult HostConsoleStrip::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IConsoleStrip>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

const HostConsoleStrip::KnobDisplay& HostConsoleStrip::knob(int32 row) const
{
    // The row is a precondition here, whereas the interface methods refuse a wrong one.
    QM_ASSERT(isRow(row), "a knob row of the strip");
    return m_knobs[static_cast<size_t>(row)];
}

bool HostConsoleStrip::isButton(int32 knob, int32 button)
{
    return isRow(knob) && button >= 0 && button < kButtonsPerKnob;
}

int32 HostConsoleStrip::setKnobDisplay(int32 row, IValue* value, const char8* text, int32 showMode, int32 style)
{
    if (!isRow(row))
        return 1;
    KnobDisplay& shown = m_knobs[static_cast<size_t>(row)];
    static_assert(kKnobRows == 2, "the other row is the one row beside this");
    // The other row may show the same value, which stays watched.
    const IValue* other = m_knobs[static_cast<size_t>(kKnobRows - 1 - row)].value.get();
    if (shown.value.get() != value) {
        // A value is watched once, however many rows show it. If both show A and row 0 turns to B,
        // A stays watched for row 1; when row 1 follows, A is dropped and B is not added again.
        // The old value is dropped before the assignment below can release it.
        if (shown.value && shown.value.get() != other)
            m_updates.removeDependent(shown.value.get(), this);
        if (value && value != other)
            m_updates.addDependent(value, this);
    }
    shown.value = value;
    shown.text = text ? text : "";
    shown.showMode = showMode;
    shown.style = style;
    recordEvent("knob " + std::to_string(row) + " display " + consoleStripText(text) + (value ? " value" : " no value")
        + " mode " + std::to_string(showMode) + " style " + std::to_string(style));
    return 0;
}

void HostConsoleStrip::setKnobColour(int32 row, uint32 argb)
{
    if (!isRow(row))
        return;
    m_knobs[static_cast<size_t>(row)].colour = argb;
    recordEvent("knob " + std::to_string(row) + " colour " + consoleStripArgb(argb));
}

IValue* HostConsoleStrip::getKnobTouch(int32 row)
{
    // No reference is added; the strip keeps the touch value.
    return isRow(row) ? static_cast<IValue*>(m_touch[static_cast<size_t>(row)].get()) : nullptr;
}

int32 HostConsoleStrip::setButtonDisplay(int32 knob, int32 button, IValue* value, const char8* text, int32 length)
{
    if (!isButton(knob, button))
        return 1;
    recordEvent("knob " + std::to_string(knob) + " button " + std::to_string(button) + " display " + consoleStripText(text)
        + (value ? " value" : " no value") + " length " + std::to_string(length));
    return 0;
}

int32 HostConsoleStrip::setButtonColour(int32 knob, int32 button, uint32 argb)
{
    if (!isButton(knob, button))
        return 1;
    recordEvent("knob " + std::to_string(knob) + " button " + std::to_string(button) + " colour " + consoleStripArgb(argb));
    return 0;
}

int32 HostConsoleStrip::setButtonMode(int32 knob, int32 button, int32 mode)
{
    if (!isButton(knob, button))
        return 1;
    recordEvent("knob " + std::to_string(knob) + " button " + std::to_string(button) + " mode " + std::to_string(mode));
    return 0;
}

void HostConsoleStrip::update(FUnknown* changed, int32 message)
{
    if (message != UValue::kChanged)
        return;
    // Goes on after a match, since both rows may show the changed value and each then gets its
    // line.
    for (int32 row = 0; row < kKnobRows; ++row) {
        IValue* value = m_knobs[static_cast<size_t>(row)].value.get();
        // The comparer decides, because two interface pointers to one object may differ in
        // address.
        if (!value || FObjectComparer::instance().isSameObject(changed, value) != kResultOk)
            continue;
        recordEvent("knob " + std::to_string(row) + " shows " + std::to_string(value->getValue()) + " "
            + consoleStripText(utf8Of(valueText(value).c_str()).c_str()));
    }
}

void HostConsoleStrip::recordEvent(const std::string& what)
{
    m_record.add(m_prefix + " " + what);
}

} // namespace hostsim
