#pragma once

#include "base/core/object/IPtr.h"
#include "base/objects/files/FFileIterator.h"

namespace Quillmark {

class IPluginFileIterator;

// The listing of a plug-in file system as a framework iterator.
class VirtualFileIterator : public FFileIterator {
public:
    // Keeps a reference to the plug-in's listing.
    explicit VirtualFileIterator(IPluginFileIterator* iterator);
    ~VirtualFileIterator() override;

    FPath* current() override;
    FPath* next() override;
    // Starts the plug-in's listing again and stands on its first entry.
    void rewind() override;

private:
    IPtr<IPluginFileIterator> m_iterator;
    IPtr<FPath> m_current;
};

} // namespace Quillmark
