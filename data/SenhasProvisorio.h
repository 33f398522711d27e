#pragma once
// STAND-IN for core/Senhas.h until it reaches this branch (same two routines).
// Delete this file and its .cpp when the real password hashing is merged.
#include <QString>
QString GerarHashSenha(const QString &senha);
bool ConferirSenha(const QString &senha, const QString &armazenada);
