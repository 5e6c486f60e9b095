#pragma once

#include <QString>

// Whether the program's windows can open before Qt is asked to: Qt's X platform, the
// default, aborts the program when it cannot reach the X display, which would leave the
// single-instance lock behind. Ask before any application object is made.
class DisplayCheck {
public:
    // Empty when the platform Qt is to use needs no X display (QT_QPA_PLATFORM names
    // another) or reaches it; else why not, in words.
    static QString problem();
};
