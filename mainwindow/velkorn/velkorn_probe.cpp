/*
 * Loads the OpenCL runtime by soname with dlopen, resolves the eighteen entry points the probe
 * needs into an SEntryPoints table, and calls OpenCL only through that table. ProbeWith climbs a
 * fixed ladder (platform, device, availability, compiler, context, queue, program, kernel, buffer,
 * run, check), and the first failing step decides the exit code. SObjects ties created objects to
 * the table so every return path releases them, and Fail records the one-line message and yields
 * the code, success included.
 */
#include "velkorn_probe.h"

#ifndef CL_TARGET_OPENCL_VERSION
#define CL_TARGET_OPENCL_VERSION 120
#endif
#include <CL/cl.h>

#include <dlfcn.h>

#include <cstring>
#include <vector>

namespace Velkorn {

namespace {

constexpr int kItems = 64;
// Each work item reads and overwrites only its own element, so the expected output can be computed
// on the host from the input alone.
const char* const kSource = "__kernel void velkorn(__global int* v) { int i = get_global_id(0); v[i] = v[i] * 3 + i; }";

// Pointer types taken from the OpenCL declarations themselves, so calls through them are checked
// against the header's signatures; all stay null until ResolveAll fills them.
struct SEntryPoints
{
    decltype(&clGetPlatformIDs) getPlatformIDs = nullptr;
    decltype(&clGetDeviceIDs) getDeviceIDs = nullptr;
    decltype(&clGetDeviceInfo) getDeviceInfo = nullptr;
    decltype(&clCreateContext) createContext = nullptr;
    decltype(&clCreateCommandQueue) createCommandQueue = nullptr;
    decltype(&clCreateProgramWithSource) createProgramWithSource = nullptr;
    decltype(&clBuildProgram) buildProgram = nullptr;
    decltype(&clCreateKernel) createKernel = nullptr;
    decltype(&clCreateBuffer) createBuffer = nullptr;
    decltype(&clSetKernelArg) setKernelArg = nullptr;
    decltype(&clEnqueueNDRangeKernel) enqueueNDRangeKernel = nullptr;
    decltype(&clEnqueueReadBuffer) enqueueReadBuffer = nullptr;
    decltype(&clFinish) finish = nullptr;
    decltype(&clReleaseMemObject) releaseMemObject = nullptr;
    decltype(&clReleaseKernel) releaseKernel = nullptr;
    decltype(&clReleaseProgram) releaseProgram = nullptr;
    decltype(&clReleaseCommandQueue) releaseCommandQueue = nullptr;
    decltype(&clReleaseContext) releaseContext = nullptr;
};

// dlsym gives an untyped pointer; the cast gives it the member's type, and null means the runtime
// does not export the name.
template <typename Fn>
bool Resolve(void* library, const char* name, Fn* function)
{
    *function = reinterpret_cast<Fn>(dlsym(library, name));
    return *function != nullptr;
}

// Resolves in the listed order and stops at the first name the runtime lacks, writing it to
// missing; members resolved before stay set and the rest stay null, so the table must not be used
// after a false answer.
bool ResolveAll(void* library, SEntryPoints* f, std::string* missing)
{
#define VELKORN_RESOLVE(member, name)                                                                          \
    if (!Resolve(library, name, &f->member)) {                                                                 \
        *missing = name;                                                                                       \
        return false;                                                                                          \
    }
    VELKORN_RESOLVE(getPlatformIDs, "clGetPlatformIDs")
    VELKORN_RESOLVE(getDeviceIDs, "clGetDeviceIDs")
    VELKORN_RESOLVE(getDeviceInfo, "clGetDeviceInfo")
    VELKORN_RESOLVE(createContext, "clCreateContext")
    VELKORN_RESOLVE(createCommandQueue, "clCreateCommandQueue")
    VELKORN_RESOLVE(createProgramWithSource, "clCreateProgramWithSource")
    VELKORN_RESOLVE(buildProgram, "clBuildProgram")
    VELKORN_RESOLVE(createKernel, "clCreateKernel")
    VELKORN_RESOLVE(createBuffer, "clCreateBuffer")
    VELKORN_RESOLVE(setKernelArg, "clSetKernelArg")
    VELKORN_RESOLVE(enqueueNDRangeKernel, "clEnqueueNDRangeKernel")
    VELKORN_RESOLVE(enqueueReadBuffer, "clEnqueueReadBuffer")
    VELKORN_RESOLVE(finish, "clFinish")
    VELKORN_RESOLVE(releaseMemObject, "clReleaseMemObject")
    VELKORN_RESOLVE(releaseKernel, "clReleaseKernel")
    VELKORN_RESOLVE(releaseProgram, "clReleaseProgram")
    VELKORN_RESOLVE(releaseCommandQueue, "clReleaseCommandQueue")
    VELKORN_RESOLVE(releaseContext, "clReleaseContext")
#undef VELKORN_RESOLVE
    return true;
}

// The OpenCL objects of one probe, released in reverse order whatever step failed.
struct SObjects
{
    // The destructor calls through this reference, so the table must outlive the object; in
    // ProbeWith both live in the same call.
    const SEntryPoints& f;
    cl_context context = nullptr;
    cl_command_queue queue = nullptr;
    cl_program program = nullptr;
    cl_kernel kernel = nullptr;
    cl_mem buffer = nullptr;
    ~SObjects()
    {
        if (buffer) f.releaseMemObject(buffer);
        if (kernel) f.releaseKernel(kernel);
        if (program) f.releaseProgram(program);
        if (queue) f.releaseCommandQueue(queue);
        if (context) f.releaseContext(context);
    }
};

// Writes text only when message is non-null and hands code back, so callers can return its result
// directly.
int Fail(int code, std::string* message, const std::string& text)
{
    if (message)
        *message = text;
    return code;
}

int ProbeWith(const SEntryPoints& f, cl_ulong deviceType, std::string* message)
{
    cl_uint platformCount = 0;
    // Two-call pattern: first only the count, then a vector of that size is filled; a failing call
    // and a count of zero both give eNoPlatform.
    if (f.getPlatformIDs(0, nullptr, &platformCount) != CL_SUCCESS || platformCount == 0)
        return Fail(eNoPlatform, message, "no OpenCL platform");
    std::vector<cl_platform_id> platforms(platformCount);
    if (f.getPlatformIDs(platformCount, platforms.data(), nullptr) != CL_SUCCESS)
        return Fail(eNoPlatform, message, "no OpenCL platform");

    cl_device_id device = nullptr;
    // Each platform is asked for at most one device of the type; the first platform that reports
    // one wins.
    for (cl_platform_id platform : platforms) {
        cl_uint count = 0;
        if (f.getDeviceIDs(platform, deviceType, 1, &device, &count) == CL_SUCCESS && count > 0 && device)
            break;
        // Cleared so that a value a failed call may have written is not taken for a found device
        // after the loop.
        device = nullptr;
    }
    if (!device)
        return Fail(eNoDevice, message, "no OpenCL device of the asked type");

    cl_bool available = CL_FALSE, compiler = CL_FALSE;
    if (f.getDeviceInfo(device, CL_DEVICE_AVAILABLE, sizeof(available), &available, nullptr) != CL_SUCCESS ||
        !available)
        return Fail(eDeviceUnavailable, message, "the OpenCL device is not available");
    if (f.getDeviceInfo(device, CL_DEVICE_COMPILER_AVAILABLE, sizeof(compiler), &compiler, nullptr) != CL_SUCCESS ||
        !compiler)
        return Fail(eNoCompiler, message, "the OpenCL device has no compiler");

    // Declared only after the device checks, because from here on every return, success included,
    // must release what was created.
    SObjects o{f};
    cl_int error = CL_SUCCESS;
    o.context = f.createContext(nullptr, 1, &device, nullptr, nullptr, &error);
    if (!o.context || error != CL_SUCCESS)
        return Fail(eNoContext, message, "no OpenCL context, error " + std::to_string(error));
    o.queue = f.createCommandQueue(o.context, device, 0, &error);
    if (!o.queue || error != CL_SUCCESS)
        return Fail(eNoQueue, message, "no OpenCL command queue, error " + std::to_string(error));
    const char* source = kSource;
    const size_t length = std::strlen(kSource);
    o.program = f.createProgramWithSource(o.context, 1, &source, &length, &error);
    // Built with empty options; the build log is never fetched, so the message cannot say why the
    // build failed.
    if (!o.program || error != CL_SUCCESS || f.buildProgram(o.program, 1, &device, "", nullptr, nullptr) != CL_SUCCESS)
        return Fail(eBuildFailed, message, "the OpenCL test kernel does not build");
    o.kernel = f.createKernel(o.program, "velkorn", &error);
    if (!o.kernel || error != CL_SUCCESS)
        return Fail(eNoKernel, message, "no OpenCL kernel, error " + std::to_string(error));

    std::vector<cl_int> values(kItems);
    // Inputs i*7-100 are never zero and span both signs: element 0 is -100, element 14 is -2,
    // element 63 is 341.
    for (int i = 0; i < kItems; ++i) values[size_t(i)] = i * 7 - 100;
    o.buffer = f.createBuffer(o.context, CL_MEM_READ_WRITE | CL_MEM_COPY_HOST_PTR, sizeof(cl_int) * kItems,
                              values.data(), &error);
    if (!o.buffer || error != CL_SUCCESS)
        return Fail(eNoBuffer, message, "no OpenCL buffer, error " + std::to_string(error));
    const size_t global = kItems;
    std::vector<cl_int> result(kItems, 0);
    // The read is blocking (CL_TRUE), so result holds the kernel's output when it returns; any
    // failing call in this chain gives eRunFailed.
    if (f.setKernelArg(o.kernel, 0, sizeof(cl_mem), &o.buffer) != CL_SUCCESS ||
        f.enqueueNDRangeKernel(o.queue, o.kernel, 1, nullptr, &global, nullptr, 0, nullptr, nullptr) != CL_SUCCESS ||
        f.enqueueReadBuffer(o.queue, o.buffer, CL_TRUE, 0, sizeof(cl_int) * kItems, result.data(), 0, nullptr,
                            nullptr) != CL_SUCCESS ||
        f.finish(o.queue) != CL_SUCCESS)
        return Fail(eRunFailed, message, "the OpenCL test kernel does not run");
    // Each element must equal input*3+index: element 2 with input -86 must come back as -258+2 =
    // -256.
    for (int i = 0; i < kItems; ++i) {
        if (result[size_t(i)] != values[size_t(i)] * 3 + i)
            return Fail(eWrongResult, message, "the OpenCL test kernel gives a wrong result");
    }
    return Fail(eUsable, message, "OpenCL device usable");
}

}  // namespace

int ProbeDevice(cl_ulong deviceType, const char* libraryName, std::string* message)
{
    // A name without a slash: the dynamic linker's search path, never the current folder.
    if (!libraryName || std::strchr(libraryName, '/'))
        return Fail(eNoLibrary, message, "the OpenCL runtime is named by its soname only");
    // RTLD_NOW resolves every symbol at load, so a broken runtime fails here; RTLD_LOCAL keeps its
    // symbols out of the global namespace.
    void* library = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return Fail(eNoLibrary, message, std::string("the OpenCL runtime does not load: ") + libraryName);
    SEntryPoints f;
    std::string missing;
    // Preset so that the missing-name branch, which discards Fail's return value, still answers
    // eMissingEntryPoint.
    int result = eMissingEntryPoint;
    if (!ResolveAll(library, &f, &missing))
        Fail(eMissingEntryPoint, message, "the OpenCL runtime lacks " + missing);
    else
        result = ProbeWith(f, deviceType, message);
    // The runtime stays loaded: some drivers do not survive being unloaded, and the process ends anyway.
    return result;
}

}  // namespace Velkorn
