/*
 * Hands out the version and build identifier from compile-time macros, with fallbacks for
 * undefined ones.
 */
#include "data/save/ApplicationVersion.h"

#ifndef ZOFZOF_VERSION
#define ZOFZOF_VERSION "0.0.0"
#endif
#ifndef ZOFZOF_BUILD_GUID
#define ZOFZOF_BUILD_GUID ""
#endif

std::string_view ApplicationVersion::Version() { return ZOFZOF_VERSION; }
std::string_view ApplicationVersion::BuildGuid() { return ZOFZOF_BUILD_GUID; }
