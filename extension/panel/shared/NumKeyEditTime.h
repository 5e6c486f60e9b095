#pragma once

#include "extension/panel/shared/TimeFormatEdit.h"
#include "extension/panel/widgets/NumKeyEdit.h"

#include <string>
#include <vector>

class KIV_Model;

// A numeric field of a host time value, shown and entered field by field in the project's
// time format (TimeFormat's kinds): the keypad's digits go into the selected field, "." and
// the arrows move between fields, a touch on a field selects it, and Return writes the time
// through the value's IHostTimeValue (else its text). While the master unit's "NumericPad"
// setting is on at the focus, the field is a plain NumKeyEdit. At rest the bars-and-beats
// format is drawn as four number fields and the others as the value's text.
//
// Rules of use: as NumKeyEdit; the host context (which answers the update handler) and the
// model outlive the field. Main thread only.
class NumKeyEditTime : public NumKeyEdit {
public:
    static constexpr Quillmark::int32 kMaximumLength = 15;

    NumKeyEditTime(const Quillmark::URect& rect, Quillmark::IValue* value, Quillmark::FUnknown* hostContext,
        KIV_Model* model, const Quillmark::UFont& font, const Quillmark::UColor& colorA, const Quillmark::UColor& colorB);

    // NumKeyEdit's; a newly taken focus reads "NumericPad" and, without it, starts the time
    // editor afresh on the value in the project's format.
    void gainFocus() override;
    bool onKeyDown(const Quillmark::UKeyCode& key) override;
    // While focused (and not in numeric-pad mode) a touch selects the field under it.
    bool onMouseDown(Quillmark::UPoint& p) override;
    void drawContent(Quillmark::UDrawDevice& port, const Quillmark::Point& position) override;

    bool numericPadMode() const { return m_numericPad; }
    Quillmark::int32 timeFormat() const { return m_format; }
    const TimeFormatEdit& editor() const { return m_editor; }
    // The rectangle of the format's field in the field's coordinates (empty for none), as the
    // field lays its boxes out with port's font.
    Quillmark::Rect fieldRect(Quillmark::UDrawDevice& port, Quillmark::int32 field);

private:
    // One box of a format's row: a field (its index) or a separator (-1).
    struct Box {
        Quillmark::Rect rect;
        Quillmark::int32 field;
        std::u16string text;
        bool number;
    };

    // The boxes of time's fields in format, laid out leftwards from the field's right edge.
    std::vector<Box> layout(Quillmark::UDrawDevice& port, const TimeFormat& time, Quillmark::int32 format) const;
    void drawBoxes(Quillmark::UDrawDevice& port, const std::vector<Box>& boxes, const Quillmark::Point& position,
        Quillmark::int32 selected) const;
    Quillmark::String valueText();

    Quillmark::FUnknown* m_hostContext;
    KIV_Model* m_model;
    bool m_numericPad = false;
    Quillmark::int32 m_format = TimeFormat::kBars;
    TimeFormatEdit m_editor;
};
