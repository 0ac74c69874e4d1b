// A planted breach: the core includes a room above it.
#pragma once
#include "framework/platform/files/High.h"
