// Fontconfig, beneath cairo's text in the pack's painters, keeps its caches until the process
// ends; the leak checker of sanitizer builds is told to leave them be, as in kestranes-pack.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
