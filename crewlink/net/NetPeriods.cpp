#include "crewlink/net/NetPeriods.h"

#include <algorithm>
#include <atomic>

namespace crewlink {

namespace {

std::atomic<double> s_scale { 1.0 };

int baseMs(NetPeriod period)
{
    switch (period) {
    case NetPeriod::ConnectRound: return 2000;
    case NetPeriod::ReceiveWait: return 1000;
    case NetPeriod::ReceivePause: return 100;
    case NetPeriod::ThreadEndWait: return 5000;
    case NetPeriod::ConnectCancelWait: return 3000;
    case NetPeriod::SessionThreadWait: return 1000;
    case NetPeriod::ReplyTimeout: return 5000;
    case NetPeriod::FirmwareStatusTick: return 2000;
    case NetPeriod::InternalErrorTimeout: return 4000;
    case NetPeriod::TftpResend: return 1000;
    }
    return 1000;
}

} // namespace

int NetPeriods::ms(NetPeriod period)
{
    return std::max(1, static_cast<int>(baseMs(period) * s_scale.load()));
}

void NetPeriods::setScale(double factor)
{
    s_scale.store(factor);
}

} // namespace crewlink
