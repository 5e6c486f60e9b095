#pragma once

#include <QString>

// Names by which the program's instances find each other.
namespace ProgramNames {

// The program title, also the name of the hand-over socket.
inline QString title()
{
    return QStringLiteral("VORDA Crew Link");
}

// The hand-over socket: in the user's runtime folder, so only this user's starts meet.
QString handOverServerName();

// The runtime folder of the user ($XDG_RUNTIME_DIR).
QString runtimeFolder();

// How long either side of the hand-over waits for the other to send and to take the file
// name.
constexpr int HandOverReadWaitMs = 5000;
constexpr int HandOverWriteWaitMs = 30000;

}
