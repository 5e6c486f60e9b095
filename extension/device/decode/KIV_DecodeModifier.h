#pragma once

#include "base/core/object/Types.h"

// The modifier byte of a control event: 0 for the kinds that carry none.
class KIV_DecodeModifier {
public:
    Quillmark::uint8 modifier() const { return m_modifier; }

protected:
    explicit KIV_DecodeModifier(Quillmark::uint8 modifier)
        : m_modifier(modifier)
    {
    }

private:
    Quillmark::uint8 m_modifier;
};
