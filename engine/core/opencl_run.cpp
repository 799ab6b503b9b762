// The kernel run entry: device choice, whole-image runs with a chain's image kept on the device, strips
// of 500 rows, launches in packs, and the CPU fallback.

#include "opencl_entry_points.h"

#include "common/log.h"
#include "dispatch.h"
#include "kernel_traits.h"
#include "kernel_widths.h"
#include "mp_state.h"
#include "progress.h"
#include "record_completion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Rows each strip computes. A strip uploads up to this many rows plus a halo of `border` rows on
// each side. isWholeImageRun also uses the value as its threshold, and chooseCalcMode uses it in
// its device-memory estimate.
constexpr int kStripHeight = 500;
// Largest image (width x height) handed to a device.
constexpr std::uint64_t kMaxDevicePixels = 715827881u;

// Indexes the table by the mode's integer value, so the table order must follow the mode
// constants. Any value outside 0..3 is logged as "none".
const char* modeName(int mode)
{
    static const char* const names[4] = {"none", "CPU", "OCL_CPU", "OCL_GPU"};
    return mode >= 0 && mode <= 3 ? names[mode] : "none";
}

std::uint64_t pixelCount(int width, int height)
{
    // Each side is cast to unsigned before widening, so the product of two values below 2^32
    // cannot overflow 64 bits. A negative side becomes a huge count: width -1 gives 4294967295 per
    // row, which exceeds kMaxDevicePixels and keeps the run off the devices.
    return std::uint64_t(unsigned(width)) * std::uint64_t(unsigned(height));
}

// A run needs its key, both images and a record: every layer below writes through the record (the
// completed widths, the multiplier) and would fail far from the cause.
bool runArgumentsPresent(const char* key, const unsigned short* source, const unsigned short* destination,
                         const MP_Params* params)
{
    return key && source && destination && params;
}

std::size_t imageBytes(int width, int height, int bytesPerPixel)
{
    // Negative arguments count as 0, so a bad dimension yields a 0-byte size instead of a wrapped,
    // huge one. For example, width -5 with height 10 gives 0.
    return std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)) * std::size_t(std::max(bytesPerPixel, 0));
}

// Sets and returns the engine's calculation mode for a run whose device buffers need `need` bytes: the CPU,
// unless the image fits a device and the kernel may run on one: then the OpenCL CPU device where it allows
// such an allocation, the GPU (preferred) where it does; a forced mode overrides all but a CPU-only kernel.
int pickCalcMode(const char* key, int width, int height, double need)
{
    // Resets to the CPU first, so a mode left by an earlier run never carries over into this
    // decision.
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    const bool cpuOnly = MP_isCPUOnlyKernel(key) != 0;
    // Both allocation checks are strict (>). The GPU check runs second, so when both devices fit,
    // the GPU's setting overwrites the OpenCL CPU one.
    if (pixelCount(width, height) <= kMaxDevicePixels && !cpuOnly) {
        if (MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU) > need)
            MP_UI_SetCalcMode(MP_CALCMODE_OPENCL_CPU);
        if (MP_UI_GetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU) > need)
            MP_UI_SetCalcMode(MP_CALCMODE_OPENCL_GPU);
    }
    // The forced mode is applied after the fit checks and ignores them. A forced device mode
    // therefore holds even for an image larger than kMaxDevicePixels or the device's allocation
    // limit.
    if (MP_UI_GetCalcForceMode() != MP_CALCMODE_NONE && !cpuOnly)
        MP_UI_SetCalcMode(MP_UI_GetCalcForceMode());
    return MP_UI_GetCalcMode();
}

}   // namespace

// ---- Launch size ----------------------------------------------------------------------------------------

int MP_getKernelLaunchSize(const char* key, MP_Params* params)
{
    // Without a record the multiplier is 0, so the radius stays 0 and the smallest-radius ladder
    // step (128) applies.
    const float unit = params ? params->unit_kernel_multiplier : 0.0f;
    const float product = float(MP_getKernelBorder(key, params)) * unit;
    int radius = 0;
    // Clamps before the float-to-int conversion so an oversized border times multiplier cannot
    // overflow int. Non-positive products leave the radius at 0.
    if (product >= 1.0e6f)
        radius = 1000000;
    else if (product > 0.0f)
        radius = int(product);
    // Larger radii get fewer work items per pack, stepping down from 128 to 32. For example,
    // radius 40 falls into the <= 50 step and gives 80.
    int ladder;
    if (radius <= 2) ladder = 128;
    else if (radius <= 10) ladder = 112;
    else if (radius <= 20) ladder = 96;
    else if (radius <= 30) ladder = 88;
    else if (radius <= 50) ladder = 80;
    else if (radius <= 70) ladder = 72;
    else if (radius <= 110) ladder = 64;
    else if (radius <= 150) ladder = 56;
    else if (radius <= 250) ladder = 48;
    else if (radius <= 350) ladder = 40;
    else if (radius <= 450) ladder = 36;
    else ladder = 32;
    int factor = ladder;
    // Beyond radius 2 the ladder value is scaled by (exponent + 1) / 2. With radius 40 and
    // exponent 1.0 this gives 2 * 0.5 * 80 = 80; with exponent 0 it gives 40. NaN or non-positive
    // results become 0 and results of 1000 or more become 1000; both are pulled into range by the
    // clamp below.
    if (radius > 2) {
        const double scaled = (double(params ? params->kernel_exponent : 0.0f) + 1.0) * 0.5 * ladder;
        factor = !(scaled > 0.0) ? 0 : scaled >= 1000.0 ? 1000 : int(scaled);
    }
    // A positive HD launch factor replaces the ladder result entirely, exponent scaling included.
    const int hd = MP_getHDKernelLaunchFactor(key, params);
    if (hd > 0)
        factor = hd;
    // The factor always ends in 2..256 and is multiplied by the pixels per pack. For example,
    // factor 80 with 1024 pixels per pack gives a launch size of 81920 work items.
    factor = std::clamp(factor, 2, 256);
    return factor * MP_UI_GetMaxPixelPerKernelPack();
}

// ---- Pure planning --------------------------------------------------------------------------------------

int OpenCLManager::chooseCalcMode(const char* key, int width, int height, int sourceBytesPerPixel,
                                  int destinationBytesPerPixel, int rawBorder)
{
    // A strip of the image and its borders is on the device at a time.
    return pickCalcMode(key, width, height,
                        double(sourceBytesPerPixel + destinationBytesPerPixel) * (2.0 * double(rawBorder) + kStripHeight)
                            * double(width));
}

// Whole-image runs cover images too short to hold one strip plus border, kernels that need the
// whole image, and images whose two full buffers fit in 90% of the current mode's largest
// allocation. It reads the global calc mode, so chooseCalcMode must have run first. For example,
// height 505 with border 10 is below 510, so the run is whole-image.
bool OpenCLManager::isWholeImageRun(const char* key, int width, int height, int sourceBytesPerPixel,
                                    int destinationBytesPerPixel, int border)
{
    if (height < border + kStripHeight || MP_isKernelWholeImage(key))
        return true;
    // Source and destination at full size: the buffers a whole-image run would create.
    const double need = double(sourceBytesPerPixel + destinationBytesPerPixel) * double(width) * double(height);
    return 0.9 * MP_UI_GetMaxMemAllocSize(MP_UI_GetCalcMode()) > need;
}

// Worked example with height 1200 and border 20. The strip at 0 uploads rows 0..519 and computes
// device rows 0..499. The strip at 500 uploads from row 480 (540 rows) and computes from device
// row 20. The strip at 1000 uploads from row 980 (220 rows) and computes 200 rows from device row
// 20. A height of 0 or less yields no strips.
std::vector<OpenCLManager::Strip> OpenCLManager::stripPlan(int height, int border)
{
    std::vector<Strip> strips;
    for (int s = 0; s < height; s += kStripHeight) {
        Strip strip;
        strip.start = s;
        strip.firstUploadRow = std::max(s - border, 0);
        // Rows s-b .. s+500+b-1, cut at both image edges (500 + b for the first strip, 500 + 2b inside,
        // height - s + b for the last).
        strip.uploadRows = std::min(s + kStripHeight + border, height) - strip.firstUploadRow;
        // The strip's first own row inside the uploaded block: 0 for the first strip, `border` for
        // the others.
        strip.firstDeviceRow = s - strip.firstUploadRow;
        strip.computedRows = std::min(kStripHeight, height - s);
        strips.push_back(strip);
    }
    return strips;
}

OpenCLManager::PackPlan OpenCLManager::packPlan(int width, int rows, int launchSize, std::size_t maxItemSize0,
                                                std::size_t maxGroupSize)
{
    PackPlan plan{};
    // The work-group size is kept within 1..256 whatever the device reports.
    const std::size_t group = std::min<std::size_t>(std::max<std::size_t>(maxGroupSize, 1), 256);
    // The local size is the smallest of the device's first-dimension item limit, the group limit
    // and the width, and is at least 1.
    plan.localX = int(std::max<std::size_t>(
        1, std::min({std::max<std::size_t>(maxItemSize0, 1), group, std::size_t(std::max(width, 1))})));
    // The widest multiple of the local size that fits the width. The leftover columns form a right
    // band launched with a local size equal to its own width, which is below localX and so within
    // the device limits. For example, width 1000 with localX 256 gives 768 plus a band of 232.
    plan.fullWidth = (width / plan.localX) * plan.localX;
    // A pack holds at least one row: runtimes from OpenCL 2.1 on accept an empty launch, and a pack of
    // zero rows would never advance.
    plan.rows = std::max(1, std::min(plan.fullWidth > 0 ? launchSize / plan.fullWidth : rows, rows));
    plan.rightWidth = width - plan.fullWidth;
    // The right band gets its own row count from its narrower width. For example, 81920 / 232
    // gives 353 rows. The count is 0 when there are no leftover columns.
    plan.rightRows = plan.rightWidth > 0 ? std::max(1, std::min(launchSize / plan.rightWidth, rows)) : 0;
    return plan;
}

// ---- Helpers ----------------------------------------------------------------------------------------------

void OpenCLManager::releaseResident()
{
    // Clears both slots. The release call is skipped when the OpenCL functions are not loaded, but
    // the handles and shapes are still reset so the next run creates fresh buffers.
    for (int i = 0; i < 2; ++i) {
        if (m_residentBuffers[i] && m_fn->loaded)
            checkErr(m_fn->clReleaseMemObject(m_residentBuffers[i]), "clReleaseMemObject");
        m_residentBuffers[i] = nullptr;
        m_residentShape[i] = BufferShape{};
    }
    // Resetting the info marks the remembered image as invalid.
    m_resident = ResidentInfo{};
}

// Reads the image a previous run kept on the device into `host` (width x height x bytesPerPixel), so a
// run that computes from the host continues the chain. 0, or -6 when the read failed (logged; the
// resident buffers are then released).
int OpenCLManager::readBackResident(unsigned short* host, int width, int height, int bytesPerPixel)
{
    // Uses the queue of the mode that produced the image, which may differ from the current calc
    // mode.
    const cl_command_queue q = queue(m_resident.mode);
    // Cleared before the read, so the device image counts as consumed once the host holds it, even
    // when the read succeeds.
    m_resident.valid = false;
    // A blocking read (CL_TRUE), so `host` is filled when the call returns. It reads the source
    // slot because a kept run swaps the slots, leaving its result there.
    if (q)
        MP_CL_CALL(clEnqueueReadBuffer, q, m_residentBuffers[m_srcIndex], CL_TRUE, 0,
                   imageBytes(width, height, bytesPerPixel), host, 0, nullptr, nullptr);
    else
        m_err = CL_INVALID_COMMAND_QUEUE;
    // Covers both branches: m_err holds either the read's status or the invalid-queue code set
    // when no queue exists.
    if (!checkErr(m_err, "clEnqueueReadBuffer")) {
        LogPrintf("ERROR the image kept on the OpenCL device could not be read back\n");
        releaseResident();
        return -6;
    }
    return 0;
}

// What a run that computes from `source` on the host (or uploads it) does with a remembered device image:
// a run bringing its own image (upload) drops it, an image of this run's size is read back into source,
// one of another size cannot belong to this image and is dropped. 0, or -6 when the read-back failed.
int OpenCLManager::prepareHostImage(unsigned short* source, int width, int height, int bytesPerPixel, bool upload)
{
    // With no remembered image, the host source is already the current image.
    if (!m_resident.valid)
        return 0;
    const bool sizeMatches = m_resident.width == width && m_resident.height == height
                             && m_resident.bytesPerPixel == bytesPerPixel;
    // Only the remembered flag is cleared. The buffers stay allocated, so a following whole-image
    // run of the same byte size and mode can reuse them.
    if (upload || !sizeMatches) {
        m_resident.valid = false;
        return 0;
    }
    return readBackResident(source, width, height, bytesPerPixel);
}

// On success the caller owns the kernel and must release it. A missing program for the mode is
// reported as CL_INVALID_PROGRAM and leaves `*kernel` null.
bool OpenCLManager::createKernel(int mode, const char* key, cl_kernel* kernel)
{
    *kernel = nullptr;
    const cl_program prog = program(mode);
    if (!prog) {
        checkErr(CL_INVALID_PROGRAM, "clCreateKernel");
        return false;
    }
    *kernel = MP_CL_CREATE(clCreateKernel, prog, key);
    if (!checkErr(m_err, "clCreateKernel")) {
        *kernel = nullptr;
        return false;
    }
    return true;
}

// Up to two platforms and two devices are requested, but only the first platform and that
// platform's first device of the type are used. GPU mode asks for a GPU; every other mode asks for
// a CPU device.
bool OpenCLManager::queryDevice(int mode, cl_device_id* device)
{
    cl_platform_id platforms[2] = {nullptr, nullptr};
    cl_uint numPlatforms = 0;
    if (!checkErr(MP_CL_CALL(clGetPlatformIDs, 2, platforms, &numPlatforms), "clGetPlatformIDs"))
        return false;
    const cl_device_type type = mode == MP_CALCMODE_OPENCL_GPU ? CL_DEVICE_TYPE_GPU : CL_DEVICE_TYPE_CPU;
    cl_device_id devices[2] = {nullptr, nullptr};
    cl_uint numDevices = 0;
    if (!checkErr(MP_CL_CALL(clGetDeviceIDs, platforms[0], type, 2, devices, &numDevices), "clGetDeviceIDs"))
        return false;
    *device = devices[0];
    return true;
}

// Sets the mode to CPU so later queries and the run log report the CPU. With a record present, it
// also restores the multiplier and recomputes the border widths before the CPU computes.
int OpenCLManager::fallbackToCPU(const char* key, int width, int height, unsigned short* source,
                                 unsigned short* destination, int sbpp, int dbpp, MP_Params* params,
                                 int progressStep, float progressStart, float progressSpan)
{
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    if (params) {
        params->unit_kernel_multiplier = MP_UI_GetUnitKernelMultiplier();
        MP_calcKernelBorderWidths(key, params, nullptr);
    }
    return MP_UI_CalcKernelCPU(key, width, height, source, destination, sbpp, dbpp, params, progressStep,
                               progressStart, progressSpan);
}

// ---- Launching in packs ---------------------------------------------------------------------------------

int OpenCLManager::enqueueKernelPacks(cl_kernel kernel, int firstRow, int width, int rows, int launchSize,
                                      cl_command_queue queue, int progressStep, float progressStart,
                                      float progressSpan)
{
    // An abort before launching counts as success with nothing run.
    if (MP_UI_GetAbort() == 1)
        return 0;
    // The device is looked up by the global calc mode, which must match the device behind `queue`
    // so that the work-item limits fit it.
    const int mode = MP_UI_GetCalcMode();
    cl_device_id dev = nullptr;
    if (!queryDevice(mode, &dev))
        return -6;
    cl_uint dimensions = 0;
    if (!checkErr(MP_CL_CALL(clGetDeviceInfo, dev, CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS, sizeof(dimensions),
                             &dimensions, nullptr),
                  "clGetDeviceInfo:CL_DEVICE_MAX_WORK_ITEM_DIMENSIONS"))
        return -6;
    // At least one entry, so itemSizes[0] can be read even if the device reports zero dimensions.
    std::vector<size_t> itemSizes(std::max<cl_uint>(dimensions, 1), 0);
    if (!checkErr(MP_CL_CALL(clGetDeviceInfo, dev, CL_DEVICE_MAX_WORK_ITEM_SIZES, itemSizes.size() * sizeof(size_t),
                             itemSizes.data(), nullptr),
                  "clGetDeviceInfo:CL_DEVICE_MAX_WORK_ITEM_SIZES"))
        return -6;
    size_t groupSize = 0;
    // A failed group-size query is not fatal. The fallback is 256 for a GPU and 1 for a CPU
    // device.
    if (MP_CL_CALL(clGetDeviceInfo, dev, CL_DEVICE_MAX_WORK_GROUP_SIZE, sizeof(groupSize), &groupSize, nullptr)
        != CL_SUCCESS)
        groupSize = mode == MP_CALCMODE_OPENCL_GPU ? 256 : 1;
    const PackPlan plan = packPlan(width, rows, launchSize, itemSizes[0], groupSize);

    const double total = double(width) * double(rows);
    std::uint64_t items = 0;
    double lastStepReport = MP_GetTimestamp();
    // Each pack waits on all upload events, adds its event to the launch list for the later
    // read-back, and is finished before returning. Progress and abort checks therefore follow work
    // that is actually done.
    auto launch = [&](int x, int y, int globalX, int globalY, int localX) -> bool {
        const size_t offset[2] = {size_t(x), size_t(y)};
        const size_t global[2] = {size_t(globalX), size_t(globalY)};
        const size_t local[2] = {size_t(localX), 1};
        cl_event event = nullptr;
        MP_CL_CALL(clEnqueueNDRangeKernel, queue, kernel, 2, offset, global, local, cl_uint(m_writeEvents.size()),
                   m_writeEvents.empty() ? nullptr : m_writeEvents.data(), &event);
        if (!checkErr(m_err, "clEnqueueNDRangeKernel"))
            return false;
        m_launchEvents.push_back(event);
        items += std::uint64_t(globalX) * std::uint64_t(globalY);
        // Progress grows linearly with the items launched. For example, start 0.2, span 0.5 and
        // half the items give 0.45.
        const float value = float(double(progressStart) + double(progressSpan) * double(items) / total);
        // Step progress is throttled to one report per 100 ms, and a negative step disables it.
        // The overall progress is set after every pack.
        if (progressStep >= 0 && MP_GetElapsedMs(lastStepReport) >= 100.0) {
            HDRProgressThread::SetStepProgress(progressStep, value);
            lastStepReport = MP_GetTimestamp();
        }
        MP_SetProgress(value);
        return checkErr(MP_CL_CALL(clFinish, queue), "clFinish");
    };
    // Launches full packs down the band, then one shorter pack for the rest. For example, 500 rows
    // with packs of 106 give four packs (424 rows) and one of 76. An abort stops the loop but
    // returns true, so the run ends as a success.
    auto band = [&](int x, int bandWidth, int packRows, int localX) -> bool {
        int done = 0;
        while (done + packRows <= rows) {
            if (MP_UI_GetAbort() == 1)
                return true;
            if (!launch(x, firstRow + done, bandWidth, packRows, localX))
                return false;
            done += packRows;
        }
        if (done < rows && MP_UI_GetAbort() != 1)
            return launch(x, firstRow + done, bandWidth, rows - done, localX);
        return true;
    };
    // The main band starts at column 0 and the right band at fullWidth. Together they cover each
    // column of `rows` rows once.
    if (plan.fullWidth > 0 && !band(0, plan.fullWidth, plan.rows, plan.localX))
        return -6;
    if (plan.rightWidth > 0 && MP_UI_GetAbort() != 1
        && !band(plan.fullWidth, plan.rightWidth, plan.rightRows, plan.rightWidth))
        return -6;
    return 0;
}

// ---- Whole-image run ------------------------------------------------------------------------------------

int OpenCLManager::runKernelComplete(const char* key, int width, int height, unsigned short* source,
                                     unsigned short* destination, int sbpp, int dbpp, MP_Params* params,
                                     int progressStep, float progressStart, float progressSpan, bool upload,
                                     bool download)
{
    // Every later step writes through `params`, so missing arguments stop the run here.
    if (!runArgumentsPresent(key, source, destination, params))
        return MP_ZEROPOINTER;
    // The mode is chosen again from the whole-image size, independently of the strip-based choice
    // made earlier in runKernel.
    const int mode = pickCalcMode(key, width, height, double(sbpp + dbpp) * double(width) * double(height));
    params->unit_kernel_multiplier = MP_UI_GetUnitKernelMultiplier();

    const bool sizeMatches = m_resident.width == width && m_resident.height == height
                             && m_resident.bytesPerPixel == sbpp;
    // The previous run's device image is used in place only by a run on the same device at the same size.
    const bool consume = (mode == MP_CALCMODE_OPENCL_CPU || mode == MP_CALCMODE_OPENCL_GPU) && !upload
                         && m_resident.valid && sizeMatches && m_resident.mode == mode;
    // When the image is not used in place, the host source must be current before uploading it or
    // before the CPU computes from it.
    if (!consume) {
        if (prepareHostImage(source, width, height, sbpp, upload) != 0)
            return -6;
    }
    // The non-OpenCL path runs only after prepareHostImage, so the CPU reads the chain's latest
    // image.
    if (mode != MP_CALCMODE_OPENCL_CPU && mode != MP_CALCMODE_OPENCL_GPU)
        return fallbackToCPU(key, width, height, source, destination, sbpp, dbpp, params, progressStep,
                             progressStart, progressSpan);

    const cl_context ctx = context(mode);
    const cl_command_queue q = queue(mode);
    int result = 0;
    cl_mem recordBuffer = nullptr;
    cl_kernel kernel = nullptr;
    // Events left over from an earlier run must not become wait lists for this run's commands.
    releaseEvents(m_writeEvents);
    releaseEvents(m_launchEvents);
    // Without a context or queue the run goes straight to the failure path below, which falls back
    // to the CPU.
    if (!ctx || !q) {
        checkErr(CL_INVALID_CONTEXT, "clCreateBuffer");
        result = -6;
    }

    // Resident buffers of this run's shape on this device; others are released and made anew.
    const std::size_t sourceBytes = imageBytes(width, height, sbpp);
    const std::size_t destinationBytes = imageBytes(width, height, dbpp);
    const int slotOf[2] = {m_srcIndex, m_dstIndex};
    const std::size_t bytes[2] = {sourceBytes, destinationBytes};
    // Slot i = 0 is the source and i = 1 the destination. A kept buffer is reused only when its
    // byte size and mode match; otherwise it is released and created anew.
    for (int i = 0; i < 2 && result == 0; ++i) {
        const int slot = slotOf[i];
        if (m_residentBuffers[slot]
            && (m_residentShape[slot].bytes != bytes[i] || m_residentShape[slot].mode != mode)) {
            checkErr(m_fn->clReleaseMemObject(m_residentBuffers[slot]), "clReleaseMemObject");
            m_residentBuffers[slot] = nullptr;
        }
        if (!m_residentBuffers[slot]) {
            // Read-write, because the slots swap roles between chained runs.
            m_residentBuffers[slot] = MP_CL_CREATE(clCreateBuffer, ctx, CL_MEM_READ_WRITE, bytes[i], nullptr);
            if (!checkErr(m_err, "clCreateBuffer")) {
                m_residentBuffers[slot] = nullptr;
                result = -1;
            } else {
                m_residentShape[slot] = BufferShape{bytes[i], mode};
            }
        }
    }
    if (result == 0) {
        // The record buffer lives for this run only and is released below.
        recordBuffer = MP_CL_CREATE(clCreateBuffer, ctx, CL_MEM_READ_ONLY, sizeof(MP_Params), nullptr);
        if (!checkErr(m_err, "clCreateBuffer")) {
            recordBuffer = nullptr;
            result = -1;
        }
    }
    if (result == 0 && !consume) {
        cl_event event = nullptr;
        // A non-blocking write, so `source` must stay unchanged until the clFinish below.
        MP_CL_CALL(clEnqueueWriteBuffer, q, m_residentBuffers[m_srcIndex], CL_FALSE, 0, sourceBytes, source, 0,
                   nullptr, &event);
        if (checkErr(m_err, "clEnqueueWriteBuffer"))
            m_writeEvents.push_back(event);
        else
            result = -6;
    }
    if (result == 0) {
        cl_event event = nullptr;
        // Also non-blocking, so `params` must stay alive and unchanged until the finish.
        MP_CL_CALL(clEnqueueWriteBuffer, q, recordBuffer, CL_FALSE, 0, sizeof(MP_Params), params, 0, nullptr,
                   &event);
        if (checkErr(m_err, "clEnqueueWriteBuffer"))
            m_writeEvents.push_back(event);
        else
            result = -6;
    }
    if (result == 0 && !createKernel(mode, key, &kernel))
        result = -6;
    if (result == 0) {
        const cl_uint sizeX = cl_uint(width);
        const cl_uint sizeY = cl_uint(height);
        // The argument order is width, height, source, destination, record. The strip run and the
        // test run use the same order.
        if (!checkErr(MP_CL_CALL(clSetKernelArg, kernel, 0, sizeof(sizeX), &sizeX), "clSetKernelArg")
            || !checkErr(MP_CL_CALL(clSetKernelArg, kernel, 1, sizeof(sizeY), &sizeY), "clSetKernelArg")
            || !checkErr(MP_CL_CALL(clSetKernelArg, kernel, 2, sizeof(cl_mem), &m_residentBuffers[m_srcIndex]),
                         "clSetKernelArg")
            || !checkErr(MP_CL_CALL(clSetKernelArg, kernel, 3, sizeof(cl_mem), &m_residentBuffers[m_dstIndex]),
                         "clSetKernelArg")
            || !checkErr(MP_CL_CALL(clSetKernelArg, kernel, 4, sizeof(cl_mem), &recordBuffer), "clSetKernelArg"))
            result = -6;
    }
    if (result == 0)
        result = enqueueKernelPacks(kernel, 0, width, height, MP_getKernelLaunchSize(key, params), q, progressStep,
                                    progressStart, progressSpan);
    // After an abort, or when the image stays on the device, nothing is read. The read waits on
    // every launch event and completes at the clFinish below.
    if (result == 0 && download && MP_UI_GetAbort() != 1) {
        cl_event event = nullptr;
        MP_CL_CALL(clEnqueueReadBuffer, q, m_residentBuffers[m_dstIndex], CL_FALSE, 0, destinationBytes,
                   destination, cl_uint(m_launchEvents.size()),
                   m_launchEvents.empty() ? nullptr : m_launchEvents.data(), &event);
        if (checkErr(m_err, "clEnqueueReadBuffer"))
            m_launchEvents.push_back(event);
        else
            result = -6;
    }
    if (q) {
        if (!checkErr(MP_CL_CALL(clFlush, q), "clFlush") && result == 0)
            result = -6;
        if (!checkErr(MP_CL_CALL(clFinish, q), "clFinish") && result == 0)
            result = -6;
    }
    if (kernel)
        checkErr(MP_CL_CALL(clReleaseKernel, kernel), "clReleaseKernel");
    if (recordBuffer)
        checkErr(MP_CL_CALL(clReleaseMemObject, recordBuffer), "clReleaseMemObject");
    releaseEvents(m_writeEvents);
    releaseEvents(m_launchEvents);

    if (result != 0) {
        // The attempt failed: the CPU computes from the host, which must first get back the chain's
        // image when this run was to use it in place (the kernel writes only the other buffer).
        if (consume && m_residentBuffers[m_srcIndex]) {
            m_resident.valid = true;
            if (readBackResident(source, width, height, sbpp) != 0)
                return -6;
        }
        // After a failure nothing stays on the device; the CPU computes from the host image.
        releaseResident();
        return fallbackToCPU(key, width, height, source, destination, sbpp, dbpp, params, progressStep,
                             progressStart, progressSpan);
    }
    if (download) {
        // The result is on the host, so the device copies are dropped.
        releaseResident();
    } else {
        // The swap makes the result buffer the next run's source. The kept image is recorded with
        // `dbpp`, which the next run compares against its own source bytes per pixel.
        std::swap(m_srcIndex, m_dstIndex);
        m_resident = ResidentInfo{true, width, height, dbpp, mode};
    }
    return 0;
}

// ---- Strip run ----------------------------------------------------------------------------------------------

int OpenCLManager::runKernelStrips(const char* key, int width, int height, unsigned short* source,
                                   unsigned short* destination, int sbpp, int dbpp, MP_Params* params, int border,
                                   int progressStep, float progressStart, float progressSpan)
{
    // Uses the mode chosen by runKernel's chooseCalcMode.
    const int mode = MP_UI_GetCalcMode();
    const cl_context ctx = context(mode);
    const cl_command_queue q = queue(mode);
    const std::size_t resultBytes = imageBytes(width, height, dbpp);
    // Strip results are gathered here and copied to `destination` only after all strips succeed.
    // When a chain passes one buffer as both source and destination, this keeps the source rows
    // intact for later strips' halos and leaves the destination untouched on failure.
    unsigned short* hostResult = MP_GetBuffer(resultBytes);
    if (!hostResult)
        return -1;
    if (!ctx || !q) {
        checkErr(CL_INVALID_CONTEXT, "clCreateBuffer");
        return -6;
    }
    // The largest upload, 500 + 2 * border rows. For example, border 20 gives 540 rows, matching
    // the middle strip in the stripPlan example.
    const std::size_t stripRows = std::size_t(kStripHeight) + 2 * std::size_t(border);
    const std::size_t sourceRowBytes = std::size_t(width) * std::size_t(sbpp);
    const std::size_t destinationRowBytes = std::size_t(width) * std::size_t(dbpp);
    int result = 0;
    cl_mem buffers[3] = {nullptr, nullptr, nullptr};
    const cl_mem_flags flags[3] = {CL_MEM_READ_ONLY, CL_MEM_WRITE_ONLY, CL_MEM_READ_ONLY};
    // The buffers are sized once for the largest strip and reused by every strip.
    const std::size_t sizes[3] = {stripRows * sourceRowBytes, stripRows * destinationRowBytes, sizeof(MP_Params)};
    for (int i = 0; i < 3 && result == 0; ++i) {
        buffers[i] = MP_CL_CREATE(clCreateBuffer, ctx, flags[i], sizes[i], nullptr);
        if (!checkErr(m_err, "clCreateBuffer")) {
            buffers[i] = nullptr;
            result = -1;
        }
    }
    cl_kernel kernel = nullptr;
    if (result == 0 && !createKernel(mode, key, &kernel))
        result = -6;
    // The launch size is computed once; `params` changes only in y_offset between strips.
    const int launchSize = result == 0 ? MP_getKernelLaunchSize(key, params) : 0;
    for (const Strip& strip : stripPlan(height, border)) {
        if (result != 0)
            break;
        releaseEvents(m_writeEvents);
        releaseEvents(m_launchEvents);
        // Tells the kernel the image row of device row 0. It must be set before the record upload
        // below.
        params->y_offset = strip.firstUploadRow;
        cl_event event = nullptr;
        // The offset is computed in bytes and divided by sizeof(unsigned short) for the pointer.
        // For example, firstUploadRow 480 with 4000 * 8 bytes per row gives 15,360,000 bytes, or
        // 7,680,000 elements.
        MP_CL_CALL(clEnqueueWriteBuffer, q, buffers[0], CL_FALSE, 0, std::size_t(strip.uploadRows) * sourceRowBytes,
                   source + std::size_t(strip.firstUploadRow) * sourceRowBytes / sizeof(unsigned short), 0, nullptr,
                   &event);
        if (!checkErr(m_err, "clEnqueueWriteBuffer")) {
            result = -6;
            break;
        }
        m_writeEvents.push_back(event);
        MP_CL_CALL(clEnqueueWriteBuffer, q, buffers[2], CL_FALSE, 0, sizeof(MP_Params), params, 0, nullptr, &event);
        if (!checkErr(m_err, "clEnqueueWriteBuffer")) {
            result = -6;
            break;
        }
        m_writeEvents.push_back(event);
        const cl_uint sizeX = cl_uint(width);
        // The kernel sees the strip as an image of uploadRows rows, so halo rows can be read but
        // are not computed.
        const cl_uint sizeY = cl_uint(strip.uploadRows);
        if (!checkErr(MP_CL_CALL(clSetKernelArg, kernel, 0, sizeof(sizeX), &sizeX), "clSetKernelArg")
            || !checkErr(MP_CL_CALL(clSetKernelArg, kernel, 1, sizeof(sizeY), &sizeY), "clSetKernelArg")
            || !checkErr(MP_CL_CALL(clSetKernelArg, kernel, 2, sizeof(cl_mem), &buffers[0]), "clSetKernelArg")
            || !checkErr(MP_CL_CALL(clSetKernelArg, kernel, 3, sizeof(cl_mem), &buffers[1]), "clSetKernelArg")
            || !checkErr(MP_CL_CALL(clSetKernelArg, kernel, 4, sizeof(cl_mem), &buffers[2]), "clSetKernelArg")) {
            result = -6;
            break;
        }
        // Only the strip's own rows are launched, starting at firstDeviceRow. A progress step of
        // -1 turns off reporting inside the packs; progress is reported per strip below.
        result = enqueueKernelPacks(kernel, strip.firstDeviceRow, width, strip.computedRows, launchSize, q, -1, 0.0f,
                                    0.0f);
        if (result != 0)
            break;
        if (MP_UI_GetAbort() != 1) {
            // Copies the computed rows, starting at device row firstDeviceRow, to rows strip.start
            // onward of the host result.
            MP_CL_CALL(clEnqueueReadBuffer, q, buffers[1], CL_FALSE,
                       std::size_t(strip.firstDeviceRow) * destinationRowBytes,
                       std::size_t(strip.computedRows) * destinationRowBytes,
                       hostResult + std::size_t(strip.start) * destinationRowBytes / sizeof(unsigned short),
                       cl_uint(m_launchEvents.size()), m_launchEvents.empty() ? nullptr : m_launchEvents.data(),
                       &event);
            if (!checkErr(m_err, "clEnqueueReadBuffer")) {
                result = -6;
                break;
            }
            m_launchEvents.push_back(event);
        }
        // Each strip finishes before the next upload reuses the same buffers and overwrites
        // y_offset.
        if (!checkErr(MP_CL_CALL(clFlush, q), "clFlush") || !checkErr(MP_CL_CALL(clFinish, q), "clFinish")) {
            result = -6;
            break;
        }
        // The strip's end, limited to the image, so the run's reports stay within its share.
        const int end = std::min(strip.start + kStripHeight, height);
        // For example, height 1200 and the strip at 1000 end at 1200, giving exactly start + span.
        const float value = progressStart + float(end) * progressSpan / float(height);
        if (progressStep >= 0)
            HDRProgressThread::SetStepProgress(progressStep, value);
        MP_SetProgress(value);
    }
    if (result != 0)
        MP_CL_CALL(clFinish, q);   // nothing may still write into the host buffers
    releaseEvents(m_writeEvents);
    releaseEvents(m_launchEvents);
    // The destination is written only after every strip succeeds.
    if (result == 0)
        std::memcpy(destination, hostResult, resultBytes);
    if (kernel)
        checkErr(MP_CL_CALL(clReleaseKernel, kernel), "clReleaseKernel");
    for (cl_mem buffer : buffers)
        if (buffer)
            checkErr(MP_CL_CALL(clReleaseMemObject, buffer), "clReleaseMemObject");
    return result;
}

// ---- Run entry ------------------------------------------------------------------------------------------------

int OpenCLManager::runKernel(const char* key, int width, int height, unsigned short* source,
                             unsigned short* destination, int sbpp, int dbpp, MP_Params* params, int progressStep,
                             float progressStart, float progressSpan, bool upload, bool download)
{
    if (!runArgumentsPresent(key, source, destination, params))
        return MP_ZEROPOINTER;
    // An abort before starting returns success without running anything.
    if (MP_UI_GetAbort() == 1)
        return 0;
    MP_StartTimer();
    if (!MP_isKernelActive(key, params)) {
        // An inactive operator at the end of a chain still delivers the chain's device image to the host
        // (the chain passes one buffer as source and destination).
        if (download && m_resident.valid) {
            // The remembered image is in the previous run's output format, so it is compared
            // against this run's source bytes per pixel.
            const bool sizeMatches = m_resident.width == width && m_resident.height == height
                                     && m_resident.bytesPerPixel == sbpp;
            // An image of another size is dropped without a read.
            if (sizeMatches && readBackResident(source, width, height, sbpp) != 0)
                return -6;
            releaseResident();
        }
        return 0;
    }
    int rawBorder = 1;
    // Fills the record's widths and returns them; rawBorder receives the border used for the
    // memory estimate.
    const int widths = MP_completeKernelParams(key, width, height, params, &rawBorder);
    // The strips' halo covers the key's border and the HD kernels' patch-plus-search reach; the kernel widths
    // stay those of the border.
    const int border = std::max(widths, MP_getHDKernelReach(key, params));
    // The return value is not used here. The call sets the global calc mode, which
    // isWholeImageRun, runKernelStrips and the log read afterwards.
    chooseCalcMode(key, width, height, sbpp, dbpp, std::max(rawBorder, 1));

    int result = 0;
    bool strips = false;
    if (isWholeImageRun(key, width, height, sbpp, dbpp, border)) {
        result = runKernelComplete(key, width, height, source, destination, sbpp, dbpp, params, progressStep,
                                   progressStart, progressSpan, upload, download);
    } else {
        // The strip path computes from the host image, so a remembered device image must be read
        // back or dropped first.
        if (prepareHostImage(source, width, height, sbpp, upload) != 0) {
            result = -6;
        } else {
            const int mode = MP_UI_GetCalcMode();
            // Stays -1 when the mode is not an OpenCL device, which sends the run to the CPU.
            int attempt = -1;
            if (mode == MP_CALCMODE_OPENCL_CPU || mode == MP_CALCMODE_OPENCL_GPU)
                attempt = runKernelStrips(key, width, height, source, destination, sbpp, dbpp, params, border,
                                          progressStep, progressStart, progressSpan);
            if (attempt == 0)
                strips = true;
            else
                result = fallbackToCPU(key, width, height, source, destination, sbpp, dbpp, params, progressStep,
                                       progressStart, progressSpan);
        }
    }
    // The mode is read after the run, so a fallback is logged as the CPU.
    if (MP_UI_GetLogOutput())
        LogPrintf("%11.4f ms %s/%s/%s(%d,%d),Err:%d\n", MP_StopTimer(), key, modeName(MP_UI_GetCalcMode()),
                  strips ? "zerlegt" : "komplett", border, kStripHeight, result);
    return result;
}

// ---- Test-facing kernel run ----------------------------------------------------------------------------------

int OpenCLManager::runProgramKernel(const char* key, int width, int height, unsigned short* source,
                                    unsigned short* destination, int sbpp, int dbpp, MP_Params* params)
{
    if (!runArgumentsPresent(key, source, destination, params))
        return MP_ZEROPOINTER;
    // Uses the current calc mode as set; no mode is chosen here, and the remembered device image
    // is neither used nor changed.
    const int mode = MP_UI_GetCalcMode();
    const cl_context ctx = context(mode);
    const cl_command_queue q = queue(mode);
    // Missing functions, context, queue or program are all reported as CL_INVALID_PROGRAM.
    if (!m_fn->loaded || !ctx || !q || !program(mode)) {
        checkErr(CL_INVALID_PROGRAM, "clCreateKernel");
        return -6;
    }
    int result = 0;
    releaseEvents(m_writeEvents);
    releaseEvents(m_launchEvents);
    const std::size_t sourceBytes = imageBytes(width, height, sbpp);
    const std::size_t destinationBytes = imageBytes(width, height, dbpp);
    cl_mem buffers[3] = {nullptr, nullptr, nullptr};
    // Per-run buffers: the source and record are read-only and the destination is read-write. All
    // are released at the end.
    const cl_mem_flags flags[3] = {CL_MEM_READ_ONLY, CL_MEM_READ_WRITE, CL_MEM_READ_ONLY};
    const std::size_t sizes[3] = {sourceBytes, destinationBytes, sizeof(MP_Params)};
    for (int i = 0; i < 3 && result == 0; ++i) {
        buffers[i] = MP_CL_CREATE(clCreateBuffer, ctx, flags[i], sizes[i], nullptr);
        if (!checkErr(m_err, "clCreateBuffer")) {
            buffers[i] = nullptr;
            result = -1;
        }
    }
    // The image and the record are uploaded without blocking; the launches wait on both writes
    // through the write events.
    const void* hostData[2] = {source, params};
    const cl_mem writeTargets[2] = {buffers[0], buffers[2]};
    const std::size_t writeSizes[2] = {sourceBytes, sizeof(MP_Params)};
    for (int i = 0; i < 2 && result == 0; ++i) {
        cl_event event = nullptr;
        MP_CL_CALL(clEnqueueWriteBuffer, q, writeTargets[i], CL_FALSE, 0, writeSizes[i], hostData[i], 0, nullptr,
                   &event);
        if (checkErr(m_err, "clEnqueueWriteBuffer"))
            m_writeEvents.push_back(event);
        else
            result = -6;
    }
    cl_kernel kernel = nullptr;
    if (result == 0 && !createKernel(mode, key, &kernel))
        result = -6;
    if (result == 0) {
        const cl_uint sizeX = cl_uint(width);
        const cl_uint sizeY = cl_uint(height);
        if (!checkErr(MP_CL_CALL(clSetKernelArg, kernel, 0, sizeof(sizeX), &sizeX), "clSetKernelArg")
            || !checkErr(MP_CL_CALL(clSetKernelArg, kernel, 1, sizeof(sizeY), &sizeY), "clSetKernelArg")
            || !checkErr(MP_CL_CALL(clSetKernelArg, kernel, 2, sizeof(cl_mem), &buffers[0]), "clSetKernelArg")
            || !checkErr(MP_CL_CALL(clSetKernelArg, kernel, 3, sizeof(cl_mem), &buffers[1]), "clSetKernelArg")
            || !checkErr(MP_CL_CALL(clSetKernelArg, kernel, 4, sizeof(cl_mem), &buffers[2]), "clSetKernelArg"))
            result = -6;
    }
    if (result == 0)
        result = enqueueKernelPacks(kernel, 0, width, height, MP_getKernelLaunchSize(key, params), q, -1, 0.0f,
                                    0.0f);
    if (result == 0) {
        // A blocking read that waits on all launch events, so `destination` is filled when it
        // returns.
        MP_CL_CALL(clEnqueueReadBuffer, q, buffers[1], CL_TRUE, 0, destinationBytes, destination,
                   cl_uint(m_launchEvents.size()), m_launchEvents.empty() ? nullptr : m_launchEvents.data(), nullptr);
        if (!checkErr(m_err, "clEnqueueReadBuffer"))
            result = -6;
    }
    // The queue is finished even after a failure, before the buffers and events are released.
    if (!checkErr(MP_CL_CALL(clFinish, q), "clFinish") && result == 0)
        result = -6;
    releaseEvents(m_writeEvents);
    releaseEvents(m_launchEvents);
    if (kernel)
        checkErr(MP_CL_CALL(clReleaseKernel, kernel), "clReleaseKernel");
    for (cl_mem buffer : buffers)
        if (buffer)
            checkErr(MP_CL_CALL(clReleaseMemObject, buffer), "clReleaseMemObject");
    return result;
}
