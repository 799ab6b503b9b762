// Runs the filter scenarios against the 32-bit plug-in build, in a 32-bit process as a 32-bit host would.
#include <cstdio>

#include "plugin_scenarios.h"

int main()
{
    const plugin_scenarios::Context context {TESSARO_FILTER_LIBRARY, FAKE_TESSARO_PATH, true};
    int passed = 0;
    int failed = 0;
    for (const plugin_scenarios::Scenario& scenario : plugin_scenarios::All()) {
        const plugin_scenarios::Outcome outcome = scenario.run(context);
        if (outcome.passed) {
            ++passed;
            std::printf("passed  %s\n", scenario.name);
        } else {
            ++failed;
            std::printf("FAILED  %s\n%s", scenario.name, outcome.message.c_str());
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
