#pragma once
// The locale guard of every test folder lives in tests/common.
#include "common/LocaleTeste.h"
