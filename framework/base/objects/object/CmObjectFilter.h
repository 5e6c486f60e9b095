#pragma once

namespace Quillmark {

class CmObject;

// A test applied to the items of a container by its walking helpers. In a visit, false
// ends the walk. A filter given to a parallel visit is called from several threads at once.
class CmObjectFilter {
public:
    virtual ~CmObjectFilter() = default;
    virtual bool matches(CmObject* item) = 0;
};

} // namespace Quillmark
