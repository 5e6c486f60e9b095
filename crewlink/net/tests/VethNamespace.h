#pragma once

#include <QString>

namespace crewlink::test {

// Moves the calling process into a network namespace of its own with a veth pair
// "cl0"/"cl1" up and link-local addresses ready, made again when a test gave an end away.
// The namespace ends with the process. False when the system does not permit it (the
// caller then skips).
bool enterVethNamespace();

// The link-local address of an interface as text, without zone; empty when none.
QString linkLocalAddress(const QString& interface);
int interfaceIndex(const QString& interface);

} // namespace crewlink::test
