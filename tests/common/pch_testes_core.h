#pragma once
#include "../../cmake/pch_core.h"
#include "ImpressaoQt.h"
#include <gtest/gtest.h>
