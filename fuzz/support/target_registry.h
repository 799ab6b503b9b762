#pragma once
// Every fuzz target, by name. A target is two functions in fuzz/targets/<name>.cpp:
//   void FuzzInit_<name>()                                 once per process, before the first input
//   int FuzzTarget_<name>(const uint8_t* data, size_t size) one input; returns 0 (-1: keep it out of the corpus)
// The libFuzzer programs (one per target) and the replay tests of the normal build call the same two.
// A new target is one line here and one file in fuzz/targets/.

#include <cstddef>
#include <cstdint>
#include <vector>

#define TESSARO_FUZZ_TARGETS(X) \
    X(preset)                   \
    X(film_types)               \
    X(curve)                    \
    X(operator_list)            \
    X(options)                  \
    X(handover)                 \
    X(user_state)               \
    X(raw_profile)              \
    X(selective_painter)        \
    X(plugin_exchange)          \
    X(addon_package)            \
    X(texture_file)             \
    X(texture_database)         \
    X(project)                  \
    X(buffer_file)              \
    X(statistic)                \
    X(shortcuts)                \
    X(links)                    \
    X(image_file)               \
    X(image_bitmap)             \
    /* end of the list */

#define TESSARO_FUZZ_DECLARE(name)                              \
    void FuzzInit_##name();                                     \
    int FuzzTarget_##name(const uint8_t* data, size_t size);
TESSARO_FUZZ_TARGETS(TESSARO_FUZZ_DECLARE)
#undef TESSARO_FUZZ_DECLARE

struct FuzzTargetEntry
{
    const char* name;
    void (*init)();
    int (*run)(const uint8_t* data, size_t size);
};

// In the order of the list above.
const std::vector<FuzzTargetEntry>& FuzzTargetTable();
