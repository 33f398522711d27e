#pragma once
// Fixture base that sets a default locale for the test and restores the one
// before it afterwards.

#include <QLocale>
#include <gtest/gtest.h>

class LocaleBrasil : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_anterior = QLocale();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    void TearDown() override { QLocale::setDefault(m_anterior); }

private:
    QLocale m_anterior;
};
