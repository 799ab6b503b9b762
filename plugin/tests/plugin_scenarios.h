// The filter runs every plug-in build must pass, as plain functions, so the GoogleTest program (64-bit)
// and the 32-bit driver run the same list.
#pragma once

#include <string>
#include <vector>

namespace plugin_scenarios {

struct Outcome {
    bool passed = true;
    std::string message;   // what failed, one line per check
};

struct Context {
    std::string library;       // the plug-in build to load
    std::string fakeProgram;   // the stand-in program, copied into each run's program folder
    bool is32Bit = false;
};

struct Scenario {
    const char* name;
    Outcome (*run)(const Context&);
};

const std::vector<Scenario>& All();

}   // namespace plugin_scenarios
