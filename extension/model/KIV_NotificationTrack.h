#pragma once

#include "extension/model/KIV_Notification.h"

// The track list of the current project changed.
class KIV_NotificationTrack : public KIV_Notification {
    QM_CLASS(KIV_NotificationTrack, KIV_Notification)
};
