// The libFuzzer entry points of one fuzz program; the target is named by the compile definition
// TESSARO_FUZZ_TARGET (fuzz/CMakeLists.txt builds one program per target).
#include "fuzz_environment.h"
#include "target_registry.h"

#define TESSARO_FUZZ_CONCAT2(a, b) a##b
#define TESSARO_FUZZ_CONCAT(a, b) TESSARO_FUZZ_CONCAT2(a, b)

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSetUpProcess(argc, argv);
    TESSARO_FUZZ_CONCAT(FuzzInit_, TESSARO_FUZZ_TARGET)();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return TESSARO_FUZZ_CONCAT(FuzzTarget_, TESSARO_FUZZ_TARGET)(data, size);
}
