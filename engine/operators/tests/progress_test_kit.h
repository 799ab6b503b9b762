#pragma once

// What the operator tests that look at a run's progress and its timing lines share: the progress values a run
// reports, the values a banded driver must report after each of its passes, the phase names of the timing
// lines, and a run that keeps those lines out of the test log.

#include "operator_test_kit.h"
#include "progress.h"

#include <gtest/gtest.h>

#include <istream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace opkit {

// The progress values `fn` reports through the engine's progress, update calls only, in order.
template <class Fn>
std::vector<float> ProgressOf(Fn&& fn)
{
    HDRProgressTestSink sink;
    fn();
    std::vector<float> values;
    for (const HDRProgressTestSink::Record& r : sink.records())
        if (r.call == HDRProgressTestSink::UpdateProgressCall) values.push_back(r.message.progress);
    return values;
}

// The progress values of the sink's update calls, in order, each checked to carry the step `step`.
inline std::vector<float> ReportedProgress(const HDRProgressTestSink& sink, int step)
{
    std::vector<float> reported;
    for (const HDRProgressTestSink::Record& r : sink.records()) {
        if (r.call != HDRProgressTestSink::UpdateProgressCall) continue;
        EXPECT_EQ(r.message.step, step);
        reported.push_back(r.message.progress);
    }
    return reported;
}

// What a driver that runs the row-pass plan of `height` rows on `threads` threads reports after each pass: the
// share of rows done, mapped into from .. from + span.
inline std::vector<float> ProgressAfterEachPass(int height, int threads, float from, float span)
{
    std::vector<float> expected;
    for (const std::vector<MP_Band>& pass : MP_RowPassPlan(height, threads))
        expected.push_back(from + span * float(pass.back().end) / float(height));
    return expected;
}

// The phase names of the timing lines in `out`, each line checked for the "%8.2f ms <phase>\r\n" form.
inline std::vector<std::string> TimingPhases(const std::string& out)
{
    std::vector<std::string> phases;
    static const std::regex line(R"( *[0-9]+\.[0-9]{2} ms (.*)\r)");
    std::istringstream in(out);
    std::string l;
    while (std::getline(in, l)) {
        std::smatch m;
        if (std::regex_match(l, m, line)) phases.push_back(m[1]);
    }
    return phases;
}

// RunOutOfPlace with standard output captured: for drivers that print their timing lines on every run.
inline Image RunQuietly(MP_DriverFn driver, const MP_Params& p, const Image& src, int w, int h, int* rc = nullptr)
{
    testing::internal::CaptureStdout();
    Image out = RunOutOfPlace(driver, p, src, w, h, rc);
    testing::internal::GetCapturedStdout();
    return out;
}

}   // namespace opkit
