// OpenCL runtime: the singleton, loading the library and its entry points, a device's allocation limit,
// the pixels per pack and the logging helpers every OpenCL result goes through.

#include "opencl_entry_points.h"

#include "common/log.h"
#include "mp_state.h"

#include <cstring>
#include <new>
#include <string>
#include <type_traits>

// The single process-wide manager; it stays null until getInstance first builds it and returns to
// null after releaseInstance.
OpenCLManager* OpenCLManager::s_instance = nullptr;

namespace {

// A test-only override for the library file; while it is empty, loadLibrary asks the dynamic
// loader for the versioned system library instead.
QString g_testLibraryFileName;
// The entry point name that failNow makes fail once; failNow clears it when it fires, so each
// setTestFailOnce injects at most one failure.
std::string g_failOnceName;
// The error code that the injected failure hands back through failNow.
cl_int g_failOnceCode = 0;

}   // namespace

// The manager owns m_fn, and the destructor frees it; its loaded flag stays false until
// loadLibrary resolves every entry point.
OpenCLManager::OpenCLManager() : m_fn(new Functions)
{
    // Reserving capacity up front lets the lists hold 256 write events and 1024 launch events
    // before they need to reallocate.
    m_writeEvents.reserve(256);
    m_launchEvents.reserve(1024);
}

OpenCLManager::~OpenCLManager()
{
    // Objects of each mode, program first; the resident buffers belong to the runs and are left alone.
    if (m_fn->loaded) {
        if (m_cpuProgram)
            checkErr(m_fn->clReleaseProgram(m_cpuProgram), "clReleaseProgram");
        if (m_cpuQueue)
            checkErr(m_fn->clReleaseCommandQueue(m_cpuQueue), "clReleaseCommandQueue");
        if (m_cpuContext)
            checkErr(m_fn->clReleaseContext(m_cpuContext), "clReleaseContext");
        if (m_gpuProgram)
            checkErr(m_fn->clReleaseProgram(m_gpuProgram), "clReleaseProgram");
        if (m_gpuQueue)
            checkErr(m_fn->clReleaseCommandQueue(m_gpuQueue), "clReleaseCommandQueue");
        if (m_gpuContext)
            checkErr(m_fn->clReleaseContext(m_gpuContext), "clReleaseContext2");
        // Events go after the contexts, and releaseEvents also empties both lists, so no handle is
        // released twice.
        releaseEvents(m_writeEvents);
        releaseEvents(m_launchEvents);
    }
    // The constructor always allocates m_fn, so it is freed even when the library never loaded.
    delete m_fn;
}

OpenCLManager* OpenCLManager::getInstance()
{
    // With nothrow new, a failed allocation returns null and leaves s_instance null, so the next
    // call tries again; callers must handle a null result.
    if (!s_instance)
        s_instance = new (std::nothrow) OpenCLManager;
    return s_instance;
}

void OpenCLManager::releaseInstance()
{
    // The destructor releases the OpenCL objects, and resetting the pointer lets a later
    // getInstance build a fresh manager.
    delete s_instance;
    s_instance = nullptr;
}

// ---- Test seams ---------------------------------------------------------------------------------------

void OpenCLManager::setTestLibraryFileName(const QString& fileName) { g_testLibraryFileName = fileName; }

// A null entry point stores an empty name, which failNow treats as no pending failure.
void OpenCLManager::setTestFailOnce(const char* entryPoint, int code)
{
    g_failOnceName = entryPoint ? entryPoint : "";
    g_failOnceCode = code;
}

// This returns true only for the first check of the named entry point after setTestFailOnce and
// writes the stored code into *code; any other call returns false and leaves *code untouched.
bool OpenCLManager::failNow(const char* entryPoint, cl_int* code)
{
    // An empty stored name never fires, even for an entry point passed as an empty string.
    if (g_failOnceName.empty() || g_failOnceName != entryPoint)
        return false;
    // Clearing the name before returning makes the failure one-shot, so a second check of the same
    // name returns false.
    g_failOnceName.clear();
    *code = g_failOnceCode;
    return true;
}

// ---- Loading --------------------------------------------------------------------------------------------

bool OpenCLManager::loadLibrary()
{
    // loaded is cleared first, so a failed load, including one that returns early below, leaves
    // isLibraryLoaded false.
    m_fn->loaded = false;
    // A bare name with a version: the dynamic loader looks for libOpenCL.so.1 on the system's search
    // path only, never in the program's folder or the current directory.
    if (g_testLibraryFileName.isEmpty())
        m_library.setFileNameAndVersion(QStringLiteral("OpenCL"), 1);
    else
        m_library.setFileName(g_testLibraryFileName);
    if (!m_library.load()) {
        LogPrintf("libOpenCL.so.1 could not be loaded\n");
        return false;
    }
    LogPrintf("libOpenCL.so.1 loaded\n");

    // Pointers are resolved into a local table, and then m_fn is replaced whole; when an entry
    // point is missing, the table still goes in, but its loaded flag is false.
    Functions fresh;
    bool ok = true;
    // After the first missing symbol, ok becomes false and later calls return at once, so
    // resolution and its logging stop there and the remaining slots keep fresh's initial values.
    auto take = [&](auto& slot, const char* name) {
        if (!ok)
            return;
        // The pointer is cast to the slot's own type through decltype, so one lambda fills slots
        // of every signature.
        void* pointer = reinterpret_cast<void*>(m_library.resolve(name));
        ok = checkFuncPtr(pointer, name);
        if (ok)
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(pointer);
    };
    take(fresh.clGetPlatformIDs, "clGetPlatformIDs");
    take(fresh.clGetPlatformInfo, "clGetPlatformInfo");
    take(fresh.clGetDeviceIDs, "clGetDeviceIDs");
    take(fresh.clGetDeviceInfo, "clGetDeviceInfo");
    take(fresh.clCreateContext, "clCreateContext");
    take(fresh.clReleaseContext, "clReleaseContext");
    take(fresh.clCreateProgramWithSource, "clCreateProgramWithSource");
    take(fresh.clBuildProgram, "clBuildProgram");
    take(fresh.clGetProgramBuildInfo, "clGetProgramBuildInfo");
    take(fresh.clReleaseProgram, "clReleaseProgram");
    take(fresh.clCreateCommandQueue, "clCreateCommandQueue");
    take(fresh.clReleaseCommandQueue, "clReleaseCommandQueue");
    take(fresh.clEnqueueWriteBuffer, "clEnqueueWriteBuffer");
    take(fresh.clEnqueueReadBuffer, "clEnqueueReadBuffer");
    take(fresh.clCreateBuffer, "clCreateBuffer");
    take(fresh.clReleaseMemObject, "clReleaseMemObject");
    take(fresh.clCreateKernel, "clCreateKernel");
    take(fresh.clSetKernelArg, "clSetKernelArg");
    take(fresh.clEnqueueNDRangeKernel, "clEnqueueNDRangeKernel");
    take(fresh.clReleaseKernel, "clReleaseKernel");
    take(fresh.clFlush, "clFlush");
    take(fresh.clFinish, "clFinish");
    // Events serve only as wait lists; releasing them keeps a long-running program from piling up
    // driver objects.
    take(fresh.clReleaseEvent, "clReleaseEvent");
    // This is true only if all 23 lookups above succeeded.
    fresh.loaded = ok;
    *m_fn = fresh;
    return ok;
}

bool OpenCLManager::isLibraryLoaded() const { return m_fn->loaded; }

// ---- Allocation limit -----------------------------------------------------------------------------------

int OpenCLManager::setMaxMemAllocSize(int mode)
{
    LogPrintf("%s", MP_CL_SEPARATOR);
    LogPrintf("OpenCLManager::setMaxMemAllocSize\n");
    // Any mode other than the two OpenCL modes returns -1 without touching the recorded limit.
    if (mode != MP_CALCMODE_OPENCL_CPU && mode != MP_CALCMODE_OPENCL_GPU)
        return -1;
    // The limit is reset to 0 before any query, so every early return below, whether it gives -1
    // or 0, leaves the mode with a limit of 0.
    MP_UI_SetMaxMemAllocSize(mode, 0.0);
    const cl_device_type type = mode == MP_CALCMODE_OPENCL_CPU ? CL_DEVICE_TYPE_CPU : CL_DEVICE_TYPE_GPU;
    LogPrintf("Device Type: %d\n", int(type));
    if (!m_fn->loaded)
        return -1;

    // The first call passes no array and only learns how many platforms there are.
    cl_uint numPlatforms = 0;
    LogPrintf("call clGetPlatformIDs(0, NULL, &num_platforms)\n");
    MP_CL_CALL(clGetPlatformIDs, 0, nullptr, &numPlatforms);
    LogPrintf("%d - num_platforms:%u\n", int(m_err), numPlatforms);
    if (!checkErr(m_err, "clGetPlatformIDs"))
        return -1;
    // At most two platforms are fetched, and only platforms[0] is asked for devices.
    cl_platform_id platforms[2] = {nullptr, nullptr};
    LogPrintf("call clGetPlatformIDs(num_entries, platforms, &num_platforms)\n");
    MP_CL_CALL(clGetPlatformIDs, 2, platforms, &numPlatforms);
    LogPrintf("%d\n", int(m_err));
    if (!checkErr(m_err, "clGetPlatformIDs"))
        return -1;

    cl_device_id devices[2] = {nullptr, nullptr};
    cl_uint numDevices = 0;
    LogPrintf("call clGetDeviceIDs(platforms[0], device_type, num_entries, devices, &num_devices)\n");
    // Only devices of the mode's type on the first platform are listed, and only devices[0] is
    // examined below.
    MP_CL_CALL(clGetDeviceIDs, platforms[0], type, 2, devices, &numDevices);
    LogPrintf("%d\n", int(m_err));
    if (!checkErr(m_err, "clGetDeviceIDs"))
        return -1;

    cl_bool available = CL_FALSE;
    LogPrintf("call clGetDeviceInfo(devices[0], CL_DEVICE_AVAILABLE , sizeof(available), &available, NULL)\n");
    MP_CL_CALL(clGetDeviceInfo, devices[0], CL_DEVICE_AVAILABLE, sizeof(available), &available, nullptr);
    LogPrintf("%d\n", int(m_err));
    if (!checkErr(m_err, "clGetDeviceInfo:CL_DEVICE_AVAILABLE"))
        return -1;
    cl_bool compilerAvailable = CL_FALSE;
    LogPrintf("call clGetDeviceInfo(devices[0], CL_DEVICE_COMPILER_AVAILABLE  , sizeof(compileravailable), "
              "&compileravailable, NULL)\n");
    MP_CL_CALL(clGetDeviceInfo, devices[0], CL_DEVICE_COMPILER_AVAILABLE, sizeof(compilerAvailable),
               &compilerAvailable, nullptr);
    LogPrintf("%d\n", int(m_err));
    if (!checkErr(m_err, "clGetDeviceInfo:CL_DEVICE_COMPILER_AVAILABLE "))
        return -1;
    // An unavailable device, or one without a compiler, is not treated as a query failure, so this
    // returns 0 rather than -1.
    if (!available || !compilerAvailable)
        return 0;   // the limit stays 0: the mode can never be chosen

    cl_ulong maxAlloc = 0;
    LogPrintf("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_MEM_ALLOC_SIZE, sizeof(max_mem_alloc_size), "
              "&max_mem_alloc_size, NULL)\n");
    MP_CL_CALL(clGetDeviceInfo, devices[0], CL_DEVICE_MAX_MEM_ALLOC_SIZE, sizeof(maxAlloc), &maxAlloc, nullptr);
    LogPrintf("%d\n", int(m_err));
    if (!checkErr(m_err, "clGetDeviceInfo:CL_DEVICE_MAX_MEM_ALLOC_SIZE"))
        return -1;
    // The buffer is one byte larger than the 512 bytes passed and starts zeroed, so the version
    // text stays NUL-terminated even if the driver fills all 512 bytes.
    char version[513] = {};
    size_t versionSize = 0;
    LogPrintf("call clGetDeviceInfo(devices[0], CL_DEVICE_VERSION, sizeof(device_version), device_version, "
              "&device_version_size_ret)\n");
    MP_CL_CALL(clGetDeviceInfo, devices[0], CL_DEVICE_VERSION, 512, version, &versionSize);
    LogPrintf("%d\n", int(m_err));
    if (!checkErr(m_err, "clGetDeviceInfo:CL_DEVICE_VERSION"))
        return -1;
    // A device that reports OpenCL 1.0 gives -1 and keeps the limit at 0.
    if (std::strncmp(version, "OpenCL 1.0", 10) == 0)
        return -1;
    // For example, a reported maximum of 1073741824 bytes is recorded as 1073610752.0.
    MP_UI_SetMaxMemAllocSize(mode, double(maxAlloc) - 131072.0);
    return 0;
}

void OpenCLManager::calcPixelPerKernelPack()
{
    LogPrintf("%s", MP_CL_SEPARATOR);
    LogPrintf("Calculating PixelPerKernelPack\n");
    // The pack size is a fixed 8192 pixels and does not depend on the device.
    MP_UI_SetMaxPixelPerKernelPack(8192);
    LogPrintf("MaxPixelPerKernelPack: %d\n", MP_UI_GetMaxPixelPerKernelPack());
    LogPrintf("%s", MP_CL_SEPARATOR);
}

QString OpenCLManager::getOpenCLVersion() const { return m_openclVersion; }
void OpenCLManager::setOpenCLVersion(const QString& version) { m_openclVersion = version; }
QString OpenCLManager::getDeviceName() const { return m_deviceName; }
void OpenCLManager::setDeviceName(const QString& name) { m_deviceName = name; }

// ---- Logging helpers ------------------------------------------------------------------------------------

bool OpenCLManager::checkErr(int code, const char* name)
{
    // Success is silent; only a failure logs the name and the code.
    if (code == CL_SUCCESS)
        return true;
    LogPrintf("ERROR checkErr: %s (%d)\n", name, code);
    return false;
}

bool OpenCLManager::checkBuildErr(int code, const char* name, cl_device_id device, cl_program program)
{
    if (code == CL_SUCCESS)
        return true;
    LogPrintf("ERROR checkBuildErr: %s (%d)\n", name, code);
    size_t size = 0;
    // The build log is fetched only when the library is loaded, a program was given, and the size
    // query succeeds; the first call only asks for the log's size.
    if (m_fn->loaded && program
        && m_fn->clGetProgramBuildInfo(program, device, CL_PROGRAM_BUILD_LOG, 0, nullptr, &size) == CL_SUCCESS) {
        // The buffer gets one more character than the reported size and is filled with zeros, so
        // c_str ends after the log text.
        std::string text(size + 1, '\0');
        m_fn->clGetProgramBuildInfo(program, device, CL_PROGRAM_BUILD_LOG, size, text.data(), nullptr);
        LogPrintf("%s\n", text.c_str());
    } else {
        LogPrintf("\n");
    }
    return false;
}

bool OpenCLManager::checkFuncPtr(void* pointer, const char* name)
{
    // Every lookup is logged, whether it succeeded or failed, together with the resolved address.
    LogPrintf("%scheckFuncPtr: %s %p\n", pointer ? "SUCCESS " : "ERROR ", name, pointer);
    return pointer != nullptr;
}

// ---- Objects --------------------------------------------------------------------------------------------

cl_context OpenCLManager::context(int mode) const
{
    // Any mode other than the two OpenCL modes yields null; the three accessors below follow the
    // same rule.
    return mode == MP_CALCMODE_OPENCL_CPU ? m_cpuContext : mode == MP_CALCMODE_OPENCL_GPU ? m_gpuContext : nullptr;
}

cl_command_queue OpenCLManager::queue(int mode) const
{
    return mode == MP_CALCMODE_OPENCL_CPU ? m_cpuQueue : mode == MP_CALCMODE_OPENCL_GPU ? m_gpuQueue : nullptr;
}

cl_program OpenCLManager::program(int mode) const
{
    return mode == MP_CALCMODE_OPENCL_CPU ? m_cpuProgram : mode == MP_CALCMODE_OPENCL_GPU ? m_gpuProgram : nullptr;
}

cl_device_id OpenCLManager::device(int mode) const
{
    return mode == MP_CALCMODE_OPENCL_CPU ? m_cpuDevice : mode == MP_CALCMODE_OPENCL_GPU ? m_gpuDevice : nullptr;
}

void OpenCLManager::releaseEvents(std::vector<cl_event>& events)
{
    // Null events are skipped, and nothing is released while clReleaseEvent is unresolved; the
    // list is cleared in either case.
    for (cl_event e : events)
        if (e && m_fn->clReleaseEvent)
            m_fn->clReleaseEvent(e);
    events.clear();
}
