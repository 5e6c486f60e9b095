#pragma once

#include "base/core/object/OPtr.h"
#include "base/modules/scripting/FScriptClassInfo.h"
#include "base/modules/scripting/FScriptObject.h"

namespace Quillmark {

class FScriptContext;
class UTimer;

// "Timer": calls a script function periodically while the function answers a non-zero
// integer. Timers run no faster than every kMinimumPeriod milliseconds.
class USTimer : public FScriptObject {
    QM_CLASS(USTimer, FScriptObject)
public:
    enum Property : int32 { kPeriod = 0,
        kOnTimer = 1 };
    enum Method : int32 { kStart = 0,
        kKill = 1 };
    static const FScriptClassInfo classInfo;
    static constexpr int32 kDefaultPeriod = 100;
    static constexpr int32 kMinimumPeriod = 20;

    // The context is not retained; it outlives the objects of its engine.
    USTimer(FScriptContext* context, int32 period, int64 onTimer);
    // The same context, period and function; the copy does not run.
    USTimer(const USTimer& other);
    USTimer& operator=(const USTimer&) = delete;
    // Stops and releases the timer.
    ~USTimer() override;

    [[nodiscard]] CmObject* clone() const override { return new USTimer(*this); }
    // "Timer": calls onTimer; a failed call or an answer other than a non-zero integer
    // stops the timer. Handled.
    int32 handleMessage(FMessage& message) override;

    const FScriptClassInfo* getClassInfo() override { return &classInfo; }
    int32 setProperty(int32 id, const VariantValue& value) override;
    int32 getProperty(int32 id, VariantValue& out) override;
    int32 invoke(int32 methodId, const FScriptArgs& args, VariantValue& result) override;

    // Period from the first argument (100 when it is no non-zero number), onTimer from
    // the second when it is an object, the context from the calling engine context.
    static IScriptObject* create(const FScriptArgs& args);

    int32 getPeriod() const { return m_period; }
    bool isRunning() const;

private:
    // period at kMinimumPeriod or above.
    void setPeriod(int32 period);
    void stopTimer();

    FScriptContext* m_context;
    int32 m_period = kDefaultPeriod;
    int64 m_onTimer;
    OPtr<UTimer> m_timer;
};

} // namespace Quillmark
