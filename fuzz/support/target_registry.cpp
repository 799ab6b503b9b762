#include "target_registry.h"

// Builds one entry per listed target on first call, pairing its name with its two functions.
const std::vector<FuzzTargetEntry>& FuzzTargetTable()
{
#define TESSARO_FUZZ_ENTRY(name) FuzzTargetEntry{#name, &FuzzInit_##name, &FuzzTarget_##name},
    static const std::vector<FuzzTargetEntry> table{TESSARO_FUZZ_TARGETS(TESSARO_FUZZ_ENTRY)};
#undef TESSARO_FUZZ_ENTRY
    return table;
}
