#pragma once

#include "headamp/zorp/ZorpObserver.h"
#include "headamp/zorp/ZorpResults.h"
#include "headamp/zorp/ZorpService.h"
#include "headamp/zorp/ZorpServiceRequest.h"

#include <cstdint>

// The discovery core: services registered on at most two networks (a local address and port
// each, with one datagram socket), the hosts heard on them, aged out after 7000 ms of silence,
// and the observers that hear of them. Everything after registration is done by the service
// task "ZORPSVC"; every record comes from a fixed pool.
//
// Rules of use: the OS layer is initialised and the socket layer started first. startService
// and stopService pair up; the other operations run in between. registerService and
// removeService expect the main lock "ZORPMAIN" held; the rest take it. Observer callbacks run
// with the main lock held and must not call these operations.
namespace ZORP {

constexpr std::uint32_t kZorpMaximumRequests = 4;
constexpr std::uint32_t kZorpHostAgeingMs = 7000;

// Core states.
constexpr std::uint8_t kZorpCoreNone = 0;
constexpr std::uint8_t kZorpCoreInitialised = 1;
constexpr std::uint8_t kZorpCoreReady = 2;
constexpr std::uint8_t kZorpCoreStarting = 3;
constexpr std::uint8_t kZorpCoreStopping = 4;
constexpr std::uint8_t kZorpCoreStarted = 5;

// Results of the core beyond those of the OS layer.
constexpr ZorpResult kZorpTaskFailed = 0x80000001;
constexpr ZorpResult kZorpNothingToStop = 0x80000003;
constexpr ZorpResult kZorpNotInitialised = 0x80000004;
constexpr ZorpResult kZorpNoRecord = 0x80000007;

// Creates the locks, builds the records and starts the service task, returning once it has
// attached. A second start only counts (kZorpBadArgument); kZorpTaskFailed when the task cannot
// run.
ZorpResult startService();
// Undoes one start: kZorpNoTaskIdWarning while others remain, kZorpBadArgument when none.
ZorpResult stopService();
// The calling thread's observer, called at once for every live host.
ZorpResult addObserver(ZorpObserverCallback callback);
// Registers up to 4 requests and starts discovery; on a failure the ones registered are
// removed again.
ZorpResult startServices(const ZorpServiceRequest* requests, std::uint32_t count);
// Removes what startServices registered; the service task then forgets the hosts without
// telling the observers.
ZorpResult stopServices();
ZorpResult registerService(std::int32_t* id, const ZorpServiceRequest* request);
ZorpResult removeService(std::int32_t id);
ZorpResult initService(ZorpResult (*lock)(std::uint16_t), ZorpResult (*unlock)(std::uint16_t),
    std::uint16_t mainLock, std::uint16_t socketLock);
void releaseCore();
// Fills a service from a request: name, payload, kind, destination (the request's, or the
// local network's directed broadcast), interval and datagram.
void prepareService(ZorpService* service, const ZorpServiceRequest* request);
std::uint8_t coreState();

} // namespace ZORP
