// The Vorbis decoder's implementation from Debian's header, for the fuzz programs only: defined
// here, it takes the place of the shared library's copy.
#include <stb_vorbis.h>
