#pragma once

#include "base/objects/streams/CmStreamContext.h"

#include <string>
#include <utility>
#include <vector>

namespace Quillmark {

// A context for the stream forms of single objects: objects use its stream for their
// own fields; it writes and reads no object records.
class TestStreamContext : public CmStreamContext {
public:
    using CmStreamContext::CmStreamContext;

    CmObject* readObject(const char8*, bool) override { return nullptr; }
    bool writeObject(CmObject*, bool) override { return false; }
};

} // namespace Quillmark
