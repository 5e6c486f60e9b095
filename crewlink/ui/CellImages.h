/*
 * Keeps the image paths in one place for the code that paints cells; they must match the
 * compiled-in resources, since Qt loads a wrong path as an empty image and the cell merely stays
 * blank.
 */
#pragma once

#include <QString>

// The resource paths of the tables' cell images.
namespace CellImages {

inline QString identifyOn() { return QStringLiteral(":/images/identify_on.png"); }
inline QString identifyOff() { return QStringLiteral(":/images/identify_off.png"); }
inline QString propertyOn() { return QStringLiteral(":/images/property_on.png"); }
inline QString propertyOff() { return QStringLiteral(":/images/property_off.png"); }
inline QString admin() { return QStringLiteral(":/images/admin.png"); }
inline QString notAdmin() { return QStringLiteral(":/images/not_admin.png"); }
inline QString online() { return QStringLiteral(":/images/kwm_online.png"); }
inline QString onlineRed() { return QStringLiteral(":/images/kwm_online_red.png"); }
inline QString offline() { return QStringLiteral(":/images/kwm_offline.png"); }

}
