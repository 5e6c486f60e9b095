#include "app/DisplayCheck.h"

#include <QByteArray>
#include <QtGlobal>

#include <xcb/xcb.h>

QString DisplayCheck::problem()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return {};
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("DISPLAY is not set");
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reached ? QString() : QStringLiteral("the X display %1 does not answer").arg(QString::fromLocal8Bit(display));
}
