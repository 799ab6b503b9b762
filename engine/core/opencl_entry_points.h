#pragma once

// The OpenCL entry points the manager resolves from the runtime library, and the call wrappers that
// route every call through the tests' one-shot failure seam. Private to the OpenCL back end files.

#include "opencl_manager.h"

struct OpenCLManager::Functions {
    decltype(&::clGetPlatformIDs) clGetPlatformIDs = nullptr;
    decltype(&::clGetPlatformInfo) clGetPlatformInfo = nullptr;
    decltype(&::clGetDeviceIDs) clGetDeviceIDs = nullptr;
    decltype(&::clGetDeviceInfo) clGetDeviceInfo = nullptr;
    decltype(&::clCreateContext) clCreateContext = nullptr;
    decltype(&::clReleaseContext) clReleaseContext = nullptr;
    decltype(&::clCreateProgramWithSource) clCreateProgramWithSource = nullptr;
    decltype(&::clBuildProgram) clBuildProgram = nullptr;
    decltype(&::clGetProgramBuildInfo) clGetProgramBuildInfo = nullptr;
    decltype(&::clReleaseProgram) clReleaseProgram = nullptr;
    decltype(&::clCreateCommandQueue) clCreateCommandQueue = nullptr;
    decltype(&::clReleaseCommandQueue) clReleaseCommandQueue = nullptr;
    decltype(&::clEnqueueWriteBuffer) clEnqueueWriteBuffer = nullptr;
    decltype(&::clEnqueueReadBuffer) clEnqueueReadBuffer = nullptr;
    decltype(&::clCreateBuffer) clCreateBuffer = nullptr;
    decltype(&::clReleaseMemObject) clReleaseMemObject = nullptr;
    decltype(&::clCreateKernel) clCreateKernel = nullptr;
    decltype(&::clSetKernelArg) clSetKernelArg = nullptr;
    decltype(&::clEnqueueNDRangeKernel) clEnqueueNDRangeKernel = nullptr;
    decltype(&::clReleaseKernel) clReleaseKernel = nullptr;
    decltype(&::clFlush) clFlush = nullptr;
    decltype(&::clFinish) clFinish = nullptr;
    decltype(&::clReleaseEvent) clReleaseEvent = nullptr;
    bool loaded = false;   // every entry point above resolved
};

// An entry point that returns its result code; the code is stored in m_err.
#define MP_CL_CALL(name, ...) (failNow(#name, &m_err) ? m_err : (m_err = m_fn->name(__VA_ARGS__)))
// An entry point that returns an object and its code through the last argument (stored in m_err).
#define MP_CL_CREATE(name, ...) (failNow(#name, &m_err) ? nullptr : m_fn->name(__VA_ARGS__, &m_err))

// The 61-underscore separator line of the back end's log blocks.
inline constexpr const char* MP_CL_SEPARATOR = "_____________________________________________________________\n";
