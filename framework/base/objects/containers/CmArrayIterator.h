#pragma once

#include "base/objects/containers/CmIterator.h"

namespace Quillmark {

class CmPointerArray;

// Walks an array by index; done when the index is outside 0 .. count - 1. After a change
// of the array the index stays, so the walk may skip or repeat an item.
class CmArrayIterator : public CmIterator {
public:
    explicit CmArrayIterator(const CmPointerArray& array);

    bool done() const override;
    CmObject* next() override;
    CmObject* previous() override;
    CmObject* current() const override;
    void first() override;
    void last() override;
    CmObject* forward(int32 n) override;
    CmObject* backward(int32 n) override;

    int32 index() const { return m_index; }

private:
    const CmPointerArray& m_array;
    int32 m_index = 0;
};

} // namespace Quillmark
