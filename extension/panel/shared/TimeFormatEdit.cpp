/*
 * Adds keypad entry to a time: onKey sends each key to a step that changes the field under the
 * cursor or moves the cursor. The steps share m_digitsTyped and m_modulus, which move together:
 * the modulus is 10 to the power of the digits typed plus one. startField sets both back whenever
 * entry begins anew in a field.
 */
#include "extension/panel/shared/TimeFormatEdit.h"

#include "ui/views/input/UKeyCode.h"

using namespace Quillmark;

namespace {

constexpr int64 kFirstModulus = 10;

int32 digitCount(int64 value)
{
    int32 count = 0;
    for (; value != 0; value /= 10)
        ++count;
    return count;
}

} // namespace

TimeFormatEdit::TimeFormatEdit(FUnknown* hostContext, KIV_Model* model, bool overwrite)
    : TimeFormat(hostContext, model)
    , m_overwrite(overwrite)
{
}

bool TimeFormatEdit::setFormat(int32 kind)
{
    if (kind < 0 || kind >= kKinds)
        return false;
    if (kind != this->kind()) {
        m_edited = false;
        m_cursor = 0;
        m_lastCursor = 0;
        startField();
    }
    return TimeFormat::setFormat(kind);
}

void TimeFormatEdit::selectField(int32 index)
{
    if (index < 0 || index >= fieldCount())
        return;
    m_cursor = index;
    startField();
}

void TimeFormatEdit::startField()
{
    m_digitsTyped = 0;
    m_modulus = kFirstModulus;
}

bool TimeFormatEdit::onKey(const UKeyCode& key)
{
    if (key.character >= u'0' && key.character <= u'9')
        typeDigit(key.character - u'0');
    else if (key.character == u'.')
        nextField();
    else if (key.virtualKey == UKeyCode::kBackspaceKey)
        removeDigit();
    else if (key.virtualKey == UKeyCode::kLeftKey)
        moveCursor(-1);
    else if (key.virtualKey == UKeyCode::kRightKey)
        moveCursor(1);
    else if (key.virtualKey == UKeyCode::kDeleteKey) {
        setDefaults();
        startField();
    } else
        return false;
    // Set after the key has acted, so that typeDigit can still see an untouched time and apply
    // overwrite.
    m_edited = true;
    return true;
}

void TimeFormatEdit::typeDigit(int32 digit)
{
    if (m_overwrite && !m_edited)
        setDefaults();
    // The modulus drops old digits: with 47 in a two-digit field, typing 3 gives 473 % 10 = 3, and
    // then 5 gives 35. In the last field, which has no successor, a further 8 gives 358 % 100 =
    // 58.
    setField(m_cursor, (field(m_cursor) * 10 + digit) % m_modulus);
    if (m_digitsTyped + 1 < digits(m_cursor)) {
        ++m_digitsTyped;
        m_modulus *= 10;
    } else if (m_cursor + 1 < fieldCount()) {
        ++m_cursor;
        startField();
    }
}

void TimeFormatEdit::nextField()
{
    // A field passed over without typing falls back to its default.
    if (m_digitsTyped == 0)
        setField(m_cursor, defaultField(m_cursor));
    if (m_cursor + 1 < fieldCount())
        ++m_cursor;
    startField();
}

void TimeFormatEdit::removeDigit()
{
    setField(m_cursor, field(m_cursor) / 10);
    if (m_digitsTyped > 0) {
        --m_digitsTyped;
        m_modulus /= 10;
        return;
    }
    // With nothing typed yet, the digits left count as typed, so entry continues behind them: 123
    // becomes 12, and a 4 then makes 124.
    m_digitsTyped = digitCount(field(m_cursor));
    m_modulus = kFirstModulus;
    for (int32 i = 0; i < m_digitsTyped; ++i)
        m_modulus *= 10;
}

void TimeFormatEdit::moveCursor(int32 step)
{
    const int32 target = m_cursor + step;
    if (target < 0 || target >= fieldCount())
        return;
    m_cursor = target;
    // Only the arrows record the field that resetEntry returns to.
    m_lastCursor = target;
    startField();
}
