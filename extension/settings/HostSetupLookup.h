#pragma once

namespace Quillmark {
class FUnknown;
}

namespace kiv_setup {
class IKIV_Setup;
}

// The setup model that the host keeps as the child "VORDA-Setup" of its object tree, found
// from the host context; null when the context is null or any step fails. No reference is
// added for the caller: the host's tree keeps the model alive.
kiv_setup::IKIV_Setup* findHostSetup(Quillmark::FUnknown* hostContext);
