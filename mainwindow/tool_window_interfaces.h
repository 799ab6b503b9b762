#pragma once

// The interfaces moved to common/, where the tool windows' own areas reach them; kept for older includes.
#include "common/tool_window_interfaces.h"
