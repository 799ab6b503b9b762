#include "artistic_test_support.h"
