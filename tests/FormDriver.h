// The window's driver, for the tests that include it by this name.
#pragma once

#include "WindowDriver.h"
