#pragma once

#include "ui/skins/model/UIElement.h"
#include "ui/skins/model/UIElementKind.h"

#include <new>
#include <type_traits>

namespace Quillmark {

// What every element class repeats about its kind, written once: a class Self derives from
// UIKindedElement<Self, Base, Kind> in place of Base and gets its kind number kKind, the kind
// test that holds for Kind and for every kind of Base, and newInstance, a new empty Self (null
// without memory). Self derives from it, is an element class and can be made empty; Base is
// the element class it extends, whose constructors it keeps; Kind is its line in the list of
// kinds (UIElementKinds.def), which no other class takes.
template<typename Self, typename Base, UIElementKind Kind>
class UIKindedElement : public Base {
public:
    static_assert(int32(Kind) >= 0 && Kind < UIElementKind::Count, "an element class's kind is a kind of the list");
    static constexpr int32 kKind = int32(Kind);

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
