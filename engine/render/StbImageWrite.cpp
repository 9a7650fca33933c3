// The one definition of stb_image_write (PNG screenshots), built optimised like stb_truetype.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
