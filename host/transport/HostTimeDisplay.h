#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/modules/host/IHostTimeDisplay.h"

#include <vector>

namespace Quillmark {
class UValue;
}

namespace hostsim {

class HostProject;
class HostTimeFormat;

// The host's time display: its setting "timeFormat" (the selector's value the user chose),
// the selector over its formats (by default, in order: bars and beats, seconds, timecode,
// feet and frames at 16 mm and at 35 mm, samples and user, of the kinds 0, 1, 2, 3, 3, 4
// and 2, the second of a kind with an option or the detail flag), and the time text that
// holds a position (in seconds), writes and reads it in the selected format and splits it
// into that format's display fields. The formats follow the project: bars, beats (of the
// signature's note value), sixteenths and ticks (120 a sixteenth) at its tempo, samples at
// its sample rate; timecode at 25 frames a second, the user format (timecode with the detail
// flag) at 30, film at 24 with 40 frames a foot at 16 mm and 16 at 35 mm. Texts are
// "1.1.1.0", "0:01:02.003", "00:00:00:00", "12'05", "12+05", "2400" and "00.00.00.00"; a text
// is read as its numbers in order, most significant first (a "-" before one makes it
// negative; bars, beats and sixteenths count from 1), so a sum of fields past their range
// reads as the time it adds up to. The fields are counted from 0, most significant first,
// with a field before the hours for seconds, timecode and user times; a position before 0 is
// split as 0. Main thread only.
class HostTimeDisplay final : public Quillmark::FObject,
                              public Quillmark::IHostTimeFormatSetting,
                              public Quillmark::IHostTimeDisplaySelector,
                              public Quillmark::IHostTimeText,
                              public Quillmark::ITimeTextPosition,
                              public Quillmark::ITimeTextFields {
    QM_REFCOUNT_METHODS(FObject)
public:
    // project outlives the display.
    explicit HostTimeDisplay(HostProject& project);
    ~HostTimeDisplay() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Replaces the formats by formats of these kinds; kind k of the second of its kind gets
    // the option (kind 3) or the detail flag (kind 2).
    void setFormatKinds(const std::vector<Quillmark::int32>& kinds);
    // The user's choice that "timeFormat" holds.
    void setTimeFormat(Quillmark::int32 selection);
    // The text of seconds in the user's chosen format, and the seconds of such a text; the
    // time text keeps its own position.
    Quillmark::String textOfTime(double seconds) const;
    double timeOfText(const Quillmark::char16* text) const;

    // IHostTimeFormatSetting
    Quillmark::IValue* getSettingValue(const Quillmark::char8* name) override;
    // IHostTimeDisplaySelector
    Quillmark::int32 getMinimum() override { return 0; }
    Quillmark::int32 getMaximum() override { return static_cast<Quillmark::int32>(m_formats.size()) - 1; }
    Quillmark::int32 getSelection() override { return m_selection; }
    Quillmark::tresult setSelection(Quillmark::int32 value, Quillmark::int32 flags) override;
    Quillmark::ITimeFormatDescriptor* getFormatDescriptor() override;
    // IHostTimeText
    Quillmark::tresult setText(const Quillmark::char16* text) override;
    Quillmark::tresult getText(Quillmark::char16* text, Quillmark::int32 size) override;
    // ITimeTextPosition
    Quillmark::tresult useSelector(Quillmark::IHostTimeDisplaySelector* selector) override;
    Quillmark::tresult setPosition(double position, Quillmark::int32 flags) override;
    double getPosition() override { return m_position; }
    // ITimeTextFields: the position's fields in the text's format.
    Quillmark::tresult getFields(Quillmark::ISegmentedTime* fields) override;

private:
    // The format at a place of the selector, null without one.
    const HostTimeFormat* formatAt(Quillmark::int32 place) const;
    // The display fields of seconds in a format (seconds without one).
    std::vector<Quillmark::int64> fieldsOf(double seconds, const HostTimeFormat* format) const;
    // The seconds of the numbers of a text in a format.
    double secondsOf(const std::vector<Quillmark::int64>& numbers, const HostTimeFormat* format) const;
    Quillmark::String textOf(double seconds, const HostTimeFormat* format) const;
    // The length of a tick in seconds at the project's tempo.
    double tickSeconds() const;

    HostProject& m_project;
    std::vector<Quillmark::OPtr<HostTimeFormat>> m_formats;
    Quillmark::OPtr<Quillmark::UValue> m_timeFormat;
    Quillmark::int32 m_selection = 0;
    // The format the text is written in.
    Quillmark::int32 m_textFormat = 0;
    double m_position = 0;
};

// One time display format of the host.
class HostTimeFormat final : public Quillmark::FObject, public Quillmark::ITimeFormatDescriptor {
    QM_REFCOUNT_METHODS(FObject)
public:
    HostTimeFormat(Quillmark::int32 kind, Quillmark::int32 option, Quillmark::int32 detailFlags)
        : m_kind(kind)
        , m_option(option)
        , m_detailFlags(detailFlags)
    {
    }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override
    {
        if (Quillmark::answerInterface<Quillmark::ITimeFormatDescriptor>(iid, this, obj))
            return Quillmark::kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    Quillmark::int32 getKind() override { return m_kind; }
    Quillmark::tresult getDetails(Quillmark::TimeFormatDetails* details) override;
    Quillmark::int32 getOption() override { return m_option; }

    Quillmark::int32 kind() const { return m_kind; }
    Quillmark::int32 option() const { return m_option; }
    Quillmark::int32 detailFlags() const { return m_detailFlags; }

private:
    Quillmark::int32 m_kind;
    Quillmark::int32 m_option;
    Quillmark::int32 m_detailFlags;
};

} // namespace hostsim
