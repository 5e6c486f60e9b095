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

class HostTimeFormat;

// The host's time display: its setting "timeFormat" (the selector's value the user chose),
// the selector over its formats (by default, in order: bars and beats, seconds, timecode,
// feet and frames at 16 mm and at 35 mm, samples and user, of the kinds 0, 1, 2, 3, 3, 4
// and 2, the second of a kind with an option or the detail flag), and the time text that
// writes and reads a position (in seconds) in the selected format: "<format number>:<the
// position>". Main thread only.
class HostTimeDisplay final : public Quillmark::FObject,
                              public Quillmark::IHostTimeFormatSetting,
                              public Quillmark::IHostTimeDisplaySelector,
                              public Quillmark::IHostTimeText,
                              public Quillmark::ITimeTextPosition {
    QM_REFCOUNT_METHODS(FObject)
public:
    HostTimeDisplay();
    ~HostTimeDisplay() override;

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Replaces the formats by formats of these kinds; kind k of the second of its kind gets
    // the option (kind 3) or the detail flag (kind 2).
    void setFormatKinds(const std::vector<Quillmark::int32>& kinds);
    // The user's choice that "timeFormat" holds.
    void setTimeFormat(Quillmark::int32 selection);
    // The text of seconds in the user's chosen format ("<format number>:<seconds>"), and the
    // seconds of such a text; the time text keeps its own position.
    Quillmark::String textOfTime(double seconds) const;
    static double timeOfText(const Quillmark::char16* text);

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

private:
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

private:
    Quillmark::int32 m_kind;
    Quillmark::int32 m_option;
    Quillmark::int32 m_detailFlags;
};

} // namespace hostsim
