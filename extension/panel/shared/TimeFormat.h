#pragma once

#include "base/core/object/Types.h"
#include "base/core/string/String.h"

#include <array>

class KIV_Model;

namespace Quillmark {
class FUnknown;
}

// A time position or length of the host's project in one of its seven display formats (kinds
// 0 to 6: bars and beats, seconds, timecode, feet at 16 mm and at 35 mm, samples, user), held
// as up to four fields, most significant first, each kept to its digit count. The host splits
// seconds and texts into the fields, so the panel shows what the host shows; without the
// host's time conversion the fields stay as they are and seconds() answers -1. In duration
// mode the musical fields count from 0 and texts are read without the host.
//
// Rules of use: the owner constructs it in place with the host context and the project model,
// which it holds without a reference and which outlive it. Main thread only; nothing from
// the host is kept between calls.
class TimeFormat {
public:
    static constexpr Quillmark::int32 kKinds = 7;
    static constexpr Quillmark::int32 kMaxFields = 4;
    enum Kind : Quillmark::int32 { kBars,
        kSeconds,
        kTimecode,
        kFeet16,
        kFeet35,
        kSamples,
        kUser };

    TimeFormat(Quillmark::FUnknown* hostContext, KIV_Model* model);
    virtual ~TimeFormat() = default;
    TimeFormat(const TimeFormat&) = default;
    TimeFormat& operator=(const TimeFormat&) = default;

    // Changes the kind, carrying the time over through the host in seconds; false (the kind
    // kept) for a kind outside 0 to 6.
    virtual bool setFormat(Quillmark::int32 kind);
    void setSeconds(double seconds);
    // The time in seconds as the host reads the text of the fields; -1 without the host.
    double seconds() const;
    void setText(const Quillmark::String& text);
    Quillmark::String toString() const;
    // The field becomes value cut to its digit count (the sign of value kept); ignored for an
    // index outside the kind's fields.
    void setField(Quillmark::int32 index, Quillmark::int64 value);
    Quillmark::int64 field(Quillmark::int32 index) const { return m_fields.at(size_t(index)); }
    // Every field takes the kind's default.
    void setDefaults();
    // The zero time: the start of the project for bars and beats (through the host), every
    // field 0 for the other kinds.
    void setZero();

    Quillmark::int32 kind() const { return m_kind; }
    Quillmark::int32 fieldCount() const { return m_fieldCount; }
    bool durationMode() const { return m_durationMode; }
    void setDurationMode(bool on) { m_durationMode = on; }

protected:
    Quillmark::int64 defaultField(Quillmark::int32 index) const;
    Quillmark::int32 digits(Quillmark::int32 index) const;

private:
    // Steps 1 to 5 of the host conversion: select the kind's format, give the converter the
    // time (seconds, or text when text is not null) and take the host's fields over.
    void convertThroughHost(double seconds, const Quillmark::String* text);
    void takeHostFields(const std::array<Quillmark::int64, 6>& host, Quillmark::int32 count, bool countFromOne);
    void readDuration(const Quillmark::String& text);
    Quillmark::String timecodeText() const;

    Quillmark::FUnknown* m_hostContext;
    KIV_Model* m_model;
    bool m_durationMode = false;
    Quillmark::int32 m_kind = kBars;
    Quillmark::int32 m_fieldCount = kMaxFields;
    std::array<Quillmark::int64, kMaxFields> m_fields { 1, 1, 1, 0 };
};
