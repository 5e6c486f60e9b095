#pragma once

#include "base/core/string/String.h"

namespace Quillmark {

class FPath;

// The registry: string, integer, number-as-text and binary values under keys of three
// roots, kept by RegistryStore in one file per root. A location is a root index and a
// path: a folder path names a key (and its default value), any other path the value
// `name` in the key `folder`. Roots other than 0 to 2, null paths and empty key texts fail
// without touching anything. Each change rewrites the root's file atomically; changes from
// the threads of this process are serialised.
class RegistryAccess {
public:
    static constexpr int32 kLocalMachine = 0;
    static constexpr int32 kCurrentUser = 1;
    static constexpr int32 kClassesRoot = 2;
    static constexpr uint32 kTypeString = 1;
    static constexpr uint32 kTypeBinary = 3;
    static constexpr uint32 kTypeInt32 = 4;
    static constexpr int32 kAnyType = -1;

    // Bytes read (at most size); 0 on failure, for a buffer too small, or when the value's
    // type is not the expected one.
    static int32 readValue(int32 root, const FPath* path, void* buffer, int32 size, int32 expectedType);
    // size on success, 0 on failure; creates the key and its parents when missing.
    static int32 writeValue(int32 root, const FPath* path, const void* data, int32 size, uint32 type);
    // Bytes of the largest value in the key that holds the value; 0 without the key.
    static int32 maxValueSize(int32 root, const FPath* path);
    // Subkeys (values false) or values of the key named by the full path text.
    static int32 countEntries(int32 root, const FPath* path, bool values);
    // out = base descended into the index'th subkey or value name, as a file path.
    static bool enumEntry(int32 root, const FPath* base, FPath& out, int32 index, bool values);
    // True when the key is missing, or has no subkeys and at most one value.
    static bool isKeyEmpty(int32 root, const FPath* path);
    static bool deleteValue(int32 root, const FPath* path);
    // A file path deletes its value; a folder path its key and every key below it.
    static bool deleteKey(int32 root, const FPath* path);

    static bool getString(int32 root, const FPath* path, String& out);
    // A null text writes the empty text.
    static bool setString(int32 root, const FPath* path, const char16* text);
    static bool getInt32(int32 root, const FPath* path, int32& out);
    static bool setInt32(int32 root, const FPath* path, int32 value);
    // The first decimal number in the text value.
    static bool getIntText(int32 root, const FPath* path, int32& out);
    static bool setIntText(int32 root, const FPath* path, int32 value);
    // The text value's leading number (0 when it has none); true whenever it was read.
    static bool getFloatText(int32 root, const FPath* path, double& out);
    static bool setFloatText(int32 root, const FPath* path, double value);
    static int32 readBinary(int32 root, const FPath* path, void* buffer, int32 size);
    static int32 writeBinary(int32 root, const FPath* path, const void* data, int32 size);

    // True when the key text is not empty; the value name is empty for a folder path.
    static bool splitKeyAndValue(const FPath* path, String& key, String& valueName);
};

} // namespace Quillmark
