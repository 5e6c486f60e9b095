/*
 * Holds the classes of the module in one constant table and registers them with the plugin
 * factory. Each row joins a class id, category and name with the function that creates the object.
 * On first use records() turns the rows into the fixed-size records of the factory, and
 * registerClasses() passes each record on with the create function of the same row. Everything is
 * tied together by the row index, so the order of the table must agree with the Row values of
 * DeskbridgeClassTable.
 */
#include "extension/module/DeskbridgeClassTable.h"

#include "base/modules/components/CPluginFactory.h"
#include "extension/module/ExtensionSetup.h"
#include "extension/iounit/RuxZVDM.h"
#include "extension/module/KIVPluginBase.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/setup/JLU_MenuObserver.h"
#include "extension/setup/JMU_MenuObserver.h"
#include "extension/setup/TQ16D_MenuObserver.h"
#include "extension/setup/TQ64D_MenuObserver.h"

#include <cstring>
#include <new>

using namespace Quillmark;

namespace {

FUnknown* createDeskbridgeService(void*)
{
    // This object comes from acquire, not from new as in the two functions below. The cast fixes
    // through which base the FUnknown is reached.
    return static_cast<IPluginBase*>(KIVPluginBase::acquire());
}

FUnknown* createDeskbridgeExtensionSetup(void*)
{
    // When memory runs out, nothrow new gives null, the cast keeps it null, and the caller gets
    // null instead of an exception.
    return static_cast<IPluginBase*>(new (std::nothrow) ExtensionSetup);
}

// The setup model reads setup.xml as it is made.
FUnknown* createDeskbridgeSetupModel(void*)
{
    return static_cast<IPluginBase*>(new (std::nothrow) KIV_Setup);
}

// The texts are pointers to literals and may have any length; they are cut to the size of the
// record fields later.
struct DeskbridgeClassRow {
    FUID cid;
    const char8* category;
    const char8* name;
    CPluginFactory::CreateFunction create;
};

// More rows than kRowCount do not compile, but a missing one would be filled with null texts,
// which the copying below would read. So a row and the count have to change together. The last
// five rows share a create function and differ only in id and name.
const DeskbridgeClassRow deskbridgeClassRows[DeskbridgeClassTable::kRowCount] = {
    { FUID(0x13AE4BFE, 0xEC4544F6, 0xB2D06ACA, 0x5E4F7FEF), "Service", "Ulmero VORDA Extension",
        createDeskbridgeService },
    { FUID(0xF973CA49, 0xBEC24F93, 0xBD5A5E7E, 0xA6E0094B), "Private", "VORDA FADER Setup",
        JLU_HardwareSetup::MenuObserver::create },
    { FUID(0xE4322D05, 0x852440DA, 0x93AFD3D7, 0x0206F727), "Private", "VORDA MASTER Setup",
        JMU_HardwareSetup::MenuObserver::create },
    { FUID(0x1216179E, 0x3AEA4395, 0x8B1172F2, 0xB1C1F19C), "Private", "VORDA-Setup",
        createDeskbridgeSetupModel },
    { FUID(0x232EB81D, 0x60EE420C, 0xAEABD263, 0x72BA3A86), "Private", "VORDA Setup",
        createDeskbridgeExtensionSetup },
    { FUID(0x0AA317D4, 0x10144382, 0x8B5EEA35, 0xA1752DE2), "Private", "VORDA I/O Setup",
        TQ16D_HardwareSetup::MenuObserver::create },
    { FUID(0xFEEB7685, 0xC1864398, 0xB06BE54D, 0x40A90197), "Private", "Vamo64-D Setup",
        TQ64D_HardwareSetup::MenuObserver::create },
    { FUID(0xEBF28A97, 0xF1674600, 0x83B5F46D, 0xBFF74908), "ZEVO3", "Dante Virtual Sound Card--ZEVO",
        RUX::createRuxZVDM },
    { FUID(0xB306D4F2, 0x0B3F49B2, 0xA2B7EE32, 0x9C912E43), "ZEVO3", "Dante Virtual Sound Card--ZEVO (x64)",
        RUX::createRuxZVDM },
    { FUID(0x04351F0B, 0xA7CF4A38, 0x8664CD0C, 0x8FF4E8BF), "ZEVO3", "Dante Virtual Soundcard",
        RUX::createRuxZVDM },
    { FUID(0x10503AAE, 0xC037452D, 0xB61BD8F3, 0x0252D54A), "ZEVO3", "Dante Virtual Soundcard (x64)",
        RUX::createRuxZVDM },
    { FUID(0x6C1E805B, 0xB7ED4725, 0x9353D021, 0x19608AD8), "ZEVO3", "Ulmero NCX-D", RUX::createRuxZVDM },
};

// A text copied into its record field, NUL-padded; one that fills the field has no end mark.
template<size_t N>
void copyDeskbridgeField(char8 (&field)[N], const char8* text)
{
    std::strncpy(field, text, N);
}

} // namespace

const FUID& DeskbridgeClassTable::classId(Row row)
{
    // The index is not checked, so row must be below kRowCount.
    return deskbridgeClassRows[row].cid;
}

const ClassInfoFullRecord* DeskbridgeClassTable::records()
{
    // Built once, at the first call, and kept until the program ends, so the returned pointer
    // stays valid.
    static const auto table = [] {
        // The array is wrapped in a struct because a lambda cannot return a bare array by value.
        struct {
            ClassInfoFullRecord rows[kRowCount];
        } built;
        // Clears every row first, so that fields not set below read as zero.
        std::memset(&built, 0, sizeof built);
        for (int32 row = 0; row < kRowCount; ++row) {
            ClassInfoRecord& info = built.rows[row].info;
            deskbridgeClassRows[row].cid.toTUID(info.cid);
            info.cardinality = 1;
            copyDeskbridgeField(info.category, deskbridgeClassRows[row].category);
            copyDeskbridgeField(info.name, deskbridgeClassRows[row].name);
        }
        // Only the service row gets a version; in the others it stays empty.
        copyDeskbridgeField(built.rows[kServiceRow].version, kServiceVersion);
        return built;
    }();
    return table.rows;
}

void DeskbridgeClassTable::registerClasses()
{
    const ClassInfoFullRecord* all = records();
    // The service is registered with its full record, which carries the version, and the others
    // with the info part alone. A version added to another row would not reach the factory this
    // way.
    CPluginFactory::registerClass(all[kServiceRow], deskbridgeClassRows[kServiceRow].create);
    // The loop starts after the service row, so that row must stay first: a row placed before it
    // would never be registered.
    for (int32 row = kServiceRow + 1; row < kRowCount; ++row)
        CPluginFactory::registerClass(all[row].info, deskbridgeClassRows[row].create);
}
