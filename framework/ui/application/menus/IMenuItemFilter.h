#pragma once

namespace Quillmark {

class UMenuItem;

// Chooses the items of a filtered menu copy or title collection.
class IMenuItemFilter {
public:
    virtual bool accept(UMenuItem& item) = 0;

protected:
    ~IMenuItemFilter() = default;
};

} // namespace Quillmark
