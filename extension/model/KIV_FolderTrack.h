#pragma once

#include "extension/model/KIV_Track.h"

// A folder track of the host project.
class KIV_FolderTrack : public KIV_Track {
    QM_CLASS(KIV_FolderTrack, CmObject)
public:
    using KIV_Track::KIV_Track;
};
