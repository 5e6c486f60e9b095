/*
 * Registers this list class and clones it, leaving ID, name and item copies to the base class.
 */
#include "base/presets/FPresetListOwnFile.h"

namespace Quillmark {

QM_REGISTER_CLASS(FPresetListOwnFile, &FPresetList::metaClassRecord);

FPresetListOwnFile::FPresetListOwnFile(const char16* name)
    : FPresetList(name)
{
}

CmObject* FPresetListOwnFile::clone() const
{
    return new FPresetListOwnFile(*this);
}

} // namespace Quillmark
