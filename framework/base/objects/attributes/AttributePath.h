#pragma once

#include "base/core/object/Types.h"

#include <string_view>

namespace Quillmark {

class CmObject;
class FAttributeValue;
class FAttributes;
class VariantValue;

// Finds a sub-tree or a value in an attribute tree by a path of entry names joined by "|".
// The walk visits the entries in order and descends into every sub-tree, every stored
// state of a stored object and every tree in a sub-tree list or object list: an entry
// named like the whole remaining path is the hit, and a sub-tree named like its first
// name drops that name from the path for the rest of the walk. The first hit wins.
class AttributePath {
public:
    // The sub-tree reached by path, or null. No reference added.
    static FAttributes* findTree(FAttributes& tree, const char8* path);
    // The first int64, double or text reached by path, text borrowed from the tree.
    static bool findValue(FAttributes& tree, const char8* path, VariantValue& value);
    // An int64, double or text value (text borrowed), in its own type; false for others.
    static bool scalarValue(FAttributeValue& value, VariantValue& out);

private:
    explicit AttributePath(VariantValue* wantedValue)
        : m_wantedValue(wantedValue)
    {
    }

    bool walk(FAttributes& tree, std::string_view path);
    bool walkItems(CmObject& list, std::string_view path);

    VariantValue* m_wantedValue;
    FAttributes* m_foundTree = nullptr;
};

} // namespace Quillmark
