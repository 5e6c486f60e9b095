/*
 * Converts between calendar dates and one Julian day number, and rests comparison, arithmetic,
 * storage and text on that number. The static julianDay and toYearMonthDay are the two directions
 * of the conversion; the setters split the number, check the changed parts with isValidDate and
 * join them again. A name or date that does not exist becomes 0 on the way, so constructors need
 * no error path. The nested Interface passes IDate calls on to the date that contains it.
 */
#include "base/objects/time/CmDate.h"

#include "base/core/string/String.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/text/FLanguage.h"
#include "base/objects/streams/FStream.h"
#include "platform/locale/DateText.h"
#include "platform/locale/LocalTime.h"

#include <limits>

namespace Quillmark {

QM_REGISTER_CLASS(CmDate, &CmObject::metaClassRecord);

namespace {

FUnknown* createDateInterface()
{
    return (new CmDate)->dateInterface();
}

// Both class ids share one creator, and queryInterface answers both with the same interface.
MetaClass dateRecord(nullptr, &createDateInterface, &IDate::iid);
MetaClass dateRecordVersion1(nullptr, &createDateInterface, &IDate::iidVersion1);

// Day number of 1 March of year 0, less one: the origin of the month-from-March count.
constexpr int64 kMarchEpoch = 1721119;
// Both spans are divided by 4 after multiplying, which spreads the leap days: a century averages
// 36524.25 days and a year 365.25.
constexpr int64 kDaysIn400Years = 146097;
constexpr int64 kDaysIn4Years = 1461;

constexpr const char8* kDayNames[7] = {
    "Monday",
    "Tuesday",
    "Wednesday",
    "Thursday",
    "Friday",
    "Saturday",
    "Sunday",
};
constexpr const char8* kMonthNames[12] = {
    "January",
    "February",
    "March",
    "April",
    "May",
    "June",
    "July",
    "August",
    "September",
    "October",
    "November",
    "December",
};
// indexOfName upper-cases only the text it is given, so the names it searches must be in capitals
// already.
constexpr const char8* kUpperDayNames[7] = {
    "MONDAY",
    "TUESDAY",
    "WEDNESDAY",
    "THURSDAY",
    "FRIDAY",
    "SATURDAY",
    "SUNDAY",
};
constexpr const char8* kUpperMonthNames[12] = {
    "JANUARY",
    "FEBRUARY",
    "MARCH",
    "APRIL",
    "MAY",
    "JUNE",
    "JULY",
    "AUGUST",
    "SEPTEMBER",
    "OCTOBER",
    "NOVEMBER",
    "DECEMBER",
};
constexpr int32 kMonthLengths[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
// The day of the year on which each month begins in a common year; firstDayOfMonth adds the leap
// day from March on.
constexpr int32 kMonthStarts[12] = { 1, 32, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335 };

int32 fullYear(int32 year)
{
    // 99 becomes 1999, while 100 stays the year 100.
    return year < 100 ? 1900 + year : year;
}

// The position of text, upper-cased, in names (searched from the last), plus 1; 0 when it
// is none of them.
int32 indexOfName(const ConstString& text, const char8* const* names, int32 count)
{
    String upper(text);
    upper.toUpper();
    for (int32 index = count - 1; index >= 0; --index) {
        if (upper.compare(ConstString(names[index])) == 0)
            return index + 1;
    }
    return 0;
}

platform::DateStyle styleOf(int32 formatKind)
{
    // Any other kind, unknown numbers included, gives the short form.
    if (formatKind == CmDate::kLongDate || formatKind == CmDate::kLongDateAlso)
        return platform::DateStyle::Long;
    return platform::DateStyle::Short;
}

uint16 uiLanguageId()
{
    return FLanguage::languageId(FLanguage::uiLanguageIndex());
}

} // namespace

CmDate::CmDate(uint32 julianDay)
    : m_julianDay(julianDay)
{
}

CmDate::CmDate(int32 day, int32 month, int32 year)
    : m_julianDay(julianDay(day, month, year))
{
}

// An unknown name gives month 0, which has no days, so julianDay refuses the date.
CmDate::CmDate(int32 day, const ConstString& monthName, int32 year)
    : CmDate(day, monthFromName(monthName), year)
{
}

CmDate::CmDate(int32 dayOfYear, int32 year)
{
    constexpr int64 kYearZeroBase = 2415386;
    // Here dayOfYear counts from 0: 0 is 1 January 1901 and 1 is the day after. In the other years
    // 1 January is day 1.
    if (year == 0) {
        m_julianDay = static_cast<uint32>(dayOfYear + kYearZeroBase);
        return;
    }
    // Unlike in fullYear, 100 is included and means 2000.
    if (year >= 1 && year <= 100)
        year += 1900;
    // Day 60 of 2000 is 2451544 + 60 = 2451604, which is 29 February. A count beyond the year's
    // end runs on into the next year.
    m_julianDay = julianDay(31, 12, year - 1) + static_cast<uint32>(dayOfYear);
}

// m_interface is deliberately left out of the list: its default initializer binds it to the new
// date, whereas a copied one would refer to other.
CmDate::CmDate(const CmDate& other)
    : CmObject(other)
    , m_julianDay(other.m_julianDay)
{
}

tresult CmDate::queryInterface(const FUID& iid, void** obj)
{
    if (obj && (iid == IDate::iid || iid == IDate::iidVersion1)) {
        addRef();
        *obj = &m_interface;
        return kResultOk;
    }
    return CmObject::queryInterface(iid, obj);
}

bool CmDate::isEqual(const CmObject* other) const
{
    if (other && other->isTypeOf("CmDate", true))
        return static_cast<const CmDate*>(other)->m_julianDay == m_julianDay;
    return CmObject::isEqual(other);
}

int32 CmDate::compare(const CmObject* other) const
{
    if (!other || !other->isTypeOf("CmDate", true))
        return CmObject::compare(other);
    // Compared rather than subtracted, since the difference of two unsigned numbers has no sign.
    uint32 otherDay = static_cast<const CmDate*>(other)->m_julianDay;
    if (m_julianDay == otherDay)
        return 0;
    return m_julianDay > otherDay ? 1 : -1;
}

uint32 CmDate::hash(uint32 tableSize) const
{
    // Equal dates get equal hashes, as isEqual compares the same number. tableSize must not be 0.
    return m_julianDay % tableSize;
}

bool CmDate::readFromStream(CmStreamContext& context)
{
    // Read into a local first, so that a failed read leaves the date as it was.
    uint32 value;
    if (!context.stream() || !context.stream()->readInt32u(value))
        return false;
    m_julianDay = value;
    return true;
}

bool CmDate::writeToStream(CmStreamContext& context)
{
    return context.stream() && context.stream()->writeInt32u(m_julianDay);
}

bool CmDate::storeAttributes(FAttributes& attributes)
{
    attributes.setInt64("Julian", m_julianDay);
    return true;
}

bool CmDate::restoreAttributes(FAttributes& attributes)
{
    int32 value;
    if (!attributes.getLong("Julian", value))
        return false;
    m_julianDay = static_cast<uint32>(value);
    return true;
}

CmObject* CmDate::clone() const
{
    return new CmDate(*this);
}

int32 CmDate::getDay() const
{
    int32 month, day, year;
    toYearMonthDay(month, day, year);
    return day;
}

int32 CmDate::getMonth() const
{
    int32 month, day, year;
    return toYearMonthDay(month, day, year);
}

int32 CmDate::getYear() const
{
    int32 month, day, year;
    toYearMonthDay(month, day, year);
    return year;
}

int32 CmDate::toYearMonthDay(int32& month, int32& day, int32& year) const
{
    return toYearMonthDay(m_julianDay, month, day, year);
}

int32 CmDate::dayOfWeek() const
{
    // A remainder of 0 is a Monday. For 1 January 2000, 2451545 % 7 is 5, which gives 6, Saturday.
    return static_cast<int32>(m_julianDay % 7) + 1;
}

const char8* CmDate::dayName() const
{
    return dayNameOf(dayOfWeek());
}

const char8* CmDate::monthName() const
{
    return monthNameOf(getMonth());
}

int32 CmDate::dayOfYear() const
{
    return static_cast<int32>(m_julianDay - julianDay(31, 12, getYear() - 1));
}

int32 CmDate::firstDayOfMonth(int32 month) const
{
    if (month < 1 || month > 12)
        return 0;
    int32 start = kMonthStarts[month - 1];
    if (month >= 3 && isLeapYear())
        ++start;
    return start;
}

int32 CmDate::dayOfYearOfMonthStart() const
{
    return firstDayOfMonth(getMonth());
}

bool CmDate::isLeapYear() const
{
    return isLeapYear(getYear());
}

CmDate CmDate::addDays(int32 n) const
{
    // A negative n becomes a large unsigned number, and the sum wraps round to the earlier day:
    // adding -1 gives the day before.
    return CmDate(m_julianDay + static_cast<uint32>(n));
}

CmDate CmDate::difference(const CmDate& other) const
{
    // 1 January 2000 minus 31 December 1999 gives number 1; the reverse gives 4294967295, which is
    // -1 as int32.
    return CmDate(m_julianDay - other.m_julianDay);
}

CmDate CmDate::previous(int32 weekday) const
{
    if (weekday < 1 || weekday > 7)
        return CmDate();
    int64 number = m_julianDay;
    // The remainder counts from 0 and weekday from 1, so the bracket is the distance back from
    // yesterday; the final 1 steps to yesterday. Adding 7 keeps the bracket from going negative.
    // From Saturday 1 January 2000, weekday 6 gives 6 + 1 = 7 days back, never the date itself.
    return CmDate(static_cast<uint32>(number - ((number % 7 - weekday + 7) % 7) - 1));
}

CmDate CmDate::previous(const ConstString& weekdayName) const
{
    return previous(dayOfWeekFromName(weekdayName));
}

bool CmDate::setDay(int32 day)
{
    int32 month, oldDay, year;
    toYearMonthDay(month, oldDay, year);
    if (!isValidDate(day, month, year))
        return false;
    m_julianDay = julianDay(day, month, year);
    return true;
}

bool CmDate::setMonth(int32 month)
{
    int32 oldMonth, day, year;
    toYearMonthDay(oldMonth, day, year);
    // The day is not shortened to fit: 31 January refuses month 2. To reach 28 February, set the
    // day first and then the month.
    if (!isValidDate(day, month, year))
        return false;
    m_julianDay = julianDay(day, month, year);
    return true;
}

bool CmDate::setYear(int32 year)
{
    int32 month, day, oldYear;
    toYearMonthDay(month, day, oldYear);
    // isValidDate takes the year literally, so the short form is expanded first; julianDay expands
    // it by itself. 29 February refuses a common year.
    if (!isValidDate(day, month, fullYear(year)))
        return false;
    m_julianDay = julianDay(day, month, year);
    return true;
}

void CmDate::setToday()
{
    int year = 0, month = 0, day = 0;
    // When the current clock gives no local date, the date of clock value 1 is tried before giving
    // up with 0.
    if (!platform::localDate(platform::currentClock(), year, month, day)
        && !platform::localDate(1, year, month, day)) {
        m_julianDay = 0;
        return;
    }
    m_julianDay = julianDay(day, month, year);
}

bool CmDate::toString(String& out, int32 formatKind) const
{
    if (m_julianDay == 0)
        return false;
    int32 month, day, year;
    toYearMonthDay(month, day, year);
    char16 buffer[100];
    size_t length = platform::formatDate(uiLanguageId(), styleOf(formatKind), year, month, day,
        buffer, 100);
    if (length == 0)
        return false;
    out.assign(buffer, static_cast<int32>(length), false);
    return true;
}

bool CmDate::fromText(const char16* text)
{
    int year, month, day;
    if (!platform::parseDate(uiLanguageId(), text, year, month, day))
        return false;
    m_julianDay = julianDay(day, month, year);
    return true;
}

bool CmDate::isLeapYear(int32 year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int32 CmDate::daysInMonth(int32 month, int32 year)
{
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && isLeapYear(year))
        return 29;
    return kMonthLengths[month - 1];
}

bool CmDate::isValidDate(int32 day, int32 month, int32 year)
{
    // A month outside 1 to 12 has 0 days, so no day passes and the month needs no test of its own.
    return day >= 1 && day <= daysInMonth(month, year);
}

uint32 CmDate::julianDay(int32 day, int32 month, int32 year)
{
    year = fullYear(year);
    if (!isValidDate(day, month, year))
        return 0;
    int64 y = year;
    int64 m = month;
    // Years are counted from March, so the leap day falls at the very end. January and February
    // become months 10 and 11 of the year before.
    if (m <= 2) {
        y -= 1;
        m += 9;
    } else {
        m -= 3;
    }
    // (153 * m + 2) / 5 is the number of days before month m: 0, 31, 61, 92 and so on. For 1
    // January 2000, y is 1999 and m is 10: 693960 + 36159 + 306 + 1 + 1721119 = 2451545. The
    // 64-bit type keeps the products from overflowing in far years.
    int64 number = (kDaysIn400Years * (y / 100)) / 4 + (kDaysIn4Years * (y % 100)) / 4
        + (153 * m + 2) / 5 + day + kMarchEpoch;
    if (number <= 0 || number > std::numeric_limits<uint32>::max())
        return 0;
    return static_cast<uint32>(number);
}

int32 CmDate::toYearMonthDay(uint32 julianDay, int32& month, int32& day, int32& year)
{
    // The same steps in unsigned 32-bit arithmetic, counting from 1 March of year 0.
    constexpr uint32 kShiftedEpoch = 4 * kMarchEpoch;
    constexpr uint32 k400Years = kDaysIn400Years;
    constexpr uint32 k4Years = kDaysIn4Years;
    // Four times the days since the origin, so quarter days stay whole numbers. The day number
    // must be above kMarchEpoch, or the subtraction wraps. 2451545 gives 2921704.
    uint32 a = 4 * julianDay - kShiftedEpoch;
    uint32 centuries = (a - 1) / k400Years;
    // What is left is four times the day within the century, counted from 0; the mask drops the
    // odd quarters. In the example centuries is 19 and a becomes 145860.
    a = (a - 1 - k400Years * centuries) & ~3u;
    uint32 years = (a + 3) / k4Years;
    // The bracket is the day within the March-based year, counted from 1. In the example years is
    // 99, the day is 307 and b is 1535.
    uint32 b = 5 * (((a + 3 - k4Years * years) + 4) / 4);
    // Inverts the month term of julianDay: 1532 / 153 gives month 10, and the remainder 2 gives
    // day 1.
    uint32 m = (b - 3) / 153;
    day = static_cast<int32>(((b - 3) % 153 + 5) / 5);
    year = static_cast<int32>(100 * centuries + years);
    // Months 10 and 11 are January and February, which belong to the next calendar year: 1999
    // becomes 2000 here.
    if (m < 10) {
        month = static_cast<int32>(m + 3);
    } else {
        month = static_cast<int32>(m - 9);
        ++year;
    }
    return month;
}

const char8* CmDate::dayNameOf(int32 weekday)
{
    return weekday >= 1 && weekday <= 7 ? kDayNames[weekday - 1] : nullptr;
}

const char8* CmDate::monthNameOf(int32 month)
{
    return month >= 1 && month <= 12 ? kMonthNames[month - 1] : nullptr;
}

int32 CmDate::dayOfWeekFromName(const ConstString& text)
{
    return indexOfName(text, kUpperDayNames, 7);
}

int32 CmDate::monthFromName(const ConstString& text)
{
    return indexOfName(text, kUpperMonthNames, 12);
}

tresult CmDate::Interface::queryInterface(const FUID& iid, void** obj)
{
    return m_date.queryInterface(iid, obj);
}

uint32 CmDate::Interface::addRef()
{
    // The interface is a member of the date, so a reference to it has to keep the whole date
    // alive.
    return m_date.addRef();
}

uint32 CmDate::Interface::release()
{
    return m_date.release();
}

tresult CmDate::Interface::getDay(int32* day)
{
    if (!day)
        return kInvalidArgument;
    *day = m_date.getDay();
    return kResultOk;
}

tresult CmDate::Interface::getMonth(int32* month)
{
    if (!month)
        return kInvalidArgument;
    *month = m_date.getMonth();
    return kResultOk;
}

tresult CmDate::Interface::getYear(int32* year)
{
    if (!year)
        return kInvalidArgument;
    *year = m_date.getYear();
    return kResultOk;
}

tresult CmDate::Interface::setToday()
{
    m_date.setToday();
    // The answer is kResultOk even when no local date was found; the number is then 0 and getText
    // answers kResultFalse.
    return kResultOk;
}

tresult CmDate::Interface::getText(int32 formatKind, char16 text[kTextSize])
{
    String string;
    // text is tested first, so nothing is formatted without a buffer. A null buffer answers
    // kResultFalse here, not kInvalidArgument as in the getters.
    if (!text || !m_date.toString(string, formatKind))
        return kResultFalse;
    string.copyTo16(text, kTextSize);
    return kResultOk;
}

tresult CmDate::Interface::setDay(int32 day)
{
    return m_date.setDay(day) ? kResultOk : kResultFalse;
}

tresult CmDate::Interface::setMonth(int32 month)
{
    return m_date.setMonth(month) ? kResultOk : kResultFalse;
}

tresult CmDate::Interface::setYear(int32 year)
{
    return m_date.setYear(year) ? kResultOk : kResultFalse;
}

} // namespace Quillmark
