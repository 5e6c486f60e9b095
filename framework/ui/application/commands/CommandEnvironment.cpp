#include "ui/application/commands/ICommandEnvironment.h"

namespace Quillmark {

namespace {

// Installed and read on the main thread; worker threads only read it.
ICommandEnvironment* installedEnvironment = nullptr;

} // namespace

ICommandEnvironment* commandEnvironment() { return installedEnvironment; }

void setCommandEnvironment(ICommandEnvironment* environment) { installedEnvironment = environment; }

} // namespace Quillmark
