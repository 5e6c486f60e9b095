#pragma once

#include "extension/panel/shared/TimeFormat.h"

namespace Quillmark {
struct UKeyCode;
}

// A time with digit entry from the master unit's keypad: digits fill the field under the
// cursor and move on when it is full, "." takes the next field, the arrows move between
// fields, Backspace drops the last digit and Del clears the time to the kind's defaults.
// With overwrite, the first digit of an untouched time first puts every field to its
// default.
//
// Rules of use: as TimeFormat. A change of kind starts the entry afresh on the first field.
class TimeFormatEdit : public TimeFormat {
public:
    TimeFormatEdit(Quillmark::FUnknown* hostContext, KIV_Model* model, bool overwrite);

    bool setFormat(Quillmark::int32 kind) override;
    // One keypad key; false, changing nothing, for a key that is not taken.
    bool onKey(const Quillmark::UKeyCode& key);
    // Digits go into field index from its start (ignored outside the kind's fields).
    void selectField(Quillmark::int32 index);
    // Typing starts afresh in the field last chosen with the arrows.
    void resetEntry() { selectField(m_lastCursor); }
    // resetEntry, and the time counts as not edited.
    void startAfresh()
    {
        m_edited = false;
        resetEntry();
    }

    bool isEdited() const { return m_edited; }
    Quillmark::int32 cursor() const { return m_cursor; }
    Quillmark::int32 lastCursor() const { return m_lastCursor; }
    Quillmark::int32 digitsTyped() const { return m_digitsTyped; }

private:
    void typeDigit(Quillmark::int32 digit);
    void nextField();
    void removeDigit();
    void moveCursor(Quillmark::int32 step);
    void startField();

    bool m_overwrite;
    bool m_edited = false;
    Quillmark::int32 m_cursor = 0;
    Quillmark::int32 m_lastCursor = 0;
    Quillmark::int32 m_digitsTyped = 0;
    Quillmark::int64 m_modulus = 10;
};
