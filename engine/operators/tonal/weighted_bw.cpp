#include "tonal.h"
bool MP_RegisterWeighedBWDrivers() { return true; }   // placeholder until the operators land
