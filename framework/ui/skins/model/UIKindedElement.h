#pragma once

#include "ui/skins/model/UIElement.h"

#include <new>
#include <type_traits>

namespace Quillmark {

// What every element class repeats about its kind, written once: a class Self derives from
// UIKindedElement<Self, Base, Kind> in place of Base and gets its kind number kKind, the kind
// test that holds for Kind and for every kind of Base, and newInstance, a new empty Self (null
// without memory). Self derives from it, is an element class and can be made empty; Base is
// the element class it extends, whose constructors it keeps.
template<typename Self, typename Base, int32 Kind>
class UIKindedElement : public Base {
public:
    static constexpr int32 kKind = Kind;

    using Base::Base;

    [[nodiscard]] UIElement* newInstance() const override
    {
        static_assert(std::is_base_of_v<UIKindedElement, Self>, "Self derives from its own kinded base");
        return new (std::nothrow) Self;
    }
    int32 getKind() const override { return kKind; }
    bool isKindOf(int32 kind) const override { return kind == kKind || Base::isKindOf(kind); }
};

} // namespace Quillmark
