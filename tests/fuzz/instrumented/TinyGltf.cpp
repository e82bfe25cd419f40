// The glTF reader's implementation from Debian's header (with the image reader it uses), for the
// fuzz programs only: defined here, it takes the place of the shared libraries' copies.
#define TINYGLTF_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <tiny_gltf.h>
