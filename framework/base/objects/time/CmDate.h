#pragma once

#include "base/objects/object/CmObject.h"
#include "base/objects/time/IDate.h"

namespace Quillmark {

class ConstString;
class String;

// A calendar date held as one Julian day number (Gregorian calendar throughout; 1 January
// 2000 is 2451545). Number 0 means no date. Wherever a year is given, a year below 100
// counts as 1900 plus that year, except in the day-of-year constructor, which has its own
// rule. Weekdays run 1 to 7 for Monday to Sunday, months 1 to 12.
//
// Code that knows only interfaces reaches a date through IDate, by the class ids
// IDate::iid and IDate::iidVersion1.
class CmDate : public CmObject {
    QM_CMOBJECT_CLASS(CmDate, CmObject)
public:
    // Format kinds of toString.
    enum FormatKind : int32 {
        kShortDate = 0,
        kLongDate = 1,
        kLongDateAlso = 2,
        kDefaultDate = 3,
    };

    CmDate() = default;
    explicit CmDate(uint32 julianDay);
    // 0 when the date does not exist.
    CmDate(int32 day, int32 month, int32 year);
    // The month by its English name (any letter case); 0 when the name is none or the
    // date does not exist.
    CmDate(int32 day, const ConstString& monthName, int32 year);
    // dayOfYear days after 31 December of the year before (not checked). Year 0 counts
    // from 1 January 1901, years 1 to 100 are 1901 to 2000, any other year is as given.
    CmDate(int32 dayOfYear, int32 year);
    CmDate(const CmDate& other);
    CmDate& operator=(const CmDate&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;

    bool isEqual(const CmObject* other) const override;
    int32 compare(const CmObject* other) const override;
    uint32 hash(uint32 tableSize) const override;
    bool readFromStream(CmStreamContext& context) override;
    bool writeToStream(CmStreamContext& context) override;
    // The day number as the integer attribute "Julian".
    bool storeAttributes(FAttributes& attributes) override;
    bool restoreAttributes(FAttributes& attributes) override;
    [[nodiscard]] CmObject* clone() const override;

    IDate* dateInterface() { return &m_interface; }

    uint32 julianDay() const { return m_julianDay; }
    void setJulianDay(uint32 julianDay) { m_julianDay = julianDay; }

    int32 getDay() const;
    int32 getMonth() const;
    int32 getYear() const;
    // Answers the month.
    int32 toYearMonthDay(int32& month, int32& day, int32& year) const;
    int32 dayOfWeek() const;
    const char8* dayName() const;
    const char8* monthName() const;
    // 1 for 1 January.
    int32 dayOfYear() const;
    // The day of the year on which month begins in this date's year; 0 for a month
    // outside 1 to 12.
    int32 firstDayOfMonth(int32 month) const;
    int32 dayOfYearOfMonthStart() const;
    bool isLeapYear() const;
    // The latest date before this one on weekday; date 0 for a weekday outside 1 to 7 or a
    // name that is none.
    CmDate previous(int32 weekday) const;
    CmDate previous(const ConstString& weekdayName) const;

    // The date n days later (earlier for a negative n).
    CmDate addDays(int32 n) const;
    // A date whose day number is this one's minus other's: the count of days between
    // them, read as int32 when other is the later date.
    CmDate difference(const CmDate& other) const;
    // Each keeps the other two parts and refuses, leaving the date unchanged, a value that
    // would make the date not exist.
    bool setDay(int32 day);
    bool setMonth(int32 month);
    bool setYear(int32 year);
    // Today's local date.
    void setToday();

    // The date in the user-interface language: short for kShortDate and kDefaultDate,
    // with names for kLongDate and kLongDateAlso. False, out unchanged, for date 0 or when
    // the system gives no text.
    bool toString(String& out, int32 formatKind) const;
    // Reads a date in one of the user-interface language's forms; false, unchanged, when
    // the text is none.
    bool fromText(const char16* text);

    static bool isLeapYear(int32 year);
    // 0 for a month outside 1 to 12.
    static int32 daysInMonth(int32 month, int32 year);
    // Without the two-digit rule.
    static bool isValidDate(int32 day, int32 month, int32 year);
    // 0 when the date does not exist.
    static uint32 julianDay(int32 day, int32 month, int32 year);
    // The date of a day number (meaningless for 0); answers the month.
    static int32 toYearMonthDay(uint32 julianDay, int32& month, int32& day, int32& year);
    // English names; null outside 1 to 7 and 1 to 12.
    static const char8* dayNameOf(int32 weekday);
    static const char8* monthNameOf(int32 month);
    // By English name in any letter case; 0 when the text names none.
    static int32 dayOfWeekFromName(const ConstString& text);
    static int32 monthFromName(const ConstString& text);

private:
    // The IDate face: reference counting and queries are the date's.
    class Interface : public IDate {
    public:
        explicit Interface(CmDate& date)
            : m_date(date)
        {
        }
        tresult queryInterface(const FUID& iid, void** obj) override;
        uint32 addRef() override;
        uint32 release() override;
        tresult getDay(int32* day) override;
        tresult getMonth(int32* month) override;
        tresult getYear(int32* year) override;
        tresult setToday() override;
        tresult getText(int32 formatKind, char16 text[kTextSize]) override;
        tresult setDay(int32 day) override;
        tresult setMonth(int32 month) override;
        tresult setYear(int32 year) override;

    private:
        CmDate& m_date;
    };

    uint32 m_julianDay = 0;
    Interface m_interface { *this };
};

} // namespace Quillmark
