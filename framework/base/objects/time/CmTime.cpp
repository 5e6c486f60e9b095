#include "base/objects/time/CmTime.h"

#include "base/core/string/String.h"
#include "base/objects/time/CmDate.h"
#include "base/objects/streams/CmStreamContext.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/text/FLanguage.h"
#include "base/objects/streams/FStream.h"
#include "platform/locale/DateText.h"
#include "platform/locale/LocalTime.h"
#include "platform/locale/TimeZone.h"

namespace Quillmark {

QM_REGISTER_CLASS(CmTime, &CmObject::metaClassRecord);

namespace {

FUnknown* createTimeInterface()
{
    return (new CmTime)->timeInterface();
}

MetaClass timeRecord(nullptr, &createTimeInterface, &ITime::iid);

constexpr int64 kSecondsPerDay = 86400;
// The day number of 1 January 1901, the first day.
constexpr int64 kFirstDay = 2415386;
// Seconds from 1 January 1901 to 1 January 1970, where system clock values start.
constexpr int64 kClockStart = 25202 * kSecondsPerDay;
constexpr int64 kRange = int64(1) << 32;

int64 floorDivide(int64 value, int64 divisor)
{
    int64 quotient = value / divisor;
    return value % divisor < 0 ? quotient - 1 : quotient;
}

int64 floorModulo(int64 value, int64 divisor)
{
    return value - floorDivide(value, divisor) * divisor;
}

int64 secondsOfDay(int32 hour, int32 minute, int32 second)
{
    return int64(hour) * 3600 + int64(minute) * 60 + second;
}

int64 daysOf(const CmDate& date)
{
    return int64(date.julianDay()) - kFirstDay;
}

// The stored form of seconds since the first day's 00:00 UTC. A time of day on the first
// day that lies before 00:00 UTC wraps round to the end of the range, as times of day
// alone always have; other values outside the range are held to it.
uint32 storedForm(int64 seconds)
{
    if (seconds >= kRange)
        return UINT32_MAX;
    if (seconds <= -kSecondsPerDay)
        return 0;
    return static_cast<uint32>(seconds);
}

// The offset that local standard time adds to UTC (Berlin 3600).
int64 standardOffset()
{
    return -platform::standardTimeOffset();
}

// The offset that local wall-clock time adds to UTC at an instant, given in seconds since
// the first day.
int64 wallClockOffsetAt(int64 seconds)
{
    platform::LocalOffset offset;
    if (!platform::localOffsetAt(seconds - kClockStart, offset))
        return standardOffset();
    return offset.utcOffset;
}

// Local wall-clock seconds since the first day's 00:00 of a stored value.
int64 localOf(uint32 stored)
{
    auto standard = static_cast<uint32>(stored + standardOffset());
    if (standard < kSecondsPerDay)
        return standard;
    return int64(stored) + wallClockOffsetAt(stored);
}

// The stored value of local wall-clock seconds since the first day's 00:00: the inverse
// of localOf. Of two instants with that wall-clock time the earlier is taken; a time in a
// skipped hour counts with the offset in force before the skip.
uint32 storedOfLocal(int64 local)
{
    if (local >= 0 && local < kSecondsPerDay)
        return storedForm(local - standardOffset());
    int64 before = wallClockOffsetAt(local - kSecondsPerDay);
    int64 after = wallClockOffsetAt(local + kSecondsPerDay);
    if (wallClockOffsetAt(local - before) != before && wallClockOffsetAt(local - after) == after)
        return storedForm(local - after);
    return storedForm(local - before);
}

} // namespace

CmTime::CmTime(int32 hour, int32 minute, int32 second)
    : m_seconds(storedForm(secondsOfDay(hour, minute, second) - standardOffset()))
{
}

CmTime::CmTime(const CmDate& date, int32 hour, int32 minute, int32 second, Clock clock)
{
    int64 local = daysOf(date) * kSecondsPerDay + secondsOfDay(hour, minute, second);
    if (clock == kWallClock)
        m_seconds = storedOfLocal(local);
    else
        m_seconds = storedForm(local - standardOffset());
}

CmTime::CmTime(const CmDate& date, const CmTime& timeOfDay)
    : m_seconds(storedOfLocal(daysOf(date) * kSecondsPerDay
        + floorModulo(localOf(timeOfDay.m_seconds), kSecondsPerDay)))
{
}

CmTime::CmTime(const CmTime& other)
    : CmObject(other)
    , m_seconds(other.m_seconds)
{
}

tresult CmTime::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<ITime>(iid, &m_interface, obj))
        return kResultOk;
    return CmObject::queryInterface(iid, obj);
}

bool CmTime::isEqual(const CmObject* other) const
{
    if (!other || !other->isTypeOf("CmTime", true))
        return CmObject::isEqual(other);
    return static_cast<const CmTime*>(other)->m_seconds == m_seconds;
}

int32 CmTime::compare(const CmObject* other) const
{
    if (!other || !other->isTypeOf("CmTime", true))
        return CmObject::compare(other);
    uint32 seconds = static_cast<const CmTime*>(other)->m_seconds;
    if (m_seconds == seconds)
        return 0;
    return m_seconds > seconds ? 1 : -1;
}

uint32 CmTime::hash(uint32 tableSize) const
{
    return m_seconds % tableSize;
}

bool CmTime::readFromStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    return stream && stream->readInt32u(m_seconds);
}

bool CmTime::writeToStream(CmStreamContext& context)
{
    FStream* stream = context.stream();
    return stream && stream->writeInt32u(m_seconds);
}

bool CmTime::storeAttributes(FAttributes& attributes)
{
    return attributes.setInt64("Seconds", m_seconds);
}

bool CmTime::restoreAttributes(FAttributes& attributes)
{
    // Read as 64 bits and cut to 32, so that both signed and unsigned forms of the
    // seconds read back.
    int64 value = 0;
    if (!attributes.getInt64("Seconds", value))
        return false;
    m_seconds = static_cast<uint32>(value);
    return true;
}

CmObject* CmTime::clone() const
{
    return new CmTime(*this);
}

void CmTime::getLocalTime(int32& hour, int32& minute, int32& second) const
{
    auto ofDay = static_cast<int32>(floorModulo(localOf(m_seconds), kSecondsPerDay));
    hour = ofDay / 3600;
    minute = ofDay % 3600 / 60;
    second = ofDay % 60;
}

void CmTime::getDate(CmDate& date) const
{
    int64 days = floorDivide(localOf(m_seconds), kSecondsPerDay);
    date.setJulianDay(static_cast<uint32>(days + kFirstDay));
}

void CmTime::setToNow()
{
    int64 now = platform::currentClock() + kClockStart;
    int64 ofDay = floorModulo(now + wallClockOffsetAt(now), kSecondsPerDay);
    m_seconds = storedForm(ofDay - standardOffset());
}

bool CmTime::toString(String& out, bool withSeconds) const
{
    int32 hour, minute, second;
    getLocalTime(hour, minute, second);
    char16 text[100];
    uint16 language = FLanguage::languageId(FLanguage::uiLanguageIndex());
    if (platform::formatTime(language, withSeconds, hour, minute, second, text, 100) == 0)
        return false;
    out.assign(text);
    return true;
}

bool CmTime::parse(const ConstString& text)
{
    String wide(text);
    if (!wide.toWideString())
        return false;
    platform::DateTime value;
    uint16 language = FLanguage::languageId(FLanguage::uiLanguageIndex());
    if (!platform::parseDateTime(language, wide.wideText(), value))
        return false;
    if (!value.hasDate) {
        m_seconds = CmTime(value.hour, value.minute, value.second).m_seconds;
        return true;
    }
    CmDate date(value.day, value.month, value.year);
    m_seconds = CmTime(date, value.hour, value.minute, value.second, kWallClock).m_seconds;
    return true;
}

tresult CmTime::Interface::queryInterface(const FUID& iid, void** obj)
{
    return m_time.queryInterface(iid, obj);
}

uint32 CmTime::Interface::addRef()
{
    return m_time.addRef();
}

uint32 CmTime::Interface::release()
{
    return m_time.release();
}

tresult CmTime::Interface::getHour(int32* hour)
{
    int32 minute, second;
    m_time.getLocalTime(*hour, minute, second);
    return kResultOk;
}

tresult CmTime::Interface::getMinute(int32* minute)
{
    int32 hour, second;
    m_time.getLocalTime(hour, *minute, second);
    return kResultOk;
}

tresult CmTime::Interface::getSecond(int32* second)
{
    int32 hour, minute;
    m_time.getLocalTime(hour, minute, *second);
    return kResultOk;
}

tresult CmTime::Interface::setToNow()
{
    m_time.setToNow();
    return kResultOk;
}

tresult CmTime::Interface::getDate(FUnknown* date)
{
    FObject* object = nullptr;
    if (!date || date->queryInterface(FObject::iid, reinterpret_cast<void**>(&object)) != kResultOk)
        return kInvalidArgument;
    object->release();
    if (!object->isTypeOf("CmDate", true))
        return kInvalidArgument;
    m_time.getDate(*static_cast<CmDate*>(object));
    return kResultOk;
}

} // namespace Quillmark
