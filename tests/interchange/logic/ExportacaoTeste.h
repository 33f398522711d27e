#pragma once
// Fixture of the export tests: a current database of the full schema in a
// temporary folder made the application-wide connection, the settings put
// back afterwards, records stored through the storage classes, and reads of
// the interchange file.

#include "interchange/logic/AcompanhamentoGravado.h"
#include "common/ConexaoArquivoTeste.h"
#include "common/ContagemTeste.h"
#include "core/LocaleTeste.h"
#include "core/Config.h"
#include "core/Constantes.h"
#include "core/Registro.h"
#include "core/RegistrosInventario.h"
#include "core/RegistrosSeries.h"
#include "data/DBanco.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include "core/Datas.h"
#include "core/Excecoes.h"
#include "core/Imagem.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DImagem.h"
#include "data/Recurso.h"
#include <QDate>
#include <QFile>
#include <QSqlError>

// A reader's rights: every write that needs a technician is refused.
inline void SoLeitor(int nivelExigido)
{
    if (nivelExigido > NIVEL_USUARIO_LEITOR)
        throw EUExcecao(QStringLiteral("O usuário não tem permissão para esta operação."));
}

// A rights check in force for the scope.
struct VerificadorGuardado {
    explicit VerificadorGuardado(TVerificadorAcesso v) { DefinirVerificadorAcesso(v); }
    ~VerificadorGuardado() { DefinirVerificadorAcesso(nullptr); }
    VerificadorGuardado(const VerificadorGuardado &) = delete;
    VerificadorGuardado &operator=(const VerificadorGuardado &) = delete;
};

class BancoExportacao : public LocaleBrasil {
protected:
    void SetUp() override;
    void TearDown() override;

    QString Pasta(const QString &nome) const { return m_pasta.filePath(nome); }
    // Stores the record in the current database; its identifier.
    double Gravar(TBRegistro &registro);
    // Station 100 of basin 1, sub-basin 11, river 111, state 5, municipality 55,
    // entities `responsavel` and `operadora`, with its reference records.
    double GravarEstacaoComInventario(int area = AREA_PERMANENTE, int responsavel = 7, int operadora = 7);
    // A stage record of station 100 for the month (1 to 12) of 2020.
    double GravarCotas(int mes, int estacao = 100);
    // A picture of the station: the file nome of the folder made with the
    // bytes and stored, named legenda when one is given.
    void GravarImagem(double estacao, const QString &nome, const QByteArray &bytes, const QString &legenda = {});
    // A connection to the interchange file (closed by the fixture).
    TDBanco &Arquivo(const QString &caminho);
    // The rows of a table of that connection.
    int Contar(TDBanco &banco, const QString &tabela, const TOrigemFonte &origem = TOrigemFonte::current())
    {
        return ContarLinhas(banco, tabela, origem);
    }
    // The first column of the statement's first row, run on the current
    // database with the values bound.
    int ContarPrincipal(const QString &sql, const QVariantList &valores = {},
                        const TOrigemFonte &origem = TOrigemFonte::current())
    {
        return ::Contar(*Banco(), sql, valores, origem);
    }

    QTemporaryDir m_pasta;
    TUConfig m_config;
    std::vector<std::unique_ptr<TDBanco>> m_arquivos;
};



inline void BancoExportacao::SetUp()
{
    ASSERT_TRUE(m_pasta.isValid());
    m_config = Config();
    DefinirUsuarioResponsavel(10, QString());
    const QString principal = Pasta(QStringLiteral("principal.db"));
    ExtrairRecurso(QString::fromLatin1(RECURSO_BANCO), principal);
    DefinirBanco(ConexaoArquivo(principal));
}

inline void BancoExportacao::TearDown()
{
    m_arquivos.clear();
    DefinirBanco(std::make_unique<TDBanco>());
    Config() = m_config;
}

inline double BancoExportacao::Gravar(TBRegistro &registro)
{
    return Banco()->CriarArmazenador(registro.TipoRegistro())->Salvar(registro);
}

inline double BancoExportacao::GravarEstacaoComInventario(int area, int responsavel, int operadora)
{
    TBBacia bacia;
    bacia.Importado = AREA_PERMANENTE;
    bacia.Codigo = 1;
    bacia.Nome = QStringLiteral("Bacia do Leste");
    Gravar(bacia);
    TBSubBacia sub;
    sub.Importado = AREA_PERMANENTE;
    sub.BaciaCodigo = 1;
    sub.Codigo = 11;
    sub.Nome = QStringLiteral("Sub-bacia Norte");
    Gravar(sub);
    TBRio rio;
    rio.Importado = AREA_PERMANENTE;
    rio.BaciaCodigo = 1;
    rio.SubBaciaCodigo = 11;
    rio.Codigo = 111;
    rio.Nome = QStringLiteral("Rio Claro");
    Gravar(rio);
    TBEstado estado;
    estado.Importado = AREA_PERMANENTE;
    estado.Codigo = 5;
    estado.Sigla = QStringLiteral("MG");
    estado.Nome = QStringLiteral("Minas Gerais");
    Gravar(estado);
    TBMunicipio municipio;
    municipio.Importado = AREA_PERMANENTE;
    municipio.EstadoCodigo = 5;
    municipio.Codigo = 55;
    municipio.Nome = QStringLiteral("Itabira");
    Gravar(municipio);
    TBEntidade resp;
    resp.Importado = AREA_PERMANENTE;
    resp.Codigo = responsavel;
    resp.Sigla = QStringLiteral("ENT%1").arg(responsavel);
    resp.Nome = QStringLiteral("Entidade %1").arg(responsavel);
    Gravar(resp);
    if (operadora != responsavel) {
        TBEntidade oper;
        oper.Importado = AREA_PERMANENTE;
        oper.Codigo = operadora;
        oper.Sigla = QStringLiteral("ENT%1").arg(operadora);
        oper.Nome = QStringLiteral("Entidade %1").arg(operadora);
        Gravar(oper);
    }
    TBEstacao estacao;
    estacao.Importado = area;
    estacao.Codigo = 100;
    estacao.Nome = QStringLiteral("Ponte d'Água");
    estacao.BaciaCodigo = 1;
    estacao.SubBaciaCodigo = 11;
    estacao.RioCodigo = 111;
    estacao.EstadoCodigo = 5;
    estacao.MunicipioCodigo = 55;
    estacao.ResponsavelCodigo = responsavel;
    estacao.OperadoraCodigo = operadora;
    return Gravar(estacao);
}

inline double BancoExportacao::GravarCotas(int mes, int estacao)
{
    TBCotas cotas;
    cotas.Importado = AREA_PERMANENTE;
    cotas.EstacaoCodigo = estacao;
    cotas.NivelConsistencia = NIVEL_BRUTO;
    cotas.Data = QDateParaData(QDate(2020, mes, 1));
    cotas.MediaDiaria = 1;
    for (int dia = 1; dia <= 28; ++dia)
        cotas.SetCota(dia, 100.0 + mes + dia / 10.0);
    cotas.Maxima = 102.8 + mes;
    return Gravar(cotas);
}

inline void BancoExportacao::GravarImagem(double estacao, const QString &nome, const QByteArray &bytes,
                                          const QString &legenda)
{
    const QString foto = Pasta(nome);
    {
        QFile f(foto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    TBImagem imagem;
    imagem.RegistroID = estacao;
    imagem.TipoRegistro = tregEstacao;
    if (!legenda.isEmpty())
        imagem.Nome = legenda;
    imagem.SetArquivo(foto);
    Banco()->CriarArmazenadorImagem()->Salvar(imagem);
}

inline TDBanco &BancoExportacao::Arquivo(const QString &caminho)
{
    m_arquivos.push_back(ConexaoArquivo(caminho));
    return *m_arquivos.back();
}

