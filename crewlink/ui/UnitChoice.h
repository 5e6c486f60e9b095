#pragma once

#include <QMetaType>

// A unit offered in the registration table's name combo, carried in the combo item's
// Qt::UserRole: the unit and the interface it was seen on. Known to the meta-type
// system as "MyVariant".
struct UnitChoice {
    quint64 unitId = 0;
    quint32 scope = 0;

    // Registers the type under its name; the combo calls it before its first use.
    static void registerType();
};

Q_DECLARE_METATYPE(UnitChoice)
