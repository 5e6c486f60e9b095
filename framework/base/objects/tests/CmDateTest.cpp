/*
 * Checks a date class that stores one day number and derives day, month, year, weekday and text
 * from it. A table of known dates covers the calendar in both directions, and small tables cover
 * the edges: days that do not exist, short years, leap years and month ends. The number 0 stands
 * for no date, and setters and readers that refuse their input must leave the old number in place.
 * The text tests choose the interface language first, since both writing and reading depend on it.
 */
#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/time/CmDate.h"
#include "base/objects/text/FLanguage.h"
#include "base/objects/streams/FMemoryStream.h"
#include "RecordStreamContext.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Quillmark;

namespace {

// One row of the table, with the fields in the order of its columns; number is the day number that
// CmDate stores.
struct FixtureDate {
    uint32 number;
    int32 year, month, day, weekday, dayOfYear;
};

// Dates from 1900 to 2100 as Python's datetime sees them.
std::vector<FixtureDate> loadFixture()
{
    // The macro must be a string literal, since it is joined to the file name at compile time. A
    // file that cannot be opened gives an empty list, which the size check in the test catches.
    std::ifstream file(QM_FIXTURE_DIR "/dates.txt");
    std::vector<FixtureDate> dates;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        FixtureDate date;
        fields >> date.number >> date.year >> date.month >> date.day >> date.weekday
            >> date.dayOfYear;
        dates.push_back(date);
    }
    return dates;
}

constexpr int32 kGerman = 1;
constexpr int32 kEnglish = 0;

std::u16string textOf(const CmDate& date, int32 kind)
{
    String text;
    if (!date.toString(text, kind))
        return u"(none)";
    return text.wideText();
}

} // namespace

TEST(CmDate, AgreesWithPythonFrom1900To2100)
{
    std::vector<FixtureDate> dates = loadFixture();
    ASSERT_GT(dates.size(), 1500u);
    for (const FixtureDate& expected : dates) {
        SCOPED_TRACE(expected.number);
        EXPECT_EQ(CmDate::julianDay(expected.day, expected.month, expected.year), expected.number);
        int32 month, day, year;
        // The month comes back as the result as well as through the reference.
        EXPECT_EQ(CmDate::toYearMonthDay(expected.number, month, day, year), expected.month);
        EXPECT_EQ(year, expected.year);
        EXPECT_EQ(day, expected.day);
        CmDate date(expected.number);
        EXPECT_EQ(date.dayOfWeek(), expected.weekday);
        EXPECT_EQ(date.dayOfYear(), expected.dayOfYear);
        EXPECT_EQ(CmDate(expected.dayOfYear, expected.year).julianDay(), expected.number);
        // The start of the month equals the row's own day of the year only when the row is the
        // first of a month.
        if (expected.day == 1) {
            EXPECT_EQ(date.dayOfYearOfMonthStart(), expected.dayOfYear);
        }
    }
}

TEST(CmDate, OnlyDatesThatExistGetANumber)
{
    struct Case {
        int32 day, month, year;
        uint32 number;
    };
    // A number of 0 means that the date does not exist. 1900 has 365 days, as 2415386 - 2415021
    // shows, so 29 February is refused there and in 2100 but accepted in 2000, where it is 2451545
    // + 59 = 2451604. Year 0 is read as 1900 and refused for the same reason, while year 4 is
    // 1904, a leap year.
    const Case cases[] = {
        { 1, 1, 2000, 2451545 },
        { 1, 1, 1900, 2415021 },
        { 1, 1, 1901, 2415386 },
        { 29, 2, 2000, 2451604 },
        { 29, 2, 1900, 0 },
        { 29, 2, 2100, 0 },
        { 31, 4, 2001, 0 },
        { 0, 1, 2000, 0 },
        { 1, 0, 2000, 0 },
        { 1, 13, 2000, 0 },
        // Years below 100 are years of the 1900s.
        { 5, 3, 99, 2451243 },
        { 29, 2, 0, 0 },
        { 29, 2, 4, 2416540 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CmDate::julianDay(c.day, c.month, c.year), c.number)
            << c.day << "." << c.month << "." << c.year;
        EXPECT_EQ(CmDate(c.day, c.month, c.year).julianDay(), c.number);
    }
    // Month names match without regard to case, and an unknown name gives no date.
    EXPECT_EQ(CmDate(5, "march", 99).julianDay(), 2451243u);
    EXPECT_EQ(CmDate(5, "Marsh", 99).julianDay(), 0u);
}

TEST(CmDate, DayOfYearConstructorCountsItsOwnYears)
{
    // Year 0 counts from 1 January 1901, years 1 to 100 are 1901 to 2000.
    EXPECT_EQ(CmDate(1, 0).julianDay(), 2415387u);
    // Day 60 of 2000 is 31 + 29, the leap day. Day 366 of 1999 does not exist, but this
    // constructor counts on into the next year instead of refusing it.
    EXPECT_EQ(CmDate(1, 1).julianDay(), CmDate(1, 1, 1901).julianDay());
    EXPECT_EQ(CmDate(60, 100).julianDay(), CmDate(29, 2, 2000).julianDay());
    EXPECT_EQ(CmDate(366, 1999).julianDay(), CmDate(1, 1, 2000).julianDay());
}

TEST(CmDate, SettersRefuseDaysThatDoNotExist)
{
    CmDate april(30, 4, 2001);
    EXPECT_FALSE(april.setDay(31));
    EXPECT_FALSE(april.setDay(0));
    EXPECT_EQ(april.julianDay(), CmDate(30, 4, 2001).julianDay());
    EXPECT_TRUE(april.setDay(1));
    EXPECT_EQ(april.julianDay(), CmDate(1, 4, 2001).julianDay());

    // A month that would leave the day without a date is refused, like a day or a year.
    CmDate january(31, 1, 2000);
    // February and April have no 31st, and 0 and 13 are no months; after all four refusals the
    // date must still be 31 January.
    EXPECT_FALSE(january.setMonth(2));
    EXPECT_FALSE(january.setMonth(4));
    EXPECT_FALSE(january.setMonth(0));
    EXPECT_FALSE(january.setMonth(13));
    EXPECT_EQ(january.julianDay(), CmDate(31, 1, 2000).julianDay());
    EXPECT_TRUE(january.setMonth(3));
    EXPECT_EQ(january.julianDay(), CmDate(31, 3, 2000).julianDay());

    CmDate leapDay(29, 2, 2000);
    // 2001 has no 29 February, so the year is refused; 4 is read as 1904, which has one.
    EXPECT_FALSE(leapDay.setYear(2001));
    EXPECT_EQ(leapDay.julianDay(), CmDate(29, 2, 2000).julianDay());
    EXPECT_TRUE(leapDay.setYear(4));
    EXPECT_EQ(leapDay.julianDay(), CmDate(29, 2, 1904).julianDay());
}

TEST(CmDate, InterfaceReportsRefusals)
{
    OPtr<FUnknown> made = adoptRef(ClassFactory::instance()->createObject(IDate::iidVersion1));
    ASSERT_TRUE(made);
    OPtr<IDate> date = adoptRef(queryInterfaceOf<IDate>(made));
    ASSERT_TRUE(date);
    int32 year = -1;
    // A date that was never set still answers with kResultOk.
    EXPECT_EQ(date->getYear(&year), kResultOk);

    CmDate object(31, 1, 2000);
    IDate* face = object.dateInterface();
    // The refusals seen with the setters arrive here as kResultFalse, and the getters below show
    // that only the accepted year went in.
    EXPECT_EQ(face->setMonth(2), kResultFalse);
    EXPECT_EQ(face->setMonth(13), kResultFalse);
    EXPECT_EQ(face->setDay(32), kResultFalse);
    EXPECT_EQ(face->setYear(2004), kResultOk);
    int32 day, month;
    face->getDay(&day);
    face->getMonth(&month);
    face->getYear(&year);
    EXPECT_EQ(day, 31);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(year, 2004);

    // Asking the interface for itself must give the same pointer. The reference ends before the
    // local object does, because locals are destroyed in reverse order.
    OPtr<IDate> again = adoptRef(queryInterfaceOf<IDate>(face));
    EXPECT_EQ(again.get(), face);
}

TEST(CmDate, WeekdaysAndNames)
{
    CmDate saturday(1, 1, 2000);
    EXPECT_EQ(saturday.dayOfWeek(), 6);
    EXPECT_STREQ(saturday.dayName(), "Saturday");
    EXPECT_STREQ(saturday.monthName(), "January");
    // The hash is the day number modulo the table size: 2451545 % 7 is 5 for this Saturday, and
    // two days later Monday gives 0.
    EXPECT_EQ(saturday.hash(7), 5u);

    CmDate monday(3, 1, 2000);
    EXPECT_EQ(monday.hash(7), 0u);
    // Weekdays run from 1 for Monday to 7 for Sunday. The search starts the day before, so
    // Monday's previous Monday is 7 days back and never the day itself.
    EXPECT_EQ(monday.previous(1).julianDay(), monday.julianDay() - 7);
    EXPECT_EQ(monday.previous(7).julianDay(), monday.julianDay() - 1);
    EXPECT_EQ(monday.previous("saturday").julianDay(), saturday.julianDay());
    EXPECT_EQ(monday.previous(8).julianDay(), 0u);
    EXPECT_EQ(monday.previous("Caturday").julianDay(), 0u);

    EXPECT_EQ(CmDate::monthFromName("march"), 3);
    EXPECT_EQ(CmDate::monthFromName(u"DECEMBER"), 12);
    // Only whole names count; a name cut short gives 0, like an unknown one.
    EXPECT_EQ(CmDate::monthFromName("Marc"), 0);
    EXPECT_EQ(CmDate::dayOfWeekFromName("Sunday"), 7);
    EXPECT_EQ(CmDate::dayOfWeekFromName("Someday"), 0);
    EXPECT_EQ(CmDate::dayNameOf(0), nullptr);
    EXPECT_EQ(CmDate::monthNameOf(13), nullptr);
}

TEST(CmDate, MonthStartsAndLeapYears)
{
    CmDate leap(10, 6, 2000);
    CmDate common(10, 6, 1900);
    EXPECT_TRUE(leap.isLeapYear());
    EXPECT_FALSE(common.isLeapYear());
    // The result is a day of the year: March starts on 31 + 29 + 1 = 61 in a leap year and on 60
    // otherwise, and a month out of range gives 0.
    EXPECT_EQ(leap.firstDayOfMonth(2), 32);
    EXPECT_EQ(leap.firstDayOfMonth(3), 61);
    EXPECT_EQ(common.firstDayOfMonth(3), 60);
    EXPECT_EQ(common.firstDayOfMonth(12), 335);
    EXPECT_EQ(common.firstDayOfMonth(13), 0);
    EXPECT_EQ(CmDate::daysInMonth(2, 2000), 29);
    EXPECT_EQ(CmDate::daysInMonth(2, 2100), 28);
    EXPECT_EQ(CmDate::daysInMonth(0, 2000), 0);
}

TEST(CmDate, DayArithmeticCrossesMonthsAndYears)
{
    struct Case {
        int32 day, month, year, n;
        int32 toDay, toMonth, toYear;
    } cases[] = {
        { 28, 2, 2000, 1, 29, 2, 2000 },
        { 28, 2, 2001, 1, 1, 3, 2001 },
        { 31, 12, 1999, 1, 1, 1, 2000 },
        { 1, 3, 2001, -1, 28, 2, 2001 },
        { 15, 6, 2024, 0, 15, 6, 2024 },
        { 1, 1, 2000, 366, 1, 1, 2001 },
    };
    for (const Case& c : cases) {
        CmDate from(c.day, c.month, c.year);
        CmDate to = from.addDays(c.n);
        EXPECT_EQ(to.julianDay(), CmDate::julianDay(c.toDay, c.toMonth, c.toYear))
            << c.day << "." << c.month << "." << c.year << " + " << c.n;
        // A difference is itself a CmDate that carries a number of days. The number is unsigned,
        // so -1 is held as 4294967295 and the cast brings the sign back.
        EXPECT_EQ(static_cast<int32>(to.difference(from).julianDay()), c.n);
        EXPECT_EQ(static_cast<int32>(from.difference(to).julianDay()), -c.n);
    }
}

TEST(CmDate, ComparesAndClonesAsObjects)
{
    OPtr<CmDate> first = adoptRef(new CmDate(1, 1, 2000));
    OPtr<CmDate> second = adoptRef(new CmDate(2, 1, 2000));
    OPtr<CmObject> copy = adoptRef(first->clone());
    EXPECT_EQ(first->compare(second), -1);
    EXPECT_EQ(second->compare(first), 1);
    EXPECT_EQ(first->compare(copy), 0);
    EXPECT_TRUE(first->isEqual(copy));
    EXPECT_FALSE(first->isEqual(second));
    EXPECT_NE(copy.get(), first.get());
    EXPECT_TRUE(copy->isTypeOf("CmDate", false));
}

TEST(CmDate, StreamsItsNumber)
{
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    CmDate written(29, 2, 2000);
    {
        RecordStreamContext context(stream, 1);
        ASSERT_TRUE(written.writeToStream(context));
    }
    // The record is just the day number in four bytes, lowest first.
    ASSERT_EQ(stream->getSize(), 4);
    EXPECT_EQ(stream->getData()[0], 2451604 & 0xFF);
    stream->rewind();
    RecordStreamContext context(stream, 0);
    CmDate read;
    ASSERT_TRUE(read.readFromStream(context));
    EXPECT_EQ(read.julianDay(), written.julianDay());
    // The stream is used up, so the second reading fails and must leave the date as it was.
    EXPECT_FALSE(read.readFromStream(context));
    EXPECT_EQ(read.julianDay(), written.julianDay());
}

TEST(CmDate, TextInTheInterfaceLanguage)
{
    CmDate date(2, 1, 2000);
    // The language is set through a static call and stays in force afterwards, so each test that
    // depends on it chooses its own.
    FLanguage::setUILanguageIndex(kGerman);
    EXPECT_EQ(textOf(date, CmDate::kShortDate), u"2.1.2000");
    EXPECT_EQ(textOf(date, CmDate::kLongDate), u"Sonntag, 2. Januar 2000");
    EXPECT_EQ(textOf(date, CmDate::kLongDateAlso), u"Sonntag, 2. Januar 2000");
    EXPECT_EQ(textOf(date, CmDate::kDefaultDate), u"2.1.2000");

    FLanguage::setUILanguageIndex(kEnglish);
    EXPECT_EQ(textOf(date, CmDate::kShortDate), u"1/2/2000");
    EXPECT_EQ(textOf(CmDate(), CmDate::kShortDate), u"(none)");

    // The interface writes into memory supplied by the caller, which must have room for kTextSize
    // characters.
    char16 buffer[IDate::kTextSize];
    EXPECT_EQ(date.dateInterface()->getText(CmDate::kLongDate, buffer), kResultOk);
    EXPECT_EQ(std::u16string(buffer), u"Sunday, January 2, 2000");
    EXPECT_EQ(CmDate().dateInterface()->getText(CmDate::kLongDate, buffer), kResultFalse);
}

TEST(CmDate, ReadsTextInTheInterfaceLanguage)
{
    FLanguage::setUILanguageIndex(kGerman);
    // The starting date differs from all those read below, so a reading that changed nothing would
    // be noticed.
    CmDate date(7, 7, 2007);
    EXPECT_TRUE(date.fromText(u"Montag, 3. Januar 2000"));
    EXPECT_EQ(date.julianDay(), CmDate(3, 1, 2000).julianDay());
    EXPECT_TRUE(date.fromText(u"24.12.1999"));
    EXPECT_EQ(date.julianDay(), CmDate(24, 12, 1999).julianDay());
    EXPECT_FALSE(date.fromText(u"31.2.1999"));
    EXPECT_FALSE(date.fromText(u"Weihnachten"));
    EXPECT_EQ(date.julianDay(), CmDate(24, 12, 1999).julianDay());
}

TEST(CmDate, TodayIsSet)
{
    CmDate today;
    today.setToday();
    // The exact day depends on the clock, so only a lower bound for the year is checked.
    EXPECT_GE(today.getYear(), 2024);
    EXPECT_EQ(today.dateInterface()->setToday(), kResultOk);
}
