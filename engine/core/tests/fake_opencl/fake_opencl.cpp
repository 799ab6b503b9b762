// A scripted stand-in for the OpenCL runtime, loaded by the tests instead of libOpenCL.so.1. It has one
// platform with one device of every type whose answers the test sets through fakecl_configure; it records
// the program source and build options it is handed and counts the objects released. Built twice: once
// complete and once without clFinish (FAKE_CL_WITHOUT_FINISH), to see a missing entry point refused.

#define CL_TARGET_OPENCL_VERSION 120
#include <CL/cl.h>

#include <cstring>
#include <string>

namespace {

// The device's answers. fakecl_configure sets all of them except available, which stays CL_TRUE.
struct Config {
    std::string deviceVersion = "OpenCL 1.2 fake";
    cl_bool compilerAvailable = CL_TRUE;
    cl_bool available = CL_TRUE;
    // 268435456 is 256 MiB (2^28).
    cl_ulong maxAlloc = 268435456;
    // When set, clCreateCommandQueue fails whenever it is asked for any nonzero properties.
    bool refuseQueueProperties = false;
} g_config;

// The last program source, its length as the caller passed it, and the last build options, kept
// for the test to inspect.
std::string g_lastSource;
size_t g_lastLength = 0;
std::string g_lastOptions;
int g_queueCreations = 0;
int g_releases = 0;

// Handles are addresses of distinct ints in this array, so each object kind has its own stable
// non-null pointer. Only indices 0 to 4 are used, and they are never dereferenced.
int g_objects[8];
template <typename T>
T handle(int i) { return reinterpret_cast<T>(&g_objects[i]); }

// Follows the OpenCL query convention. The size is reported whenever size_ret is given. The value
// is copied only into a buffer that is given and large enough; a smaller one yields
// CL_INVALID_VALUE, and a null buffer is a pure size query.
cl_int copyOut(const void* value, size_t size, size_t param_value_size, void* param_value, size_t* size_ret)
{
    if (size_ret)
        *size_ret = size;
    if (param_value) {
        if (param_value_size < size)
            return CL_INVALID_VALUE;
        std::memcpy(param_value, value, size);
    }
    return CL_SUCCESS;
}

cl_int copyText(const std::string& text, size_t param_value_size, void* param_value, size_t* size_ret)
{
    // The reported size includes the terminating NUL, so "fake" reports 5 bytes.
    return copyOut(text.c_str(), text.size() + 1, param_value_size, param_value, size_ret);
}

}   // namespace

extern "C" {

// ---- Control, for the tests -------------------------------------------------------------------------------

__attribute__((visibility("default"))) void fakecl_configure(const char* deviceVersion, int compilerAvailable,
                                                              unsigned long long maxAlloc,
                                                              int refuseQueueProperties)
{
    // deviceVersion must point at a string. Configuring also clears the recorded source and
    // options and zeroes both counters, so each test starts from a clean record.
    g_config.deviceVersion = deviceVersion;
    g_config.compilerAvailable = compilerAvailable ? CL_TRUE : CL_FALSE;
    g_config.maxAlloc = maxAlloc;
    g_config.refuseQueueProperties = refuseQueueProperties != 0;
    g_lastSource.clear();
    g_lastLength = 0;
    g_lastOptions.clear();
    g_queueCreations = 0;
    g_releases = 0;
}

// Both out-pointers must be non-null. The returned text stays valid until the next recorded source
// or configure call.
__attribute__((visibility("default"))) const char* fakecl_lastSource(size_t* bytes, size_t* length)
{
    *bytes = g_lastSource.size();
    *length = g_lastLength;
    return g_lastSource.data();
}

__attribute__((visibility("default"))) const char* fakecl_lastOptions() { return g_lastOptions.c_str(); }
__attribute__((visibility("default"))) int fakecl_queueCreations() { return g_queueCreations; }
__attribute__((visibility("default"))) int fakecl_releases() { return g_releases; }

// ---- The runtime ----------------------------------------------------------------------------------------------

cl_int clGetPlatformIDs(cl_uint num_entries, cl_platform_id* platforms, cl_uint* num_platforms)
{
    // There is always one platform; the handle is written only when the caller gives room for at
    // least one.
    if (num_platforms)
        *num_platforms = 1;
    if (platforms && num_entries > 0)
        platforms[0] = handle<cl_platform_id>(0);
    return CL_SUCCESS;
}

cl_int clGetPlatformInfo(cl_platform_id, cl_platform_info, size_t param_value_size, void* param_value,
                         size_t* param_value_size_ret)
{
    return copyText("fake", param_value_size, param_value, param_value_size_ret);
}

// Every device type, CPU, GPU or any other, answers with the same single device.
cl_int clGetDeviceIDs(cl_platform_id, cl_device_type, cl_uint num_entries, cl_device_id* devices, cl_uint* num_devices)
{
    if (num_devices)
        *num_devices = 1;
    if (devices && num_entries > 0)
        devices[0] = handle<cl_device_id>(1);
    return CL_SUCCESS;
}

cl_int clGetDeviceInfo(cl_device_id, cl_device_info param_name, size_t param_value_size, void* param_value,
                       size_t* param_value_size_ret)
{
    switch (param_name) {
    case CL_DEVICE_AVAILABLE:
        return copyOut(&g_config.available, sizeof(cl_bool), param_value_size, param_value, param_value_size_ret);
    case CL_DEVICE_COMPILER_AVAILABLE:
        return copyOut(&g_config.compilerAvailable, sizeof(cl_bool), param_value_size, param_value,
                       param_value_size_ret);
    case CL_DEVICE_MAX_MEM_ALLOC_SIZE:
        return copyOut(&g_config.maxAlloc, sizeof(cl_ulong), param_value_size, param_value, param_value_size_ret);
    case CL_DEVICE_VERSION:
        return copyText(g_config.deviceVersion, param_value_size, param_value, param_value_size_ret);
    case CL_DEVICE_OPENCL_C_VERSION:
        return copyText("OpenCL C 1.2 fake", param_value_size, param_value, param_value_size_ret);
    case CL_DEVICE_NAME:
        return copyText("Fake device", param_value_size, param_value, param_value_size_ret);
    case CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS: {
        const cl_uint dims = 2;
        return copyOut(&dims, sizeof(dims), param_value_size, param_value, param_value_size_ret);
    }
    case CL_DEVICE_MAX_WORK_ITEM_SIZES: {
        const size_t sizes[2] = {64, 64};
        return copyOut(sizes, sizeof(sizes), param_value_size, param_value, param_value_size_ret);
    }
    // Unlisted queries succeed with zeros of the size the caller asked for and report that size
    // back, so the reply to a pure size query is 0.
    default:
        if (param_value)
            std::memset(param_value, 0, param_value_size);
        if (param_value_size_ret)
            *param_value_size_ret = param_value_size;
        return CL_SUCCESS;
    }
}

cl_context clCreateContext(const cl_context_properties*, cl_uint, const cl_device_id*,
                           void(CL_CALLBACK*)(const char*, const void*, size_t, void*), void*, cl_int* errcode_ret)
{
    // Context creation always succeeds, whatever properties or devices are passed.
    if (errcode_ret)
        *errcode_ret = CL_SUCCESS;
    return handle<cl_context>(2);
}

// Only releases of the context, program and queue are counted; memory objects, kernels and events
// are not.
cl_int clReleaseContext(cl_context) { ++g_releases; return CL_SUCCESS; }

cl_program clCreateProgramWithSource(cl_context, cl_uint count, const char** strings, const size_t* lengths,
                                     cl_int* errcode_ret)
{
    // The source is recorded only for one string with explicit lengths; any other call keeps the
    // previous record.
    if (count == 1 && strings && lengths) {
        g_lastSource.assign(strings[0], lengths[0]);
        g_lastLength = lengths[0];
    }
    if (errcode_ret)
        *errcode_ret = CL_SUCCESS;
    return handle<cl_program>(3);
}

cl_int clBuildProgram(cl_program, cl_uint, const cl_device_id*, const char* options,
                      void(CL_CALLBACK*)(cl_program, void*), void*)
{
    // Null options are recorded as an empty string, so fakecl_lastOptions never returns null.
    g_lastOptions = options ? options : "";
    return CL_SUCCESS;
}

cl_int clGetProgramBuildInfo(cl_program, cl_device_id, cl_program_build_info, size_t param_value_size,
                             void* param_value, size_t* param_value_size_ret)
{
    // The build always succeeds with an empty log.
    return copyText("", param_value_size, param_value, param_value_size_ret);
}

cl_int clReleaseProgram(cl_program) { ++g_releases; return CL_SUCCESS; }

cl_command_queue clCreateCommandQueue(cl_context, cl_device_id, cl_command_queue_properties properties,
                                      cl_int* errcode_ret)
{
    // Every attempt is counted, refused ones included: a caller that retries without properties
    // shows 2 creations.
    ++g_queueCreations;
    if (g_config.refuseQueueProperties && properties != 0) {
        if (errcode_ret)
            *errcode_ret = CL_INVALID_QUEUE_PROPERTIES;
        return nullptr;
    }
    if (errcode_ret)
        *errcode_ret = CL_SUCCESS;
    return handle<cl_command_queue>(4);
}

cl_int clReleaseCommandQueue(cl_command_queue) { ++g_releases; return CL_SUCCESS; }

cl_int clEnqueueWriteBuffer(cl_command_queue, cl_mem, cl_bool, size_t, size_t, const void*, cl_uint, const cl_event*,
                            cl_event*)
{
    // All transfers, buffer and kernel calls fail, so only set-up calls ever succeed and no work
    // can run on this device.
    return CL_INVALID_OPERATION;
}

cl_int clEnqueueReadBuffer(cl_command_queue, cl_mem, cl_bool, size_t, size_t, void*, cl_uint, const cl_event*,
                           cl_event*)
{
    return CL_INVALID_OPERATION;
}

cl_mem clCreateBuffer(cl_context, cl_mem_flags, size_t, void*, cl_int* errcode_ret)
{
    if (errcode_ret)
        *errcode_ret = CL_MEM_OBJECT_ALLOCATION_FAILURE;
    return nullptr;
}

cl_int clReleaseMemObject(cl_mem) { return CL_SUCCESS; }

cl_kernel clCreateKernel(cl_program, const char*, cl_int* errcode_ret)
{
    if (errcode_ret)
        *errcode_ret = CL_INVALID_KERNEL_NAME;
    return nullptr;
}

cl_int clSetKernelArg(cl_kernel, cl_uint, size_t, const void*) { return CL_INVALID_KERNEL; }

cl_int clEnqueueNDRangeKernel(cl_command_queue, cl_kernel, cl_uint, const size_t*, const size_t*, const size_t*,
                              cl_uint, const cl_event*, cl_event*)
{
    return CL_INVALID_KERNEL;
}

cl_int clReleaseKernel(cl_kernel) { return CL_SUCCESS; }
cl_int clFlush(cl_command_queue) { return CL_SUCCESS; }
#ifndef FAKE_CL_WITHOUT_FINISH
// This entry point is left out when FAKE_CL_WITHOUT_FINISH is defined, for the build that must be
// refused.
cl_int clFinish(cl_command_queue) { return CL_SUCCESS; }
#endif
cl_int clReleaseEvent(cl_event) { return CL_SUCCESS; }

}   // extern "C"
