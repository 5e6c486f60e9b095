#pragma once

#include "extension/panel/widgets/NumKeyEdit.h"

namespace Quillmark {
class IHostServiceDirectory;
}

// The numeric field of a control-room level: while the master unit's sound-level meter
// ("dBSPL") is on, it shows the value's dB figure plus the meter's offset ("%0.02f") and
// takes a typed figure as dB SPL, the offset taken off before the value is set. A text
// holding "-oo" (minus infinity) passes unchanged both ways. The switch and the offset are
// read anew at every display and every commit.
//
// A typed entry that does not begin with a number is refused while the meter is on
// (nothing is written); every commit is written inside an edit of the value.
//
// Rules of use: as NumKeyEdit; the owning page stores its host context with setHostContext
// before it activates the field, and the context outlives the field. While active the field
// is in the "dBSPL" setting's messenger group and redraws at once when the setting changes.
// Main thread only.
class VolumeNumKeyEdit : public NumKeyEdit {
public:
    using NumKeyEdit::NumKeyEdit;
    // Leaves the setting's group and drops the messages still queued for the field.
    ~VolumeNumKeyEdit() override;

    void setHostContext(Quillmark::IHostServiceDirectory* hostContext) { m_hostContext = hostContext; }

    // A level's host text as the control-room pages show it: while "dBSPL" of hostContext is
    // on and the text holds no "-oo", "%0.02f" of the offset plus the number the text begins
    // with (0 for none); otherwise the text unchanged.
    static std::u16string soundLevelText(Quillmark::IHostServiceDirectory* hostContext, const std::u16string& text);

    // Join and leave the setting's group on every call, then act as NumKeyEdit's.
    void activate() override;
    void deactivate() override;
    void commitText(const std::u16string& text) override;
    std::u16string getValueText() override;
    // "dBSPL" redraws the field while it has a value; the rest goes to NumKeyEdit.
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;

private:
    bool showsSoundLevel() const;

    Quillmark::IHostServiceDirectory* m_hostContext = nullptr;
};
