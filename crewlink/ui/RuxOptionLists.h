#pragma once

#include <QStringList>

// The display texts of the I/O rack pages' selectors and cells. What goes to a unit is
// the model's value text of the same index, never these texts.
namespace RuxOptionLists {

const QStringList& a16WordClock();
const QStringList& a8d8WordClock();
const QStringList& d16WordClock();
// "Off", "On": the dual-wire selectors and the SRC cells.
const QStringList& offOn();
// "---", then "1" to "16": the head-amp ID selectors (index n = ID n, 0 = none).
const QStringList& headAmpIds();
const QStringList& level();

// The MADI and Dante interface's page.
const QString& statusArrow();
const QStringList& vamoWordClock();
const QStringList& inputClock();
const QStringList& outputClock();
const QStringList& inputRate();
const QStringList& outputFrame();
const QStringList& outputChannels();
const QStringList& panelLock();
const QStringList& inputFs();
const QStringList& inputFrame();
const QStringList& madiInputChannels();
const QStringList& outputFrameStatus();
const QStringList& outputChannelStatus();

} // namespace RuxOptionLists
