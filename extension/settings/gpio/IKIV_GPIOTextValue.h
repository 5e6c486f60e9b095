#pragma once

#include "base/core/string/String.h"

namespace kiv_setup {

// The value operations of a GPIO setting that holds a text, over its group interface. Every
// text is accepted: setValue answers 0.
template<typename GroupInterface>
class IKIV_GPIOTextValue : public GroupInterface {
public:
    // Copies the text into out.
    virtual void getValue(Quillmark::String& out) = 0;
    virtual Quillmark::tresult setValue(const Quillmark::String& value) = 0;

protected:
    ~IKIV_GPIOTextValue() = default;
};

} // namespace kiv_setup
