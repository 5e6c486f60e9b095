#pragma once

#include "base/core/object/Types.h"
#include "ui/skins/registry/SkinViewCreator.h"

namespace Quillmark {

class CmILinkedList;
class UControlClass;
class UScheme;
class UViewClass;

// The three process-wide registries of what skins name by text: view classes, control
// classes and colour schemes. Each is an intrusive list of records in registration order
// that owns its records. A name may be registered more than once; lookups compare names
// exactly (case-sensitive) from the head, so the first registration of a name is the one
// found. Main thread only.
class SkinClassRegistry {
public:
    SkinClassRegistry() = delete;

    // Each appends a record with a copy of name; false when it cannot.
    static bool registerViewClass(const char8* name, SkinViewCreator create);
    static bool registerControlClass(const char8* name, SkinViewCreator create);
    // The record does not hold a reference to scheme.
    static bool registerSchemeClass(const char8* name, UScheme* scheme);

    // The first record of name, or null.
    static UViewClass* findViewClass(const char8* name);
    static UControlClass* findControlClass(const char8* name);
    static bool isViewClassRegistered(const char8* name) { return findViewClass(name) != nullptr; }
    static bool isControlClassRegistered(const char8* name) { return findControlClass(name) != nullptr; }
    // The scheme of the first record of name, or null.
    static UScheme* findRegisteredScheme(const char8* name);
    // True when the first record of name has a scheme.
    static bool isSchemeRegistered(const char8* name) { return findRegisteredScheme(name) != nullptr; }
    // A scheme by name: null for an empty name; a registered one first; else the
    // application's main scheme for "main" and its dialog scheme for "dialog".
    static UScheme* findScheme(const char8* name);

    // The lists themselves, in registration order.
    static CmILinkedList& viewClasses();
    static CmILinkedList& controlClasses();
    static CmILinkedList& schemeClasses();
};

} // namespace Quillmark
