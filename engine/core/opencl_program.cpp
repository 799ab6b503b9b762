// Kernel program: the define lines put in front of the kernel source, and init, which sets up context,
// queue and program of one device kind.

#include "opencl_entry_points.h"

#include "common/log.h"
#include "mp_state.h"

#include <QFile>

namespace {

// Test seams read by init; both stay empty in the program, so init uses the built-in resource path
// and appends no extra source.
QString g_testExtraSource;
QString g_testResourcePath;

// Kernels the build leaves out, in the order their lines are put in front of the text (each in front
// of everything so far, so the finished text lists them in reverse).
const char* const kDisabledKernels[41] = {
    "TMfattal",        "TMmeanlog",       "TMmeanexp",         "TMsigmoid",        "TMmeandiff",
    "TMmeanlin",       "TMgradlum",       "TMconstgradlum",    "TMlummeangrad",    "RadialBlur",
    "DirSharpen",      "DirBlur",         "Rotate",            "AddReflector",     "WaxPaint",
    "LightTuner",      "TiltShift",       "Focus",             "UHDLumSharpen",    "U2HDLumSharpen",
    "HDSharpen",       "Sharpen",         "SkySmooth",         "ColorSmooth",      "DeNoiseFlatten",
    "DeNoiseColor",    "ColorContrast",   "LocalContour",      "BalanceChroma",    "LocalContrast",
    "VeilingGlare",    "ColorPencilPaint", "ColorIntensity",   "LocalWhitebalance", "DeNoiseVariance",
    "DeNoiseLumIterHD", "DeNoiseHD",      "Oilpaint",          "ArtworkEnhance",   "ColorEnhance",
    "Enhance",
};

// Features the build switches on, put in front first (so they end up right before the resource text).
const char* const kFeatures[6] = {
    "FEATURE_FILTERLIST_LAYEREFFECT",         "FEATURE_FILTERLIST_LAYEREFFECT_EXT",
    "FEATURE_FILTERLIST_LAYEREFFECT_EXT2",    "FEATURE_FILTERLIST_LAYEREFFECT_EXT_HSV",
    "FEATURE_FILTERLIST_LAYEREFFECT_EXT_HSL", "FEATURE_FILTERLIST_GEOMETRY",
};

// Each line is the name framed by "#define " and a space plus CR LF, so a name of n characters
// gives a line of n + 11 characters.
QString defineLine(const QString& name) { return QStringLiteral("#define ") + name + QStringLiteral(" \r\n"); }

int wholeMs(double timestamp) { return int(MP_GetElapsedMs(timestamp)); }

}   // namespace

void OpenCLManager::setTestExtraSource(const QString& text) { g_testExtraSource = text; }
QString OpenCLManager::testExtraSource() { return g_testExtraSource; }
void OpenCLManager::setTestResourcePath(const QString& path) { g_testResourcePath = path; }

QString OpenCLManager::composeProgramSource(const QString& resourceText)
{
    QString text = resourceText;
    for (const char* feature : kFeatures)
        text.prepend(defineLine(QString::fromLatin1(feature)));
    for (const char* name : kDisabledKernels)
        text.prepend(defineLine(QStringLiteral("CL_DISABLE_Pixel") + QString::fromLatin1(name)));
    return text;
}

// Sets up one device kind per call and leaves its context, queue, program and device in that
// kind's members; the other kind's objects are untouched.
int OpenCLManager::init(int mode)
{
    const double start = MP_GetTimestamp();
    LogPrintf("%s", MP_CL_SEPARATOR);
    LogPrintf("OpenCLManager::init\n");
    // An unknown mode returns before anything is released, so both kinds keep their objects.
    if (mode != MP_CALCMODE_OPENCL_CPU && mode != MP_CALCMODE_OPENCL_GPU)
        return -1;
    const bool gpu = mode == MP_CALCMODE_OPENCL_GPU;
    LogPrintf(gpu ? "Initializing OpenCL: GPU\n" : "Initializing OpenCL: CPU\n");
    // Without resolved entry points nothing can be called, including the releases below, so this
    // mode's old objects stay as they were.
    if (!m_fn->loaded) {
        LogPrintf("%d ms - OpenCL Init\n", wholeMs(start));
        return -1;
    }
    const cl_device_type type = gpu ? CL_DEVICE_TYPE_GPU : CL_DEVICE_TYPE_CPU;
    cl_context& context = gpu ? m_gpuContext : m_cpuContext;
    cl_command_queue& queue = gpu ? m_gpuQueue : m_cpuQueue;
    cl_program& program = gpu ? m_gpuProgram : m_cpuProgram;
    cl_device_id& device = gpu ? m_gpuDevice : m_cpuDevice;
    // A second init of the same mode replaces its objects.
    if (program)
        m_fn->clReleaseProgram(program);
    // Released in the order program, queue, context; the device id is only forgotten, not
    // released.
    if (queue)
        m_fn->clReleaseCommandQueue(queue);
    if (context)
        m_fn->clReleaseContext(context);
    program = nullptr;
    queue = nullptr;
    context = nullptr;
    device = nullptr;

    int result = 0;
    // There is room for two platforms, but only platforms[0] is used. If the query fails, the
    // failure is only logged and platforms[0] stays null for the calls that follow.
    cl_platform_id platforms[2] = {nullptr, nullptr};
    cl_uint numPlatforms = 0;
    LogPrintf("call clGetPlatformIDs(num_entries, platforms, &num_platforms)\n");
    // MP_CL_CALL keeps the code in m_err, and the tests' one-shot seam can answer instead of the
    // runtime.
    MP_CL_CALL(clGetPlatformIDs, 2, platforms, &numPlatforms);
    checkErr(m_err, "clGetPlatformIDs");
    // Five consecutive platform info codes from 0x0900; each answer only passes through checkErr.
    for (int i = 0; i < 5; ++i) {
        char value[512];
        size_t valueSize = 0;
        LogPrintf("call clGetPlatformInfo(platforms[0], 0x0900+i, sizeof(param_value), param_value, "
                  "&param_value_size_ret)\n");
        MP_CL_CALL(clGetPlatformInfo, platforms[0], cl_platform_info(0x0900 + i), sizeof(value), value, &valueSize);
        checkErr(m_err, "clGetPlatformInfo");
    }
    cl_device_id devices[2] = {nullptr, nullptr};
    cl_uint numDevices = 0;
    LogPrintf("call clGetDeviceIDs(platforms[0], device_type, num_entries, devices, &num_devices)\n");
    MP_CL_CALL(clGetDeviceIDs, platforms[0], type, 2, devices, &numDevices);
    // Init needs a positive allocation limit for this mode, so setMaxMemAllocSize(mode) must have
    // accepted the device first. Otherwise init stops here with -1 and the mode's members stay
    // null.
    if (!checkErr(m_err, "clGetDeviceIDs") || !(MP_UI_GetMaxMemAllocSize(mode) > 0.0)) {
        LogPrintf("%d ms - OpenCL Init\n", wholeMs(start));
        return -1;
    }
    // Only the first device of the kind is used, and it stays set even if later steps fail.
    device = devices[0];

    // Device properties, each query announced by the call it makes.
    cl_uint computeUnits = 0;
    LogPrintf("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_COMPUTE_UNITS, sizeof(compute_units), "
              "&compute_units, NULL)\n");
    // checkErr is true on success, so each property is logged only when its query succeeded.
    if (checkErr(MP_CL_CALL(clGetDeviceInfo, device, CL_DEVICE_MAX_COMPUTE_UNITS, sizeof(computeUnits),
                            &computeUnits, nullptr),
                 "clGetDeviceInfo:CL_DEVICE_MAX_COMPUTE_UNITS"))
        LogPrintf("Compute units: %u\n", computeUnits);
    cl_uint dimensions = 0;
    LogPrintf("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS, "
              "sizeof(max_work_item_dimensions), &max_work_item_dimensions, NULL)\n");
    if (checkErr(MP_CL_CALL(clGetDeviceInfo, device, CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS, sizeof(dimensions),
                            &dimensions, nullptr),
                 "clGetDeviceInfo:CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS"))
        LogPrintf("Max. workitem dimensions: %u\n", dimensions);
    // A failed dimension query leaves 0, which skips the sizes query; otherwise the buffer holds
    // one size_t per dimension.
    if (dimensions > 0) {
        std::vector<size_t> sizes(dimensions, 0);
        LogPrintf("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_ITEM_SIZES, sizeof(max_work_item_sizes), "
                  "max_work_item_sizes, NULL)\n");
        if (checkErr(MP_CL_CALL(clGetDeviceInfo, device, CL_DEVICE_MAX_WORK_ITEM_SIZES,
                                sizes.size() * sizeof(size_t), sizes.data(), nullptr),
                     "clGetDeviceInfo:CL_DEVICE_MAX_WORK_ITEM_SIZES")) {
            QString joined;
            for (size_t i = 0; i < sizes.size(); ++i)
                joined += (i ? QStringLiteral("/") : QString()) + QString::number(qulonglong(sizes[i]));
            LogPrintf("Max. workitem sizes: %s\n", joined.toLatin1().constData());
        }
    }
    size_t groupSize = 0;
    LogPrintf("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_WORK_GROUP_SIZE, sizeof(max_work_group_size), "
              "&max_work_group_size, NULL)\n");
    // If the query fails, the log shows 256 for a GPU or 1 for a CPU; the value is only logged
    // here.
    if (!checkErr(MP_CL_CALL(clGetDeviceInfo, device, CL_DEVICE_MAX_WORK_GROUP_SIZE, sizeof(groupSize),
                             &groupSize, nullptr),
                  "clGetDeviceInfo:CL_DEVICE_MAX_WORK_GROUP_SIZE"))
        groupSize = gpu ? 256 : 1;
    LogPrintf("Max. workgroup size: %zu\n", groupSize);
    cl_ulong maxAlloc = 0;
    LogPrintf("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_MEM_ALLOC_SIZE, sizeof(max_mem_alloc_size), "
              "&max_mem_alloc_size, NULL)\n");
    if (checkErr(MP_CL_CALL(clGetDeviceInfo, device, CL_DEVICE_MAX_MEM_ALLOC_SIZE, sizeof(maxAlloc), &maxAlloc,
                            nullptr),
                 "clGetDeviceInfo:CL_DEVICE_MAX_MEM_ALLOC_SIZE"))
        LogPrintf("Max. memory allocsize: %g MB\n", double(float(double(maxAlloc) / 1048576.0)));
    cl_ulong globalMem = 0, constantBuffer = 0, localMem = 0;
    LogPrintf("call clGetDeviceInfo(devices[0], CL_DEVICE_GLOBAL_MEM_SIZE, sizeof(global_mem_size), "
              "&global_mem_size, NULL)\n");
    checkErr(MP_CL_CALL(clGetDeviceInfo, device, CL_DEVICE_GLOBAL_MEM_SIZE, sizeof(globalMem), &globalMem, nullptr),
             "clGetDeviceInfo:CL_DEVICE_GLOBAL_MEM_SIZE");
    LogPrintf("call clGetDeviceInfo(devices[0], CL_DEVICE_MAX_CONSTANT_BUFFER_SIZE, "
              "sizeof(max_constant_buffer_size), &max_constant_buffer_size, NULL)\n");
    checkErr(MP_CL_CALL(clGetDeviceInfo, device, CL_DEVICE_MAX_CONSTANT_BUFFER_SIZE, sizeof(constantBuffer),
                        &constantBuffer, nullptr),
             "clGetDeviceInfo:CL_DEVICE_MAX_CONSTANT_BUFFER_SIZE");
    LogPrintf("call clGetDeviceInfo(devices[0], CL_DEVICE_LOCAL_MEM_SIZE, sizeof(local_mem_size), "
              "&local_mem_size, NULL)\n");
    checkErr(MP_CL_CALL(clGetDeviceInfo, device, CL_DEVICE_LOCAL_MEM_SIZE, sizeof(localMem), &localMem, nullptr),
             "clGetDeviceInfo:CL_DEVICE_LOCAL_MEM_SIZE");
    // The buffer has 513 zeroed bytes but only 512 are offered to the query, so the last byte
    // stays zero and the name is terminated even when the device fills all 512.
    char name[513] = {};
    size_t nameSize = 0;
    LogPrintf("call clGetDeviceInfo(devices[0], CL_DEVICE_NAME, sizeof(device_name), device_name, "
              "&device_name_size_ret)\n");
    if (checkErr(MP_CL_CALL(clGetDeviceInfo, device, CL_DEVICE_NAME, 512, name, &nameSize),
                 "clGetDeviceInfo:CL_DEVICE_NAME")) {
        LogPrintf("Device: %s\n", name);
        // The name is stored only on success; a failed query keeps the name from an earlier init.
        setDeviceName(QString::fromLatin1(name));
    }
    char cVersion[513] = {};
    size_t cVersionSize = 0;
    LogPrintf("call clGetDeviceInfo(devices[0], CL_DEVICE_OPENCL_C_VERSION, sizeof(device_opencl_c_version), "
              "device_opencl_c_version, &device_opencl_c_version_size_ret)\n");
    if (checkErr(MP_CL_CALL(clGetDeviceInfo, device, CL_DEVICE_OPENCL_C_VERSION, 512, cVersion, &cVersionSize),
                 "clGetDeviceInfo:CL_DEVICE_OPENCL_C_VERSION")) {
        LogPrintf("%s\n", cVersion);
        setOpenCLVersion(QString::fromLatin1(cVersion));
    }

    // Context and queue.
    const cl_context_properties properties[3] = {CL_CONTEXT_PLATFORM, cl_context_properties(platforms[0]), 0};
    LogPrintf("call clCreateContext(context_properties, 1, devices, NULL, NULL, &err)\n");
    // A failed creation leaves the context null and init goes on; the queue and program calls then
    // get the null context, and their own checks log the outcome.
    context = MP_CL_CREATE(clCreateContext, properties, 1, &device, nullptr, nullptr);
    if (!checkErr(m_err, "clCreateContext"))
        context = nullptr;
    // An out-of-order queue is requested first. Only when the runtime refuses that property is it
    // retried with no properties, and the retry's code is what the check below sees.
    queue = MP_CL_CREATE(clCreateCommandQueue, context, device, CL_QUEUE_OUT_OF_ORDER_EXEC_MODE_ENABLE);
    if (m_err == CL_INVALID_QUEUE_PROPERTIES) {
        LogPrintf(gpu ? "call clCreateCommandQueue(gpu_context, devices[0], command_queue_properties, &err)\n"
                      : "call clCreateCommandQueue(cpu_context, devices[0], command_queue_properties, &err)\n");
        queue = MP_CL_CREATE(clCreateCommandQueue, context, device, 0);
    }
    if (!checkErr(m_err, "clCreateCommandQueue"))
        queue = nullptr;

    // Program text: the define lines, the kernel source, then what tests add.
    const QString resourcePath = g_testResourcePath.isEmpty() ? QStringLiteral(":/kernels/MP_calc.cl")
                                                              : g_testResourcePath;
    QString resourceText;
    QFile resource(resourcePath);
    // A resource that cannot be opened is logged and leaves the text empty, so the program
    // consists of the define lines and any test source.
    if (resource.open(QIODevice::ReadOnly))
        resourceText = QString::fromLatin1(resource.readAll());
    else
        LogPrintf("ERROR checkErr: %s (%d)\n", "MP_calc.cl", -1);
    // Test source is framed by newlines so it never joins the last line of the resource text.
    if (!g_testExtraSource.isEmpty())
        resourceText += QStringLiteral("\n") + g_testExtraSource + QStringLiteral("\n");
    // Kept in a member so the pointer given to the runtime stays valid during the call and tests
    // can read the exact bytes; e.g. 1000 characters give a length of 1001.
    m_lastSource = composeProgramSource(resourceText).toLatin1();
    m_lastSourceLength = size_t(m_lastSource.size()) + 1;   // the terminating zero byte counts
    const char* strings[1] = {m_lastSource.constData()};
    const size_t lengths[1] = {m_lastSourceLength};
    LogPrintf("Creating program from source\n");
    LogPrintf("call clCreateProgramWithSource(cpu_context, 1, strings, lengths, &err)\n");
    program = MP_CL_CREATE(clCreateProgramWithSource, context, 1, strings, lengths);
    if (!checkErr(m_err, "clCreateProgramWithSource"))
        program = nullptr;
    LogPrintf("%d ms - clCreateProgramWithSource\n", wholeMs(start));

    // The same options are used for both kinds; only the GPU path logs the build call.
    const char* options = "-cl-mad-enable";
    if (gpu)
        LogPrintf("call clBuildProgram(gpu_program, 1, devices, %s, NULL, NULL )\n", options);
    // Without a program the build is not attempted, and CL_INVALID_PROGRAM goes to checkBuildErr
    // instead, so a failed context or program creation also ends as -1.
    const cl_int built = program ? MP_CL_CALL(clBuildProgram, program, 1, &device, options, nullptr, nullptr)
                                 : CL_INVALID_PROGRAM;
    // A program that did not build holds no kernel: every run would fail, so the mode is not usable
    // on either device kind.
    if (!checkBuildErr(built, "clBuildProgram", device, program))
        result = -1;
    // 0 here means the program built; the objects stay in the members until the next init of this
    // mode or the manager's destruction.
    LogPrintf("%d ms - OpenCL Init\n", wholeMs(start));
    return result;
}
