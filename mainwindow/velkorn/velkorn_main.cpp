// Velkorn: exit code 0 exactly when an OpenCL GPU device is usable; any failure gives its own non-zero code
// and one line on standard output. The editor runs it at start-up before it touches OpenCL itself.
#include "velkorn_probe.h"

#ifndef CL_TARGET_OPENCL_VERSION
#define CL_TARGET_OPENCL_VERSION 120
#endif
#include <CL/cl.h>

#include <cstdio>
#include <string>

int main()
{
    std::string message;
    const int result = Velkorn::ProbeDevice(CL_DEVICE_TYPE_GPU, "libOpenCL.so.1", &message);
    std::printf("Velkorn: %s\n", message.c_str());
    std::fflush(stdout);
    return result;
}
