#include "base/core/object/VariantValue.h"

#include "base/core/object/FUnknown.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace Quillmark {

namespace {

// A copy of text on the C heap, where owned texts live; null when memory is short.
template<class Char>
Char* duplicate(const Char* text)
{
    std::size_t size = (std::char_traits<Char>::length(text) + 1) * sizeof(Char);
    auto* copy = static_cast<Char*>(std::malloc(size));
    if (copy)
        std::memcpy(copy, text, size);
    return copy;
}

} // namespace

VariantValue::VariantValue(const VariantValue& other)
    : type(other.type)
    , intValue(other.intValue)
{
    switch (type & ~kOwner) {
    case kString8:
        if (string8) {
            string8 = duplicate(string8);
            type |= kOwner;
        }
        break;
    case kString16:
        if (string16) {
            string16 = duplicate(string16);
            type |= kOwner;
        }
        break;
    case kObject:
        if (object) {
            object->addRef();
            type |= kOwner;
        }
        break;
    }
}

VariantValue& VariantValue::operator=(const VariantValue& other)
{
    if (this == &other)
        return *this;
    // Copy first: clearing may release the object that holds other.
    VariantValue copy(other);
    clear();
    type = std::exchange(copy.type, kEmpty);
    intValue = copy.intValue;
    return *this;
}

void VariantValue::clear()
{
    if (type & kOwner) {
        switch (type & ~kOwner) {
        case kString8:
            std::free(const_cast<char8*>(string8));
            break;
        case kString16:
            std::free(const_cast<char16*>(string16));
            break;
        case kObject:
            if (object)
                object->release();
            break;
        }
    }
    type = kEmpty;
    intValue = 0;
}

} // namespace Quillmark
