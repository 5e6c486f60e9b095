// Linked into every test program and fuzz target of the visual framework. fontconfig keeps
// a few bytes of the fonts it matched after its configuration is gone; the leak checker is
// told to look past that library's own memory.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
