#pragma once
// The current user now lives in core/Usuario.h; include that instead.
#include "core/Usuario.h"
