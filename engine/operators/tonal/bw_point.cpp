#include "tonal.h"
bool MP_RegisterBWPointDrivers() { return true; }   // placeholder until the operators land
