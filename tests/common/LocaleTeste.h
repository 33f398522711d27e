#pragma once
// The default locale for a test, put back on every exit path (a failed
// ASSERT_*, an exception): TLocaleGuardado as a guard in a test body or a
// fixture member, LocaleBrasil as a fixture base. pt_BR unless told otherwise.

#include <QLocale>
#include <gtest/gtest.h>

class TLocaleGuardado {
public:
    explicit TLocaleGuardado(const QLocale &locale = QLocale(QLocale::Portuguese, QLocale::Brazil))
    {
        QLocale::setDefault(locale);
    }
    ~TLocaleGuardado() { QLocale::setDefault(m_anterior); }
    TLocaleGuardado(const TLocaleGuardado &) = delete;
    TLocaleGuardado &operator=(const TLocaleGuardado &) = delete;

private:
    const QLocale m_anterior;  // made before the constructor's body runs
};

class LocaleBrasil : public ::testing::Test {
private:
    TLocaleGuardado m_locale;
};
