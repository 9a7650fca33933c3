// The one definition of stb_truetype. Built optimised even in debug builds: baking the distance atlas
// is heavy arithmetic that would otherwise dominate the debug test run.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
