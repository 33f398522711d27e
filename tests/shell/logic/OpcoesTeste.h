#pragma once
// Helpers of the options tests: settings, user and locale put back, quoted names.

#include "../ComandosTeste.h"
#include "common/LocaleTeste.h"

#include <QString>

#include <gtest/gtest.h>

// Each test file has its own copy.
namespace {
class OpcoesTest : public ::testing::Test {
protected:
    TLocaleGuardado locale;
    TEstadoGuardado estado;
};

QString Aspas(const char *t)
{
    return QLatin1Char('"') + QString::fromUtf8(t) + QLatin1Char('"');
}
}  // namespace
