/*
 * Defines the program's event numbers at or above QEvent::User (1000), clear of Qt's own types;
 * values must stay distinct so receivers can tell events apart.
 */
#pragma once

#include <QEvent>

// The program's own posted event types.
namespace CrewlinkEvents {

constexpr QEvent::Type UpdateTable = QEvent::Type(1000);
constexpr QEvent::Type DeleteSession = QEvent::Type(1002);
constexpr QEvent::Type FirmwareUpload = QEvent::Type(1003);
constexpr QEvent::Type LoadSettings = QEvent::Type(1004);
constexpr QEvent::Type AutoRegistration = QEvent::Type(1005);
constexpr QEvent::Type ReopenDante = QEvent::Type(1013);
constexpr QEvent::Type DawAOnline = QEvent::Type(1014);

}
