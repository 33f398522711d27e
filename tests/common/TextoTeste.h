#pragma once
// Text written in the tests' sources (UTF-8) as a QString: the program's own S.
#include "core/TextoUtf8.h"
