#pragma once
#include "../../cmake/pch_gui.h"
#include "ImpressaoQt.h"
#include <gtest/gtest.h>
