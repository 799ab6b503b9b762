#pragma once

// Whether OpenCL on a device of one kind is usable: the runtime loads, a device of that kind exists, is
// available and has a compiler, and a one-line kernel builds, runs and gives the right result.
//
// The probe runs in a program of its own (Velkorn) so that a driver that crashes takes that program down,
// not the editor. Plain C++ on the OpenCL C interface; nothing but the runtime is loaded.

#ifndef CL_TARGET_OPENCL_VERSION
#define CL_TARGET_OPENCL_VERSION 120
#endif
#include <CL/cl_platform.h>

#include <string>

namespace Velkorn {

// Exit codes of the probe, one per failure.
enum EProbeResult : int
{
    eUsable = 0,
    eNoLibrary = 1,
    eMissingEntryPoint = 2,
    eNoPlatform = 3,
    eNoDevice = 4,
    eDeviceUnavailable = 5,
    eNoCompiler = 6,
    eNoContext = 7,
    eNoQueue = 8,
    eBuildFailed = 9,
    eNoKernel = 10,
    eNoBuffer = 11,
    eRunFailed = 12,
    eWrongResult = 13
};

// Probes the first device of deviceType (CL_DEVICE_TYPE_GPU for the program) of the first platform that
// has one, with the runtime library libraryName (a soname, so the system's search rules find it, never
// the program's or the current folder). message receives one line saying what happened.
int ProbeDevice(cl_ulong deviceType, const char* libraryName, std::string* message);

}  // namespace Velkorn
