#pragma once
// The kinds of database a connection reaches.

using TTipoBanco = int;
inline constexpr TTipoBanco tbdNenhum = 0;
inline constexpr TTipoBanco tbdArquivoAccess = 1;   // SQLite file
inline constexpr TTipoBanco tbdOdbcAccess = 2;
inline constexpr TTipoBanco tbdOdbcSqlServer = 3;   // also PostgreSQL data sources
inline constexpr TTipoBanco tbdOdbcOracle = 4;
