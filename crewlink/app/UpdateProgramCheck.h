#pragma once

#include <QString>

// The MADI and Dante interface's update program must not run beside this program.
namespace UpdateProgramCheck {

inline QString imageName()
{
    return QStringLiteral("Vamo64-D Update Program.exe");
}

// The warning the program shows when it finds the update program.
QString warningText();

// True when some process's executable has exactly the update program's name.
bool isUpdateProgramRunning();

}
