/*
 * Keeps one pointer per service that views and windows use, behind a getter and a setter each. An
 * implementer installs itself through the setter, and callers fetch the pointer on use and have to
 * test it for null. Nothing here owns, counts or locks.
 */
#include "ui/views/environment/IViewApplication.h"
#include "ui/views/environment/IViewCommands.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/environment/IViewEventCollection.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/environment/IViewHelp.h"

namespace Quillmark {

namespace {

// Constant initialisation makes these null before any constructor of a static object runs, so an
// early getter call reads null rather than garbage.
IViewDesktop* desktop = nullptr;
IViewApplication* application = nullptr;
IViewEventController* eventController = nullptr;
IViewCommands* commands = nullptr;
IViewHelp* help = nullptr;
IViewEventCollection* eventCollection = nullptr;

} // namespace

IViewDesktop* viewDesktop()
{
    return desktop;
}

void setViewDesktop(IViewDesktop* value)
{
    // Replaces whatever was installed; passing null uninstalls.
    desktop = value;
}

IViewApplication* viewApplication()
{
    return application;
}

void setViewApplication(IViewApplication* value)
{
    application = value;
}

IViewEventController* viewEventController()
{
    return eventController;
}

void setViewEventController(IViewEventController* value)
{
    eventController = value;
}

IViewCommands* viewCommands()
{
    return commands;
}

void setViewCommands(IViewCommands* value)
{
    commands = value;
}

IViewHelp* viewHelp()
{
    return help;
}

void setViewHelp(IViewHelp* value)
{
    help = value;
}

IViewEventCollection* viewEventCollection()
{
    return eventCollection;
}

void setViewEventCollection(IViewEventCollection* value)
{
    eventCollection = value;
}

} // namespace Quillmark
