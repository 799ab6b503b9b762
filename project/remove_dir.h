#pragma once

#include "common/remove_dir.h"
