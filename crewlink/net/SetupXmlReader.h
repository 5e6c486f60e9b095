#pragma once

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>

namespace crewlink {

// Values read from a setup_data text: element name to its "value" and "unit" texts.
using SetupValues = QMap<QString, QPair<QString, QString>>;

// Reads the elements after the element that the path names ("jmx-100/setup_data": each
// segment a child of the one before, the first the root): every later element with a
// non-empty "value" attribute is stored under its name, a later one replacing an earlier
// one of the same name. True when at least one value was stored; false without a map.
bool readSetupXml(const QByteArray& text, const QString& path, SetupValues* values);

} // namespace crewlink
