// The binary object archive reader over one input: records of strings and trees,
// read until the input or the archive gives out.
#include "base/core/object/OPtr.h"
#include "base/objects/streams/CmObjectArchive.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/objects/text/CmString.h"
#include "base/objects/tree/GTree.h"

#include <cstddef>
#include <cstdint>

using namespace Quillmark;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The classes the archive may create must be linked in.
    const MetaClass* classes[] = { &CmString::metaClassRecord, &GTree::metaClassRecord,
        &GTreeEntry::metaClassRecord };
    OPtr<FMemoryStream> stream = adoptRef(new FMemoryStream);
    if (size)
        stream->writeRaw(data, static_cast<int64>(size));
    stream->rewind();
    CmObjectArchive archive(stream, false);
    for (const MetaClass* record : classes)
        archive.allowClass(record->name());
    for (int i = 0; i < 64 && archive.errorCode() != CmStreamContext::kStreamError; ++i)
        OPtr<CmObject> read = adoptRef(archive.readObject(nullptr));
    return 0;
}
