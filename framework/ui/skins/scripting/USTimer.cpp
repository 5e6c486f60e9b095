/*
 * Calls a script function from timer messages for as long as the function asks to go on. The start
 * method hands this object to a new UTimer, whose "Timer" messages arrive in handleMessage, and
 * the function's answer decides there whether stopTimer runs. m_timer doubles as the running
 * state: start leaves an existing timer alone, while kill and the destructor clear it.
 */
#include "ui/skins/scripting/USTimer.h"

#include "base/modules/scripting/FScriptArgs.h"
#include "base/modules/scripting/FScriptContext.h"
#include "base/modules/scripting/FScriptResult.h"
#include "base/runtime/messages/FMessage.h"
#include "ui/application/timers/UTimer.h"

#include <algorithm>
#include <cstring>

namespace Quillmark {

namespace {

const FScriptMemberInfo timerProperties[] = {
    { USTimer::kPeriod, "period", 0, "" },
    { USTimer::kOnTimer, "onTimer", 0, "" },
};

const FScriptMemberInfo timerMethods[] = {
    { USTimer::kStart, "start", 0, "" },
    { USTimer::kKill, "kill", 0, "" },
};

// Tests one bit instead of comparing the type, so an object value with further type bits passes
// too; null does not.
bool isTimerFunctionValue(const VariantValue* value)
{
    return value && (value->type & VariantValue::kObject);
}

} // namespace

const FScriptClassInfo USTimer::classInfo = { "Timer", USTimer::create, 2, timerProperties, 2, timerMethods };

USTimer::USTimer(FScriptContext* context, int32 period, int64 onTimer)
    : m_context(context)
    , m_onTimer(onTimer)
{
    // A period of 0 becomes 100, while 5 or -5 is passed on and raised to 20 by setPeriod.
    setPeriod(period ? period : kDefaultPeriod);
}

USTimer::USTimer(const USTimer& other)
    : FScriptObject(other)
    , m_context(other.m_context)
    , m_period(other.m_period)
    , m_onTimer(other.m_onTimer)
{
}

USTimer::~USTimer()
{
    stopTimer();
}

bool USTimer::isRunning() const
{
    return m_timer && m_timer->isRunning();
}

void USTimer::setPeriod(int32 period)
{
    // Changes the stored number only: a UTimer already made was given the earlier period, and
    // start passes the new one to the next.
    m_period = std::max(period, kMinimumPeriod);
}

void USTimer::stopTimer()
{
    // Moving the pointer out first leaves m_timer empty before stop is called, so a later start
    // can make a new timer.
    if (OPtr<UTimer> timer = std::move(m_timer))
        timer->stop();
}

int32 USTimer::setProperty(int32 id, const VariantValue& value)
{
    if (id == kPeriod) {
        // A value that reads as 0 is ignored and the earlier period stays.
        if (int32 period = numberOf(&value))
            setPeriod(period);
    } else if (id == kOnTimer) {
        // Assigning anything but an object clears the function, and start then logs a message and
        // answers 0.
        m_onTimer = isTimerFunctionValue(&value) ? value.intValue : 0;
    }
    return kDone;
}

int32 USTimer::getProperty(int32 id, VariantValue& out)
{
    if (id == kPeriod) {
        answerInteger(out, m_period);
    } else if (id == kOnTimer) {
        // The type is replaced after answerInteger has filled the value, so that the script gets a
        // function back and not a number.
        answerInteger(out, m_onTimer);
        out.type = VariantValue::kFunction;
    }
    return kDone;
}

int32 USTimer::invoke(int32 methodId, const FScriptArgs&, VariantValue& result)
{
    if (methodId != kStart && methodId != kKill)
        return kNotHandled;
    // The answer is 1 unless start finds no function, which changes it to 0 below.
    answerInteger(result, 1);
    if (methodId == kKill) {
        stopTimer();
        return kDone;
    }
    if (m_timer)
        return kDone;
    if (!m_onTimer) {
        if (IScriptEngineContext* engine = m_context ? m_context->getEngineContext() : nullptr)
            engine->logMessage("Timer::onTimer not assigned!", 0);
        answerInteger(result, 0);
        return kDone;
    }
    m_timer = adoptRef(new UTimer(this, 0, m_period));
    return kDone;
}

int32 USTimer::handleMessage(FMessage& message)
{
    if (std::strcmp(message.getName(), "Timer") != 0)
        return FScriptObject::handleMessage(message);
    IScriptEngineContext* engine = m_context ? m_context->getEngineContext() : nullptr;
    if (!engine || !m_onTimer)
        return 1;
    // The script may drop the last other reference to this object during the call; keep holds it
    // alive until stopTimer has run.
    IPtr<USTimer> keep(this);
    FScriptArgs args;
    args.context = engine;
    FScriptResult answer;
    bool ran = engine->callFunction(nullptr, m_onTimer, args, answer) == kResultOk;
    // kOwner is masked out, so an integer counts with or without that bit. An answer of 1 goes on;
    // 0, a text or a failed call stops the timer.
    bool goOn = ran && (answer.value.type & ~VariantValue::kOwner) == VariantValue::kInteger && answer.value.intValue != 0;
    if (!goOn)
        stopTimer();
    return 1;
}

IScriptObject* USTimer::create(const FScriptArgs& args)
{
    int32 period = numberOf(args.at(0));
    int64 onTimer = isTimerFunctionValue(args.at(1)) ? args.at(1)->intValue : 0;
    return new USTimer(FScriptContext::ownerOf(args.context), period, onTimer);
}

} // namespace Quillmark
