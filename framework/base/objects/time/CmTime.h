#pragma once

#include "base/objects/object/CmObject.h"
#include "base/objects/time/ITime.h"

namespace Quillmark {

class CmDate;
class ConstString;
class String;

// A point in time to the second: seconds since 1 January 1901, 00:00 UTC, in 32 bits
// (up to 7 February 2037). A value made from a time of day alone counts from 00:00 of
// that first day, in local standard time.
//
// Local times follow the rules of the system's time zone (TZ) at the instant in question,
// daylight-saving time included. Values of the first day are times of day alone: they
// convert with the zone's standard offset and never fall in daylight-saving time.
//
// Code that knows only interfaces reaches a time through ITime, also by the class id
// ITime::iid.
class CmTime : public CmObject {
    QM_CMOBJECT_CLASS(CmTime, CmObject)
public:
    // How the constructor from a date reads its hour, minute and second.
    enum Clock : int32 {
        // Local standard time, daylight saving never applied.
        kStandardTime,
        // The local wall clock. An hour that occurs twice is read as its first
        // occurrence; an hour skipped at the change to daylight-saving time counts with
        // the offset before the change.
        kWallClock,
    };

    CmTime() = default;
    explicit CmTime(uint32 seconds)
        : m_seconds(seconds)
    {
    }
    // A time of day alone, in local standard time.
    CmTime(int32 hour, int32 minute, int32 second);
    // Dates outside the range give its first or last second.
    CmTime(const CmDate& date, int32 hour, int32 minute, int32 second, Clock clock = kStandardTime);
    // The wall-clock time of date at the local hour, minute and second of timeOfDay.
    CmTime(const CmDate& date, const CmTime& timeOfDay);
    CmTime(const CmTime& other);
    CmTime& operator=(const CmTime&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    // Equal to, and ordered against, another CmTime by the seconds as unsigned numbers.
    bool isEqual(const CmObject* other) const override;
    int32 compare(const CmObject* other) const override;
    uint32 hash(uint32 tableSize) const override;
    // The seconds as one uint32.
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    // The seconds as the integer attribute "Seconds".
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    [[nodiscard]] CmObject* clone() const override;

    ITime* timeInterface() { return &m_interface; }

    uint32 getSeconds() const { return m_seconds; }
    void setSeconds(uint32 seconds) { m_seconds = seconds; }

    // The parts of the stored value itself, in UTC.
    int32 getHour() const { return static_cast<int32>(m_seconds % 86400 / 3600); }
    int32 getMinute() const { return static_cast<int32>(m_seconds % 3600 / 60); }
    int32 getSecond() const { return static_cast<int32>(m_seconds % 60); }

    // The parts of the local time.
    void getLocalTime(int32& hour, int32& minute, int32& second) const;
    // Sets date to the local date.
    void getDate(CmDate& date) const;
    // The current local time of day, as a time of day alone.
    void setToNow();

    // The local time of day in the user-interface language's time form. False, out
    // unchanged, when the system gives no text.
    bool toString(String& out, bool withSeconds) const;
    // Reads a time of day alone (a time of day value), or a date with or without a time
    // of day (wall-clock time) in the user-interface language's forms. False, the value
    // unchanged, for text that is neither.
    bool parse(const ConstString& text);

private:
    // The ITime face: reference counting and queries are the time's.
    class Interface : public ITime {
    public:
        explicit Interface(CmTime& time)
            : m_time(time)
        {
        }
        tresult queryInterface(const FUID& iid, void** obj) override;
        uint32 addRef() override;
        uint32 release() override;
        tresult getHour(int32* hour) override;
        tresult getMinute(int32* minute) override;
        tresult getSecond(int32* second) override;
        tresult setToNow() override;
        tresult getDate(FUnknown* date) override;

    private:
        CmTime& m_time;
    };

    uint32 m_seconds = 0;
    Interface m_interface { *this };
};

} // namespace Quillmark
