#pragma once

#include "extension/model/KIV_Notification.h"

// A marker container changed.
class KIV_NotificationMarker : public KIV_Notification {
    QM_CLASS(KIV_NotificationMarker, KIV_Notification)
};
