#pragma once

#include "base/core/object/FUID.h"
#include "base/modules/components/PluginFactoryRecords.h"

// The classes the module "deskbridge" offers its host, in the order the factory registers
// them: the extension's service, the setup menus of the units, the setup model, the
// extension setup, and the audio drivers whose direct monitoring the I/O rack serves.
class DeskbridgeClassTable {
public:
    enum Row : Quillmark::int32 {
        kServiceRow,
        kFaderSetupRow,
        kMasterSetupRow,
        kSetupModelRow,
        kExtensionSetupRow,
        kIoSetupRow,
        kMadiDanteSetupRow,
        kFirstDriverRow,
        kRowCount = 12,
    };

    // The version of the service class (the extension).
    static constexpr const Quillmark::char8* kServiceVersion = "2.1.0";

    // The class id of row.
    static const Quillmark::FUID& classId(Row row);
    // Registers every row with the module's factory being built: the service class by its
    // full record, the others by their short one. The records are built once per process.
    static void registerClasses();

private:
    static const Quillmark::ClassInfoFullRecord* records();
};
