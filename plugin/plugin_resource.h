// The plug-in's property list: what a host reads about the filter (kind, menu name and category,
// interface version, entry point, image modes, size limits, layer and selection handling) without
// loading the library. The bytes live in an ELF section of their own, ".pipl", and are not exported.
#pragma once

#include <cstddef>
#include <cstdint>

const uint8_t* PluginResourceBytes();
size_t PluginResourceSize();
