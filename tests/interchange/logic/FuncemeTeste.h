#pragma once
// Fixture of the FUNCEME import tests: the current database with FUNCEME's
// stations (responsible entity 9) and their municipalities, and folders of
// FUNCEME daily-rainfall files written as FUNCEME publishes them: a header
// of 38 fields, then one line per month repeating the municipality, the
// station's name and its decimal coordinates, the year, the month, the
// total and the 31 days ("888.0" for the days the month does not have,
// "999.0" for a day without reading), LF line ends, Latin-1 text.

#include "interchange/logic/ExportacaoTeste.h"

#include <QDir>
#include <QFile>

inline const char *const CABECALHO_FUNCEME =
    "Municipios;Postos;Latitude;Longitude;Anos;Meses;Total;Dia1;Dia2;Dia3;Dia4;Dia5;Dia6;Dia7;Dia8;Dia9;Dia10;"
    "Dia11;Dia12;Dia13;Dia14;Dia15;Dia16;Dia17;Dia18;Dia19;Dia20;Dia21;Dia22;Dia23;Dia24;Dia25;Dia26;Dia27;Dia28;"
    "Dia29;Dia30;Dia31";

// A station as a FUNCEME file describes it.
struct TPostoFunceme {
    QString Municipio;
    QString Nome;
    QString Latitude;   // as written in the file ("-7.3619722222222")
    QString Longitude;
};

// The 31 day fields of a month: days the month lacks hold "888.0"; day 5
// holds "999.0" (no reading); the others a value of their own (day d of
// month m: "d.m" as one decimal, some "0.0").
inline QStringList DiasFunceme(int ano, int mes)
{
    const int dias = QDate(ano, mes, 1).daysInMonth();
    QStringList c;
    for (int d = 1; d <= 31; ++d) {
        if (d > dias)
            c << QStringLiteral("888.0");
        else if (d == 5)
            c << QStringLiteral("999.0");
        else if (d % 3 == 0)
            c << QStringLiteral("0.0");
        else
            c << QStringLiteral("%1.%2").arg(d).arg(mes % 10);
    }
    return c;
}

// One data line of the month.
inline QString LinhaFunceme(const TPostoFunceme &p, int ano, int mes, const QStringList &dias,
                            const QString &total = QStringLiteral("123.4"))
{
    return QStringList{p.Municipio, p.Nome, p.Latitude, p.Longitude, QString::number(ano), QString::number(mes),
                       total}
               .join(QLatin1Char(';'))
           + QLatin1Char(';') + dias.join(QLatin1Char(';'));
}

// A whole file: the header, then every month from January of `de` to
// December of `ate`, or the lines given.
inline QStringList LinhasFunceme(const TPostoFunceme &p, int de, int ate)
{
    QStringList linhas{QString::fromLatin1(CABECALHO_FUNCEME)};
    for (int ano = de; ano <= ate; ++ano)
        for (int mes = 1; mes <= 12; ++mes)
            linhas << LinhaFunceme(p, ano, mes, DiasFunceme(ano, mes));
    return linhas;
}

class BancoFunceme : public BancoExportacao {
protected:
    static QString U(const char *texto) { return QString::fromUtf8(texto); }

    void SetUp() override
    {
        BancoExportacao::SetUp();
        TBBacia bacia;
        bacia.Importado = AREA_PERMANENTE;
        bacia.Codigo = 1;
        bacia.Nome = QStringLiteral("Bacia do Jaguaribe");
        Gravar(bacia);
        TBEstado estado;
        estado.Importado = AREA_PERMANENTE;
        estado.Codigo = 23;
        estado.Sigla = QStringLiteral("CE");
        estado.Nome = QStringLiteral("Ceará");
        Gravar(estado);
        TBEntidade funceme;
        funceme.Importado = AREA_PERMANENTE;
        funceme.Codigo = 9;
        funceme.Sigla = QStringLiteral("FUNCEME");
        funceme.Nome = QStringLiteral("Fundação Cearense de Meteorologia e Recursos Hídricos");
        Gravar(funceme);
        ASSERT_TRUE(QDir().mkpath(Dados()));
    }

    // The folder of the files.
    QString Dados(const QString &nome = QString()) const
    {
        return Pasta(QStringLiteral("funceme/") + nome);
    }

    void Municipio(int codigo, const QString &nome, int area = AREA_PERMANENTE)
    {
        TBMunicipio m;
        m.Importado = area;
        m.EstadoCodigo = 23;
        m.Codigo = codigo;
        m.Nome = nome;
        Gravar(m);
    }

    void Estacao(int codigo, const QString &nome, const QString &adicional, double latitude, double longitude,
                 int municipio, int responsavel = 9, int area = AREA_PERMANENTE)
    {
        TBEstacao e;
        e.Importado = area;
        e.Codigo = codigo;
        e.Nome = nome;
        e.BaciaCodigo = 1;
        e.EstadoCodigo = 23;
        e.MunicipioCodigo = municipio;
        e.ResponsavelCodigo = responsavel;
        e.CodigoAdicional = adicional;
        e.Latitude = latitude;
        e.Longitude = longitude;
        Gravar(e);
    }

    // Station 30030 "Outro Posto" (file 2002), whose municipality, 2399
    // "Fortaleza", the user has just typed: still in Registros Novos.
    void EstacaoComMunicipioNovo()
    {
        Municipio(2399, U("Fortaleza"), AREA_NOVO);
        Estacao(30030, U("Outro Posto"), U("2002"), -5.0, -39.0, 2399);
    }

    // Writes the lines with LF ends, Latin-1 (or UTF-8), into the folder.
    QString Arquivo(const QString &nome, const QStringList &linhas, bool latin1 = true,
                    const QString &pasta = QString())
    {
        const QString texto = linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
        const QString caminho = pasta.isEmpty() ? Dados(nome) : QDir(pasta).filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(latin1 ? texto.toLatin1() : texto.toUtf8());
        return caminho;
    }

    void Executar(const QString &sql, const QVariantList &valores = {})
    {
        QSqlQuery q(Banco()->Conexao());
        q.prepare(sql);
        for (const QVariant &v : valores)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << sql.toStdString();
    }

    // The folder of the main cases and its inventory: six files (one named
    // with leading zeros, Latin-1 and UTF-8 texts), three compatible rows,
    // three incompatible ones and a file no station carries.
    void PrepararExemplo()
    {
        Municipio(2311, U("Quixadá"));
        Municipio(2312, U("Quixeramobim"));
        Municipio(2313, U("Fortaleza"));
        // 1001: a garbled name that CorrigirNomes puts right, a Latin-1
        // municipality with its accent: compatible.
        Estacao(30001, U("São João"), U("1001"), -4.97, -39.02, 2311);
        Arquivo(U("1001.txt"), LinhasFunceme({U("Quixadá"), U("S+âO JO+âO"), U("-4.9711111"), U("-39.0155556")},
                                             2004, 2005));
        // 0123.txt (number 123): two stations; the first compatible, the
        // second incompatible by its name, its latitude -3.74 against -3.75.
        Estacao(30002, U("Açude Cedro"), U("123"), -3.75, -38.50, 2311);
        Estacao(30003, U("Açude Cedro Velho"), U("0123 "), -3.7412, -38.50, 2311);
        Arquivo(U("0123.txt"), LinhasFunceme({U("Quixadá"), U("AC. CEDRO"), U("-3.7458"), U("-38.4999")}, 2005, 2005),
                false);
        // 2002: only a station of another entity carries it.
        Estacao(30010, U("Outro Posto"), U("2002"), -5.0, -39.0, 2311, 7);
        Arquivo(U("2002.txt"), LinhasFunceme({U("Fortaleza"), U("OUTRO POSTO"), U("-5.0"), U("-39.0")}, 2005, 2005));
        // 3003: "FAZ. BOA VISTA" becomes FAZENDA, two blanks, BOA VISTA.
        Estacao(30004, U("FAZENDA BOA VISTA"), U("3003"), -5.10, -39.10, 2312);
        Arquivo(U("3003.txt"),
                LinhasFunceme({U("QUIXERAMOBIM"), U("FAZ. BOA VISTA"), U("-5.1"), U("-39.1")}, 2005, 2005));
        // 4004: names in another case, positions about 10.5 km apart.
        Estacao(30006, U("Sitio Novo"), U("4004"), -5.30, -39.20, 2312);
        Arquivo(U("4004.txt"), LinhasFunceme({U("QUIXERAMOBIM"), U("SITIO NOVO"), U("-5.39"), U("-39.23")}, 2005, 2005));
        // 5005: names in another case, positions about 8.9 km apart: compatible.
        Estacao(30005, U("Sitio Velho"), U("5005"), -5.50, -39.30, 2312);
        Arquivo(U("5005.txt"), LinhasFunceme({U("quixeramobim"), U("SITIO VELHO"), U("-5.58"), U("-39.30")}, 2005, 2005));
        // Not in the set: the text FUNCEME, a station in the imported area,
        // a station in the bin, a station without municipality.
        Estacao(30020, U("Sede"), U("FUNCEME"), -3.7, -38.5, 2313);
        Estacao(30021, U("São João"), U("1001"), -4.97, -39.02, 2311, 9, AREA_IMPORTADO);
        Estacao(30022, U("São João"), U("1001"), -4.97, -39.02, 2311);
        Executar(U("UPDATE Estacao SET Removido = ? WHERE Codigo = ?"), {REMOVIDO_SIM, 30022});
        Estacao(30023, U("São João"), U("1001"), -4.97, -39.02, 9999);
    }
};
