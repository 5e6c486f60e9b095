#pragma once

#include "base/runtime/valueobjects/IValue.h"

namespace Quillmark {

// One edit of a value held open for the scope the guard lives in: the constructor begins it
// (edit(true)) and the destructor commits it (edit(false)), however the scope ends, by its
// end, a return or an exception.
//
// Rules of use: a guard lives on the stack around the writes of one edit, and the value
// outlives it; a guard made with open false brackets nothing, for a caller whose edits go
// without brackets. An edit begun in one function and committed in another (a drag's touch
// and release) keeps its calls by hand. Not copyable; on the thread that edits the value.
class UValueEditGuard {
public:
    explicit UValueEditGuard(IValue& value, bool open = true)
        : m_value(open ? &value : nullptr)
    {
        if (m_value)
            m_value->edit(true);
    }

    ~UValueEditGuard()
    {
        if (m_value)
            m_value->edit(false);
    }

    UValueEditGuard(const UValueEditGuard&) = delete;
    UValueEditGuard& operator=(const UValueEditGuard&) = delete;

private:
    IValue* m_value;
};

} // namespace Quillmark
