// The one implementation of stb_image in the program (PNG only: sprites are PNGs made by our generators).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
