#pragma once

namespace crewlink {

// Every wait and time-out of the sessions, the transport and the TFTP server, in one
// table. Tests shrink them all with one scale factor so that time-outs run quickly.
enum class NetPeriod {
    ConnectRound, // one connect attempt waits this long for the socket
    ReceiveWait, // the receive loop's wait for readable data
    ReceivePause, // pause after a frame the reader refused
    ThreadEndWait, // wait for the send and receive threads at close
    ConnectCancelWait, // wait for a cancelled connect thread at session end
    SessionThreadWait, // wait for the session thread at session end
    ReplyTimeout, // open, close and disconnect replies
    FirmwareStatusTick, // firmware status watch
    InternalErrorTimeout, // age of an internal-error report
    TftpResend, // TFTP resend timer
};

class NetPeriods {
public:
    // The period in milliseconds, scaled; at least 1.
    static int ms(NetPeriod period);
    // 1.0 in the program; tests set a smaller factor before they start anything.
    static void setScale(double factor);
};

} // namespace crewlink
