#include "base/core/object/ClassFactory.h"
#include "base/core/object/OPtr.h"
#include "base/core/string/String.h"
#include "base/objects/time/CmDate.h"
#include "base/objects/text/FLanguage.h"
#include "base/objects/streams/FMemoryStream.h"
#include "TestStreamContext.h"
#include "base/objects/time/CmTime.h"
#include "platform/locale/LocalTime.h"
#include "platform/locale/TimeZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

using namespace Quillmark;

namespace {

// Seconds from 1 January 1901 to 1 January 1970.
constexpr int64 kClockStart = 2177452800;

// Each test runs in the time zone it chooses; the process's zone is restored afterwards.
class CmTimeTest : public testing::Test {
protected:
    void SetUp() override
    {
        const char* zone = std::getenv("TZ");
        m_hadZone = zone != nullptr;
        if (zone)
            m_zone = zone;
    }
    void TearDown() override { platform::setLocalTimeZone(m_hadZone ? m_zone.c_str() : nullptr); }

    static void useZone(const char* zone) { platform::setLocalTimeZone(zone); }

    static std::string localText(const CmTime& time)
    {
        int32 hour, minute, second;
        time.getLocalTime(hour, minute, second);
        CmDate date;
        time.getDate(date);
        std::ostringstream text;
        text << date.getYear() << '-' << date.getMonth() << '-' << date.getDay() << ' ' << hour
             << ':' << minute << ':' << second;
        return text.str();
    }

private:
    bool m_hadZone = false;
    std::string m_zone;
};

// The fixture holds the local times that Python's zoneinfo gives around every
// daylight-saving change of European and US zones in years from 1974 to 2036.
TEST_F(CmTimeTest, LocalTimesAgreeWithTheTimeZoneDatabase)
{
    std::ifstream fixture(QM_FIXTURE_DIR "/local-times.txt");
    ASSERT_TRUE(fixture.is_open());
    std::string line;
    std::string zone;
    int lines = 0;
    while (std::getline(fixture, line)) {
        std::istringstream fields(line);
        std::string kind, lineZone;
        fields >> kind >> lineZone;
        if (lineZone != zone) {
            zone = lineZone;
            useZone(zone.c_str());
        }
        int64 clock = 0;
        int year, month, day, hour, minute, second, dst = 0;
        if (kind == "U")
            fields >> clock;
        fields >> year >> month >> day >> hour >> minute >> second;
        std::ostringstream expected;
        expected << year << '-' << month << '-' << day << ' ' << hour << ':' << minute << ':'
                 << second;
        if (kind == "U") {
            fields >> dst;
            CmTime time(static_cast<uint32>(clock + kClockStart));
            EXPECT_EQ(localText(time), expected.str()) << line;
            platform::LocalOffset offset;
            ASSERT_TRUE(platform::localOffsetAt(clock, offset));
            EXPECT_EQ(offset.daylightSaving, dst != 0) << line;
        } else {
            fields >> clock;
            CmTime time(CmDate(day, month, year), hour, minute, second, CmTime::kWallClock);
            EXPECT_EQ(int64(time.getSeconds()), clock + kClockStart) << line;
        }
        ++lines;
    }
    EXPECT_GT(lines, 800);
}

TEST_F(CmTimeTest, StandardTimeIgnoresDaylightSaving)
{
    useZone("Europe/Berlin");
    EXPECT_EQ(platform::standardTimeOffset(), -3600);
    CmTime second(CmDate(2, 1, 1901), 10, 0, 0);
    EXPECT_EQ(second.getSeconds(), 118800u);
    EXPECT_EQ(localText(second), "1901-1-2 10:0:0");

    // The same standard time of day reads an hour later in summer.
    CmTime winter(CmDate(15, 1, 2024), 12, 0, 0);
    CmTime summer(CmDate(15, 7, 2024), 12, 0, 0);
    EXPECT_EQ(localText(winter), "2024-1-15 12:0:0");
    EXPECT_EQ(localText(summer), "2024-7-15 13:0:0");
    EXPECT_EQ(summer.getHour(), 11);
}

TEST_F(CmTimeTest, TimesOfDayUseTheStandardOffsetInEveryZone)
{
    struct Case {
        const char* zone;
        uint32 stored;
    };
    // A time of day east of Greenwich shortly after midnight lies before the first day's
    // 00:00 UTC and wraps round; Sydney keeps daylight-saving time at the end of the range.
    const Case cases[] = {
        { "America/New_York", 18000 + 1800 },
        { "Europe/Berlin", uint32(-3600 + 1800) },
        { "Australia/Sydney", uint32(-36000 + 1800) },
        { "Europe/Amsterdam", uint32(-3600 + 1800) },
        { "UTC", 1800 },
    };
    for (const Case& c : cases) {
        useZone(c.zone);
        CmTime time(0, 30, 0);
        EXPECT_EQ(time.getSeconds(), c.stored) << c.zone;
        int32 hour, minute, second;
        time.getLocalTime(hour, minute, second);
        EXPECT_EQ(hour * 3600 + minute * 60 + second, 1800) << c.zone;
        CmTime same(CmDate(1, 1, 1901), 0, 30, 0, CmTime::kWallClock);
        EXPECT_EQ(same.getSeconds(), c.stored) << c.zone;
    }
}

TEST_F(CmTimeTest, DateWithTimeOfDayIsWallClock)
{
    useZone("America/New_York");
    // 02:30 does not exist on 12 March 2023; it counts as standard time, 07:30 UTC.
    CmDate changeDay(12, 3, 2023);
    CmTime skipped(changeDay, CmTime(2, 30, 0));
    EXPECT_EQ(int64(skipped.getSeconds()), 1678606200 + kClockStart);
    CmTime wall(changeDay, 2, 30, 0, CmTime::kWallClock);
    EXPECT_EQ(wall.getSeconds(), skipped.getSeconds());
    EXPECT_EQ(localText(wall), "2023-3-12 3:30:0");
}

TEST_F(CmTimeTest, DatesOutsideTheRangeAreHeldToIt)
{
    useZone("UTC");
    EXPECT_EQ(CmTime(CmDate(1, 1, 2040), 0, 0, 0).getSeconds(), UINT32_MAX);
    EXPECT_EQ(CmTime(CmDate(1, 1, 1900), 0, 0, 0, CmTime::kWallClock).getSeconds(), 0u);
    CmTime last(CmDate(6, 2, 2037), 6, 28, 15);
    EXPECT_EQ(last.getSeconds(), UINT32_MAX);
    EXPECT_EQ(localText(last), "2037-2-6 6:28:15");
    EXPECT_EQ(CmTime(CmDate(6, 2, 2037), 6, 28, 16).getSeconds(), UINT32_MAX);
}

TEST_F(CmTimeTest, SetToNowGivesTheLocalTimeOfDay)
{
    useZone("Asia/Kolkata");
    CmTime now;
    int64 before = platform::currentClock();
    now.setToNow();
    int64 after = platform::currentClock();
    int32 hour, minute, second;
    now.getLocalTime(hour, minute, second);
    EXPECT_EQ(now.getSeconds(), CmTime(hour, minute, second).getSeconds());
    int64 ofDay = hour * 3600 + minute * 60 + second;
    int64 expectedBefore = (before + 19800) % 86400;
    int64 expectedAfter = (after + 19800) % 86400;
    EXPECT_TRUE(ofDay == expectedBefore || ofDay == expectedAfter) << ofDay;
}

TEST_F(CmTimeTest, ComparesUnsigned)
{
    CmTime late(0x80000000u);
    CmTime early(1u);
    CmTime alsoLate(0x80000000u);
    EXPECT_EQ(late.compare(&early), 1);
    EXPECT_EQ(early.compare(&late), -1);
    EXPECT_EQ(late.compare(&alsoLate), 0);
    EXPECT_TRUE(late.isEqual(&alsoLate));
    EXPECT_FALSE(late.isEqual(&early));
    CmObject plain;
    EXPECT_FALSE(late.isEqual(&plain));
    EXPECT_EQ(late.hash(7), 0x80000000u % 7);
}

TEST_F(CmTimeTest, StreamFormIsTheSeconds)
{
    CmTime time(0x01020304u);
    FMemoryStream stream;
    TestStreamContext writing(&stream, 1);
    ASSERT_TRUE(time.writeToStream(writing));
    ASSERT_EQ(stream.getSize(), 4);
    EXPECT_EQ(stream.getData()[0], 0x04);

    stream.rewind();
    CmTime read;
    TestStreamContext reading(&stream, 0);
    ASSERT_TRUE(read.readFromStream(reading));
    EXPECT_TRUE(read.isEqual(&time));
    EXPECT_FALSE(read.readFromStream(reading));

    OPtr<CmObject> clone = adoptRef(time.clone());
    EXPECT_TRUE(clone->isEqual(&time));
}

TEST_F(CmTimeTest, TimeInterface)
{
    useZone("Europe/Berlin");
    FUnknown* created = ClassFactory::instance()->createObject(ITime::iid);
    ASSERT_NE(created, nullptr);
    ITime* time = nullptr;
    ASSERT_EQ(created->queryInterface(ITime::iid, reinterpret_cast<void**>(&time)), kResultOk);
    created->release();

    OPtr<CmDate> date = adoptRef(new CmDate);
    EXPECT_EQ(time->getDate(date->dateInterface()), kResultOk);
    EXPECT_EQ(date->julianDay(), 2415386u);
    int32 hour = -1;
    EXPECT_EQ(time->getHour(&hour), kResultOk);
    EXPECT_EQ(hour, 1);

    OPtr<CmObject> other = adoptRef(new CmObject);
    EXPECT_EQ(time->getDate(other), kInvalidArgument);
    EXPECT_EQ(time->getDate(nullptr), kInvalidArgument);
    time->release();

    const uint8 stored[16] = { 0x08, 0x8A, 0x10, 0xAB, 0x06, 0x4C, 0x2A, 0x49, 0xB9, 0x9E, 0xD6,
        0x79, 0x43, 0x46, 0x60, 0x24 };
    EXPECT_EQ(ITime::iid, FUID(reinterpret_cast<const char8*>(stored)));

    FUnknown* byName = ClassFactory::instance()->createObject("CmTime");
    ASSERT_NE(byName, nullptr);
    auto* named = static_cast<CmTime*>(static_cast<FObject*>(byName));
    EXPECT_EQ(named->getSeconds(), 0u);
    EXPECT_TRUE(named->isTypeOf("CmObject", true));
    named->release();
}

TEST_F(CmTimeTest, TextInTheInterfaceLanguage)
{
    useZone("Europe/Berlin");
    FLanguage::setUILanguageIndex(FLanguage::indexOfCode("de"));
    CmTime time(CmDate(15, 7, 2024), 13, 5, 9, CmTime::kWallClock);
    String text;
    ASSERT_TRUE(time.toString(text, false));
    EXPECT_EQ(text.compare(ConstString("13:05")), 0);
    ASSERT_TRUE(time.toString(text, true));
    EXPECT_EQ(text.compare(ConstString("13:05:09")), 0);

    // A time alone is a time of day without daylight saving, even in summer.
    CmTime parsed(CmDate(15, 7, 2024), 0, 0, 0);
    ASSERT_TRUE(parsed.parse(ConstString("10:30")));
    EXPECT_EQ(parsed.getSeconds(), 37800u - 3600);

    ASSERT_TRUE(parsed.parse(ConstString(u"15.07.2024 13:05:09")));
    EXPECT_TRUE(parsed.isEqual(&time));
    ASSERT_TRUE(parsed.parse(ConstString(u"15. Juli 2024")));
    CmTime midnight(CmDate(15, 7, 2024), 0, 0, 0, CmTime::kWallClock);
    EXPECT_TRUE(parsed.isEqual(&midnight));

    CmTime kept(time);
    EXPECT_FALSE(kept.parse(ConstString("half past ten")));
    EXPECT_FALSE(kept.parse(ConstString("")));
    EXPECT_TRUE(kept.isEqual(&time));

    FLanguage::setUILanguageIndex(FLanguage::indexOfCode("us"));
    ASSERT_TRUE(parsed.parse(ConstString(u"7/15/2024 1:05 PM")));
    CmTime afternoon(CmDate(15, 7, 2024), 13, 5, 0, CmTime::kWallClock);
    EXPECT_TRUE(parsed.isEqual(&afternoon));
    ASSERT_TRUE(time.toString(text, false));
    EXPECT_EQ(text.compare(ConstString("1:05 PM")), 0);
}

} // namespace
