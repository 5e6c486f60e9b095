#pragma once

#include "base/core/object/Types.h"

namespace ExtensionTest {

// The reference count of a double that lives on the test's stack and implements a host
// interface by hand: it starts at 1 (the test's own) and never deletes, so that a test sees
// every reference taken given back.
class CountedReferences {
public:
    Quillmark::uint32 addRef() { return ++m_references; }
    Quillmark::uint32 release() { return --m_references; }
    Quillmark::uint32 references() const { return m_references; }

private:
    Quillmark::uint32 m_references = 1;
};

} // namespace ExtensionTest
