#pragma once

// OpenCLManager: the engine's OpenCL back end, one process-wide object.
//
// It loads the OpenCL runtime at run time (libOpenCL.so.1, never linked: the headers give types and
// constants only), measures a device's allocation limit, builds the kernel program per device kind
// (mode 2 = OpenCL CPU device, mode 3 = GPU) and runs operators through one entry, runKernel, which
// falls back to the CPU dispatcher whenever OpenCL is not allowed, too small or fails. Everything runs
// on the GUI thread, one run at a time; there is no lock.
//
// Files: opencl_runtime.cpp (singleton, loading, limits, logging helpers), opencl_program.cpp (program
// source and build), opencl_run.cpp (run entry, strips, packs, fallback), kernel_speed.cpp (speed
// comparison and kernel.ini).

#ifndef CL_TARGET_OPENCL_VERSION
#define CL_TARGET_OPENCL_VERSION 120
#endif
#include <CL/cl.h>

#include "mp_params.h"

#include <QByteArray>
#include <QLibrary>
#include <QString>

#include <cstddef>
#include <vector>

// Work items per launch pack of a kernel (radius ladder, kernel exponent, HD pass count, clamped to
// 2..256 packs of the pixels per kernel pack). Reads only the traits and the record.
int MP_getKernelLaunchSize(const char* key, MP_Params* params);

class OpenCLManager {
public:
    // ---- Singleton --------------------------------------------------------------------------------
    static OpenCLManager* getInstance();   // constructed on first use; nothing is loaded yet
    static void releaseInstance();         // destroys it (releases programs, queues, contexts)

    // ---- Runtime and devices ------------------------------------------------------------------------
    // Loads the runtime and resolves the entry points (the 22 of OpenCL 1.1 use, then clReleaseEvent);
    // false when the library or any entry point is missing.
    bool loadLibrary();
    bool isLibraryLoaded() const;
    // Measures the first device of type CPU (mode 2) or GPU (mode 3) and stores its allocation limit
    // (maximal allocation - 131,072 bytes) with MP_UI_SetMaxMemAllocSize. 0 or -1; the limit stays 0 for
    // a refused device.
    int setMaxMemAllocSize(int mode);
    // Context, queue and program of mode 2 or 3; 0 or -1.
    int init(int mode);
    // Sets the pixels per kernel pack to 8192 and logs it.
    void calcPixelPerKernelPack();
    QString getOpenCLVersion() const;
    void setOpenCLVersion(const QString& version);
    // The name of the device the latest init read (CL_DEVICE_NAME); empty before any device was read.
    QString getDeviceName() const;
    void setDeviceName(const QString& name);

    // Logging helpers every OpenCL result goes through.
    bool checkErr(int code, const char* name);
    bool checkBuildErr(int code, const char* name, cl_device_id device, cl_program program);
    bool checkFuncPtr(void* pointer, const char* name);

    // The program text init builds: 47 lines "#define NAME \r\n" (41 kernels left out, six features on)
    // followed by the resource text.
    static QString composeProgramSource(const QString& resourceText);

    // ---- Kernel runs ----------------------------------------------------------------------------------
    // Applies the operator `key` to a width x height image (source may equal destination). Returns 0 on
    // success (also when skipped), MP_ZEROPOINTER for a null key, image or record (nothing is written and
    // no device is asked), else the CPU dispatcher's code. upload/download are hints for chains
    // that keep their image on the device between runs: upload 0 uses the device image the previous run
    // left (download 0), when this run computes the whole image on the same device at the same size;
    // otherwise that image is read back into `source` first. No other run may come between two such
    // chain steps, and a caller that reads the host image in between must ask for the download.
    int runKernel(const char* key, int width, int height, unsigned short* source, unsigned short* destination,
                  int sourceBytesPerPixel, int destinationBytesPerPixel, MP_Params* params, int progressStep,
                  float progressStart, float progressSpan, bool upload, bool download);
    // The whole-image run of runKernel (same arguments and result).
    int runKernelComplete(const char* key, int width, int height, unsigned short* source,
                          unsigned short* destination, int sourceBytesPerPixel, int destinationBytesPerPixel,
                          MP_Params* params, int progressStep, float progressStart, float progressSpan,
                          bool upload, bool download);
    // Launches `kernel` over device rows firstRow..firstRow+rows-1 in packs; 0 or -6.
    int enqueueKernelPacks(cl_kernel kernel, int firstRow, int width, int rows, int launchSize,
                           cl_command_queue queue, int progressStep, float progressStart, float progressSpan);

    // For tests of kernels: runs kernel `key` of the current calculation mode's program (2 or 3) on the
    // whole image: upload source (width * height * sbpp bytes) and the record as it is (not completed),
    // launch over all pixels, read the result into destination (width * height * dbpp bytes). No traits,
    // no device choice, no fallback, no residency. Returns 0, -1 (memory) or -6 (OpenCL, e.g. -46 from
    // kernel creation is logged and gives -6); -6 also when the mode has no program; MP_ZEROPOINTER as
    // runKernel.
    int runProgramKernel(const char* key, int width, int height, unsigned short* source,
                         unsigned short* destination, int sourceBytesPerPixel, int destinationBytesPerPixel,
                         MP_Params* params);

    // ---- Pure run planning (no allocation, no OpenCL) ----------------------------------------------
    // Device choice of the run entry: sets (MP_UI_SetCalcMode) and returns the calculation mode for the
    // strip need (sbpp + dbpp) x (2 x rawBorder + 500) x width.
    static int chooseCalcMode(const char* key, int width, int height, int sourceBytesPerPixel,
                              int destinationBytesPerPixel, int rawBorder);
    // Whether the run entry hands the whole image to the current mode's device (else strips).
    static bool isWholeImageRun(const char* key, int width, int height, int sourceBytesPerPixel,
                                int destinationBytesPerPixel, int border);
    struct Strip {
        int start;            // s: first image row computed
        int firstUploadRow;   // u
        int uploadRows;       // n: rows in the device strip
        int firstDeviceRow;   // k: first computed row inside the device strip
        int computedRows;     // m
    };
    static std::vector<Strip> stripPlan(int height, int border);
    struct PackPlan {
        int localX;       // Lx
        int fullWidth;    // G
        int rows;         // P: rows per pack of the main band (at least 1)
        int rightWidth;   // L' = width - G (0: no right band)
        int rightRows;    // P' (at least 1 when there is a right band)
    };
    static PackPlan packPlan(int width, int rows, int launchSize, std::size_t maxItemSize0,
                             std::size_t maxGroupSize);

    // ---- Kernel speed comparison and kernel.ini -----------------------------------------------------
    bool loadKernelSettings();
    void saveKernelSettings();
    void checkKernelSpeeds();
    bool compareKernelSpeed(const char* key, int width, int height, unsigned short* source,
                            unsigned short* destination, int sourceBytesPerPixel, int destinationBytesPerPixel,
                            MP_Params* params, bool upload, bool download, double bufferCopyMs);
    // The decision: (cpu + copy) / gpu < float(0.98), compared in double; a negative copy time counts 0.
    static bool cpuIsFaster(double cpuMs, double gpuMs, double copyMs);
    unsigned kernelSettingsCounter() const { return m_loadedCounter; }

    // ---- Record helper --------------------------------------------------------------------------------
    // Stores one geometry set: params->p[row][8 * set .. 8 * set + 7] = mode, radii, hardness, shape,
    // opacity, centre (the geometry row layout in mp_params.h). A row outside 0..MP_MAX_PARAMETER-1 or a
    // set outside 0..MP_MAX_GEOMETRYSETS-1 would land outside the record: such a call writes nothing.
    static void setGeometrySet(MP_Params* params, int row, int set, float mode, float radiusX, float radiusY,
                               float hardness, float shape, float opacity, float centreX, float centreY);

    // ---- Objects, for tests ---------------------------------------------------------------------------
    cl_context context(int mode) const;
    cl_command_queue queue(int mode) const;
    cl_program program(int mode) const;
    cl_device_id device(int mode) const;     // the first device of the mode (after init)
    int lastError() const { return m_err; }
    // The bytes last handed to clCreateProgramWithSource and the length passed with them.
    const QByteArray& lastProgramSource() const { return m_lastSource; }
    std::size_t lastProgramSourceLength() const { return m_lastSourceLength; }
    bool hasResidentImage() const { return m_resident.valid; }

    // ---- Test seams (never used by the program) ------------------------------------------------------
    // Library to load instead of the system's libOpenCL.so.1 (a path or name); empty restores the default.
    static void setTestLibraryFileName(const QString& fileName);
    // Kernel source appended after the resource text by init (replaces what was set before).
    static void setTestExtraSource(const QString& text);
    static QString testExtraSource();
    // Resource path init reads instead of ":/kernels/MP_calc.cl" (empty restores the default).
    static void setTestResourcePath(const QString& path);
    // The next call of the named entry point (e.g. "clEnqueueNDRangeKernel") is not made and answers
    // `code` instead; one shot. A null name clears it.
    static void setTestFailOnce(const char* entryPoint, int code = CL_OUT_OF_RESOURCES);

private:
    OpenCLManager();
    ~OpenCLManager();
    OpenCLManager(const OpenCLManager&) = delete;
    OpenCLManager& operator=(const OpenCLManager&) = delete;

    struct Functions;   // the resolved entry points (opencl_runtime.cpp)
    bool failNow(const char* entryPoint, cl_int* code);
    bool queryDevice(int mode, cl_device_id* device);
    int fallbackToCPU(const char* key, int width, int height, unsigned short* source,
                      unsigned short* destination, int sbpp, int dbpp, MP_Params* params, int progressStep,
                      float progressStart, float progressSpan);
    int runKernelStrips(const char* key, int width, int height, unsigned short* source,
                        unsigned short* destination, int sbpp, int dbpp, MP_Params* params, int border,
                        int progressStep, float progressStart, float progressSpan);
    int readBackResident(unsigned short* host, int width, int height, int bytesPerPixel);
    int prepareHostImage(unsigned short* source, int width, int height, int bytesPerPixel, bool upload);
    void releaseResident();
    void releaseEvents(std::vector<cl_event>& events);
    bool createKernel(int mode, const char* key, cl_kernel* kernel);

    Functions* m_fn;
    QLibrary m_library;
    cl_int m_err = 0;
    cl_context m_cpuContext = nullptr;
    cl_command_queue m_cpuQueue = nullptr;
    cl_program m_cpuProgram = nullptr;
    cl_device_id m_cpuDevice = nullptr;
    cl_context m_gpuContext = nullptr;
    cl_command_queue m_gpuQueue = nullptr;
    cl_program m_gpuProgram = nullptr;
    cl_device_id m_gpuDevice = nullptr;
    cl_mem m_residentBuffers[2] = {nullptr, nullptr};
    int m_srcIndex = 0;
    int m_dstIndex = 1;
    // Size, bytes per pixel and mode of each resident buffer, so a run never uses a buffer of another
    // image; and whether the destination side holds a chain's image the host has not seen.
    struct ResidentInfo {
        bool valid = false;   // the buffer at m_srcIndex holds the previous run's result
        int width = 0, height = 0, bytesPerPixel = 0, mode = 0;
    } m_resident;
    struct BufferShape {
        std::size_t bytes = 0;
        int mode = 0;
    } m_residentShape[2];
    std::vector<cl_event> m_writeEvents;
    std::vector<cl_event> m_launchEvents;
    QString m_openclVersion;
    QString m_deviceName;
    QByteArray m_lastSource;
    std::size_t m_lastSourceLength = 0;
    unsigned m_loadedCounter = 0;

    static OpenCLManager* s_instance;
};
