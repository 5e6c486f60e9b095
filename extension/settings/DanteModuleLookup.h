#pragma once

namespace Quillmark {
class IHostServiceDirectory;
}

namespace Extension {
class IModule;
}

// The Dante module's registered server as the console extension's units and dialogs reach
// it: the host's component registry makes the module accessor by its printed class id
// ("UID"), the accessor is initialized with the host context and gives its module 0. The
// module lives as long as the Dante module; no reference is kept. False, module
// unchanged, when any step finds nothing. Main thread only.
bool findDanteModule(Extension::IModule*& module, Quillmark::IHostServiceDirectory* hostContext);
