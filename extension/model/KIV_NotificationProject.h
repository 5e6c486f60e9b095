/*
 * Pairs a project with an event code, so that one class serves both directions of a project
 * switch.
 */
#pragma once

#include "extension/model/KIV_Notification.h"

// A project was activated or deactivated.
class KIV_NotificationProject : public KIV_Notification {
    QM_CLASS(KIV_NotificationProject, KIV_Notification)
public:
    static constexpr Quillmark::int32 kActivated = 0;
    static constexpr Quillmark::int32 kDeactivated = 1;

    KIV_NotificationProject(Quillmark::FUnknown* project, Quillmark::int32 event)
        : project(project)
        , event(event)
    {
    }

    // Borrowed: the constructor takes no reference.
    Quillmark::FUnknown* project;
    Quillmark::int32 event;
};
