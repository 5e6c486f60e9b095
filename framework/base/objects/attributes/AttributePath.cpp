#include "base/objects/attributes/AttributePath.h"

#include "base/core/object/VariantValue.h"
#include "base/core/string/ConstString.h"
#include "base/objects/attributes/FAttributes.h"
#include "base/objects/attributes/FObjectList.h"
#include "base/objects/attributes/FSubList.h"
#include "base/objects/markup/FXmlObject.h"

namespace Quillmark {

namespace {

// The first name of path and the path after it; a path of one name is both.
std::string_view headOf(std::string_view path)
{
    size_t bar = path.find('|');
    return bar == std::string_view::npos ? path : path.substr(0, bar);
}

std::string_view restOf(std::string_view path)
{
    size_t bar = path.find('|');
    return bar == std::string_view::npos ? path : path.substr(bar + 1);
}

// The tree an object stands for on a path: a sub-tree or a stored object's stored state.
FAttributes* treeOf(CmObject* object)
{
    if (!object)
        return nullptr;
    if (object->isTypeOf("FAttributes", true))
        return static_cast<FAttributes*>(object);
    if (object->isTypeOf("FXmlObject", true))
        return static_cast<FXmlObject*>(object)->getStoredState();
    return nullptr;
}

} // namespace

FAttributes* AttributePath::findTree(FAttributes& tree, const char8* path)
{
    if (!path)
        return nullptr;
    AttributePath walker(nullptr);
    return walker.walk(tree, path) ? walker.m_foundTree : nullptr;
}

bool AttributePath::findValue(FAttributes& tree, const char8* path, VariantValue& value)
{
    if (!path)
        return false;
    AttributePath walker(&value);
    return walker.walk(tree, path);
}

bool AttributePath::scalarValue(FAttributeValue& value, VariantValue& out)
{
    switch (value.getFlags() & FAttributeValue::kKinds) {
    case FAttributeValue::kInt:
        out.clear();
        out.type = VariantValue::kInteger;
        out.intValue = value.getInt();
        return true;
    case FAttributeValue::kFloat:
        out.clear();
        out.type = VariantValue::kFloat;
        out.floatValue = value.getFloat();
        return true;
    case FAttributeValue::kText:
        if (value.isWideString())
            ConstString(value.getString16()).toVariant(out);
        else
            ConstString(value.getString8()).toVariant(out);
        return true;
    default:
        return false;
    }
}

bool AttributePath::walk(FAttributes& tree, std::string_view path)
{
    FAttributeEntries& entries = tree.entries();
    for (int32 i = 0; i < entries.count(); ++i) {
        FStringIDAttribute& entry = *entries.at(i);
        std::string_view name = entry.getName().narrowText();
        if (m_wantedValue && name == path && scalarValue(entry, *m_wantedValue))
            return true;
        CmObject* object = entry.getObject();
        if (object && object->isTypeOf("FAttrList", true)) {
            if (walkItems(*object, path))
                return true;
            continue;
        }
        FAttributes* found = treeOf(object);
        if (!found)
            continue;
        if (!m_wantedValue && name == path) {
            m_foundTree = found;
            return true;
        }
        if (name == headOf(path))
            path = restOf(path);
        if (walk(*found, path))
            return true;
    }
    return false;
}

bool AttributePath::walkItems(CmObject& list, std::string_view path)
{
    if (auto* trees = dynamic_cast<FSubList*>(&list)) {
        for (int32 i = 0; i < trees->count(); ++i) {
            if (walk(*trees->at(i), path))
                return true;
        }
        return false;
    }
    auto* objects = dynamic_cast<FObjectList*>(&list);
    if (!objects)
        return false;
    for (int32 i = 0; i < objects->count(); ++i) {
        CmObject* item = objects->items().at(i);
        if (!item || !item->isTypeOf("FXmlObject", true))
            continue;
        FAttributes* state = static_cast<FXmlObject*>(item)->getStoredState();
        if (state && walk(*state, path))
            return true;
    }
    return false;
}

} // namespace Quillmark
