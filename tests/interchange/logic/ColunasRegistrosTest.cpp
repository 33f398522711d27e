// Each record kind's columns are written once, in the schema definition
// (data/DefinicaoEsquema.cpp). Kind by kind, the storage maps, the interchange
// upgrade texts (MapTarvo) and the fill-blanks rules (PreencherBrancos) are
// checked against it: a column added to one and not to the others fails here.
#include "BancoRascunho.h"

#include "core/Registro.h"
#include "data/DBanco.h"
#include "data/DFichaSubRegistros.h"
#include "data/DMapaColunas.h"
#include "data/DefinicaoEsquema.h"
#include "interchange/logic/MapTarvo.h"

#include <QHash>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>

using namespace MapTarvo;

namespace {

// A kind and the columns its PreencherBrancos fills (besides the area
// columns of every record, which are never filled, and the columns the
// record derives from others, which it does not keep).
struct TCasoTipo {
    TTipoRegistro tipo;
    const char *nome;
    enum { Todas, Somente, Nenhuma } preenche = Todas;
    QStringList colunas = {};       // Somente: the columns filled
    QStringList naoMapeadas = {};   // columns of the kind's tables its storage leaves alone
};

void PrintTo(const TCasoTipo &c, std::ostream *os)
{
    *os << c.nome;
}

// The rules of each kind's fill-blanks, as the business classes give them.
const std::vector<TCasoTipo> &Casos()
{
    using C = TCasoTipo;
    static const std::vector<TCasoTipo> casos{
        {tregBacia, "Bacia"},
        {tregSubBacia, "SubBacia"},
        {tregRio, "Rio"},
        {tregEstado, "Estado"},
        {tregMunicipio, "Municipio"},
        {tregEntidade, "Entidade"},
        {tregEstacao, "Estacao"},
        // A plan merged into its permanent copy fills nothing.
        {tregPlanTrab, "PlanTrab", C::Nenhuma},
        {tregCotas, "Cotas"},
        {tregCotas24, "Cotas24"},
        {tregVazoes, "Vazoes"},
        {tregChuvas, "Chuvas"},
        {tregChuvas2, "Chuvas2"},
        {tregChuvas24, "Chuvas24"},
        {tregClima, "Clima"},
        {tregQualAgua, "QualAgua"},
        {tregResumoDescarga, "ResumoDescarga"},
        {tregMedDescADCP, "MedDescADCP"},
        {tregMedDescMolinete, "MedDescMolinete"},
        {tregSedimentos, "Sedimentos"},
        {tregGranulometria, "Granulometria"},
        {tregCurvaDescarga, "CurvaDescarga"},
        {tregPerfilTransversal, "PerfilTransversal"},
        // The hourly discharge table has a day of the minimum that its storage
        // neither reads nor writes (the hour of the minimum holds it).
        {tregVazoes24, "Vazoes24", C::Todas, {}, {"DiaMinima"}},
        {tregMetodoObtencao, "MetodoObtencao"},
        {tregModeloEquipamento, "ModeloEquipamento"},
        {tregObservador, "Observador", C::Somente, {"CodigoCPF", "Nome"}},
        {tregTipoMonitoramento, "TipoMonitoramento"},
        {tregTipoFormaTransmissao, "TipoFormaTransmissao"},
        {tregTipoMarca, "TipoMarca"},
        {tregTipoEquipamento, "TipoEquipamento"},
        {tregFichaDescritiva, "FichaDescritiva", C::Somente, {"estacaonome", "localizacao"}},
        {tregFichaMonitoramento, "FichaMonitoramento", C::Somente, {"ResponsavelCodigo", "tipomonitoramentocodigo"}},
        {tregFichaEquipamento, "FichaEquipamento", C::Somente, {"TipoMarcaCodigo", "tipoequipamentocodigo"}},
        {tregFichaReferenciaNivel, "FichaReferenciaNivel", C::Somente, {"fichadescritivacodigo"}},
        {tregFichaSecaoMedicao, "FichaSecaoMedicao", C::Somente, {"fichadescritivacodigo"}},
    };
    return casos;
}

// The kinds whose storage only lists through another view, with the maps of their parents.
const QList<TTipoRegistro> UNIOES{tregUniaoCotas, tregUniaoVazoes, tregUniaoChuvas};

TDBanco &BancoSemConexao()
{
    static TDBanco banco;
    return banco;
}

std::unique_ptr<TDRegistro> Armazenador(TTipoRegistro tipo)
{
    // The storage of the measuring sections is made directly, not by the factory.
    if (tipo == tregFichaSecaoMedicao)
        return std::make_unique<TDfichaSecaoMedicao>(BancoSemConexao());
    return BancoSemConexao().CriarArmazenador(tipo);
}

QStringList Ordenadas(QStringList nomes)
{
    for (QString &n : nomes)
        n = n.toLower();
    nomes.sort();
    return nomes;
}

// One column of a storage map: its name and type.
struct TColunaMapa {
    QString nome;
    TTipoCampo tipo;
};

QList<TColunaMapa> ColunasDoMapa(const TTabelaMapeada &t)
{
    QList<TColunaMapa> r;
    if (t.Colunas)
        for (const TCampoMapa &c : t.Colunas->Campos)
            r << TColunaMapa{c.Nome, c.Tipo};
    if (t.Filhos)
        for (const TColunaFilha &c : t.Filhos->Colunas)
            r << TColunaMapa{c.Nome, c.Tipo};
    return r;
}

// A map type that writes and reads the schema's column type.
bool TiposConcordam(TTipoCampo mapa, TTipoColuna esquema)
{
    const bool inteira = esquema == TTipoColuna::Inteiro || esquema == TTipoColuna::Curto
        || esquema == TTipoColuna::Byte;
    switch (mapa) {
    case TTipoCampo::Inteiro:
        return inteira;
    case TTipoCampo::Real:  // a real, or a real field kept in an integer column
        return esquema == TTipoColuna::Real || inteira;
    case TTipoCampo::Simples:
        return esquema == TTipoColuna::Simples;
    case TTipoCampo::Data:
    case TTipoCampo::Hora:
        return esquema == TTipoColuna::Data;
    case TTipoCampo::Texto:
        return esquema == TTipoColuna::Texto || esquema == TTipoColuna::TextoLongo;
    }
    return false;
}

// The tables the interchange upgrade creates, by name.
const QHash<QString, std::function<QString()>> &CriacoesIntercambio()
{
    static const QHash<QString, std::function<QString()>> c{
        {"chuvas2", CriarChuvas2},
        {"chuvas24", CriarChuvas24},
        {"cotas24", CriarCotas24},
        {"vazoes24", CriarVazoes24},
        {"granulometria", CriarGranulometria},
        {"meddescsol", CriarMedDescSol},
        {"meddescsolamostra", CriarMedDescSolAmostra},
        {"meddescmolinete", CriarMedDescMolinete},
        {"meddescmolinetevert", CriarMedDescMolineteVert},
        {"meddescadcp", CriarMedDescADCP},
        {"meddescadcpmedicao", CriarMedDescADCPMedicao},
        {"qualagua", CriarQualAgua},
        {"qualaguastatus", CriarQualAguaStatus},
        {"metodoobtencao", CriarMetodoObtencao},
        {"modeloequipamento", CriarModeloEquipamento},
        {"tipomarca", CriarTipoMarca},
        {"observador", CriarObservador},
        {"tipomonitoramento", CriarTipoMonitoramento},
        {"tipoequipamento", CriarTipoEquipamento},
        {"tipoformatransmissao", CriarTipoFormaTransmissao},
        {"fichadescritiva", CriarFichaDescritiva},
        {"fichaimagem", CriarFichaImagem},
        {"fichasecaomedicao", CriarFichaSecaoMedicao},
        {"fichareferencianivel", CriarFichaReferenciaNivel},
        {"fichaequipamento", CriarFichaEquipamento},
        {"fichamonitoramento", CriarFichaMonitoramento},
    };
    return c;
}

// The audit columns of a table, one statement each: SQLite takes one column
// per ALTER where the file database's statement adds the three at once.
QStringList AuditoriaUmaAUma(const QString &tabela)
{
    const QString comando = ComandoAdicionarAuditoria(tabela);
    const QString prefixo = QStringLiteral("ALTER TABLE ") + tabela + QStringLiteral(" ADD COLUMN ");
    QStringList r;
    QString colunas = comando.mid(prefixo.size());
    colunas.chop(1);  // the ";"
    for (const QString &c : colunas.split(QLatin1Char(',')))
        r << prefixo + c.trimmed();
    return r;
}

// The columns of each table the upgrade creates, as a file of the current
// version has them: the CREATE text, then what the later steps add to the
// water-quality tables (audit columns and IQA, the nine later parameters
// and their statuses; the texts the upgrade creates carry the renamed
// parameters already). Lower case, sorted; the statements that failed.
struct TIntercambio {
    QHash<QString, QStringList> colunas;
    QStringList falhas;
};

const TIntercambio &TabelasIntercambio()
{
    static const TIntercambio intercambio = [] {
        TIntercambio r;
        BancoRascunho b;
        for (auto it = CriacoesIntercambio().cbegin(); it != CriacoesIntercambio().cend(); ++it)
            r.falhas << b.Executar(it.value()());
        QStringList depois = AuditoriaUmaAUma(QStringLiteral("QualAgua")) + AuditoriaUmaAUma(QStringLiteral("QualAguaStatus"));
        depois << ComandoAdicionarColuna(QStringLiteral("QualAgua"), QStringLiteral("IQA"), QStringLiteral("smallint"));
        depois << ComandosNovosParametrosQualAgua() << ComandosNovosStatusQualAgua();
        for (const QString &c : depois)
            r.falhas << b.Executar(c);
        r.falhas.removeAll(QString());
        for (auto it = CriacoesIntercambio().cbegin(); it != CriacoesIntercambio().cend(); ++it)
            r.colunas.insert(it.key(), Ordenadas(b.ColunasDe(it.key())));
        return r;
    }();
    return intercambio;
}

const QHash<QString, QStringList> &ColunasIntercambio()
{
    return TabelasIntercambio().colunas;
}

bool ColunaComum(const QString &nome)
{
    static const QStringList comuns{"Importado", "Temporario", "Removido", "ImportadoRepetido"};
    return comuns.contains(nome, Qt::CaseInsensitive);
}

// A value for column i of a map, not null and not the value of any other column.
double ValorDistinto(TTipoCampo tipo, int i)
{
    switch (tipo) {
    case TTipoCampo::Data:
        return 40000 + i;
    case TTipoCampo::Hora:
        return (i % 1000 + 1) / 1024.0;
    default:  // a whole number: a real kept in an integer column reads back whole
        return i + 1;
    }
}

class ColunasDoTipo : public ::testing::TestWithParam<TCasoTipo> {};

} // namespace

TEST(ColunasDosTipos, EveryKindWithAStorageHasItsCase)
{
    QList<TTipoRegistro> comArmazenador;
    for (TTipoRegistro t = 1; t < 200; ++t)
        if (BancoSemConexao().CriarArmazenador(t) && !UNIOES.contains(t))
            comArmazenador << t;
    QList<TTipoRegistro> casos;
    for (const TCasoTipo &c : Casos())
        if (c.tipo != tregFichaSecaoMedicao)
            casos << c.tipo;
    for (TTipoRegistro t : comArmazenador)
        EXPECT_TRUE(casos.contains(t)) << "kind " << t << " has a storage and no case";
    for (TTipoRegistro t : casos)
        EXPECT_TRUE(comArmazenador.contains(t)) << "kind " << t << " has a case and no storage";
    // The joint listings store as their parents do, through the same maps.
    for (TTipoRegistro t : UNIOES) {
        SCOPED_TRACE(t);
        auto uniao = Armazenador(t);
        ASSERT_TRUE(uniao);
        auto pai = Armazenador(uniao->NovoRegistro()->TipoRegistro());
        ASSERT_TRUE(pai);
        ASSERT_EQ(uniao->TabelasMapeadas().size(), pai->TabelasMapeadas().size());
        EXPECT_EQ(uniao->TabelasMapeadas().first().Colunas, pai->TabelasMapeadas().first().Colunas);
    }
}

TEST_P(ColunasDoTipo, SchemaStorageInterchangeAndFillBlanksNameTheSameColumns)
{
    const TCasoTipo &caso = GetParam();
    const std::unique_ptr<TDRegistro> arm = Armazenador(caso.tipo);
    ASSERT_TRUE(arm);
    const QList<TTabelaMapeada> tabelas = arm->TabelasMapeadas();
    ASSERT_FALSE(tabelas.isEmpty());
    EXPECT_EQ(tabelas.first().Tabela, arm->TabelaPrincipal());

    for (const TTabelaMapeada &t : tabelas) {
        SCOPED_TRACE(t.Tabela.toStdString());
        ASSERT_TRUE((t.Colunas != nullptr) != (t.Filhos != nullptr));
        const TTabelaEsquema *esquema = DefinicaoEsquema().Tabela(t.Tabela);
        ASSERT_NE(esquema, nullptr);

        // The storage map: the schema's columns but those the write adds itself.
        const bool principal = &t == &tabelas.first();
        const QList<TColunaMapa> mapa = ColunasDoMapa(t);
        QStringList doMapa;
        for (const TColunaMapa &c : mapa) {
            doMapa << c.nome;
            const TColunaEsquema *coluna = esquema->Coluna(c.nome);
            if (coluna) {
                EXPECT_TRUE(TiposConcordam(c.tipo, coluna->Tipo)) << c.nome.toStdString();
            }
        }
        QStringList acrescentadas{"RegistroID", "DataIns", "DataAlt", "RespAlt"};
        if (!principal && !doMapa.contains(QStringLiteral("Removido"), Qt::CaseInsensitive))
            acrescentadas << QStringLiteral("Removido");
        QStringList doEsquema;
        for (const QString &c : esquema->NomesColunas())
            if (!acrescentadas.contains(c, Qt::CaseInsensitive) && !caso.naoMapeadas.contains(c, Qt::CaseInsensitive))
                doEsquema << c;
        EXPECT_EQ(Ordenadas(doMapa), Ordenadas(doEsquema));

        // The interchange upgrade, for a table it creates.
        const auto criada = ColunasIntercambio().constFind(t.Tabela.toLower());
        if (criada != ColunasIntercambio().constEnd()) {
            EXPECT_EQ(*criada, Ordenadas(esquema->NomesColunas()));
        }
    }

    // Fill blanks: every kept column of the one-row maps blank in one record
    // and set in the other; the fill takes the columns of the kind's rules.
    auto vazio = arm->NovoRegistro();
    auto cheio = arm->NovoRegistro();
    QList<const TCampoMapa *> mantidas;
    int i = 0;
    for (const TTabelaMapeada &t : tabelas) {
        if (!t.Colunas)
            continue;
        for (const TCampoMapa &c : t.Colunas->Campos) {
            ++i;
            if (ColunaComum(c.Nome))
                continue;
            if (c.Tipo == TTipoCampo::Texto) {
                c.DefinirTexto(*vazio, QString());
                c.DefinirTexto(*cheio, QString::number(i));
                if (c.Texto(*cheio) == QString::number(i))
                    mantidas << &c;
            } else {
                c.DefinirNumero(*vazio, c.Tipo == TTipoCampo::Inteiro ? double(NULO_INT) : NULO_REAL);
                c.DefinirNumero(*cheio, ValorDistinto(c.Tipo, i));
                if (c.Numero(*cheio) == ValorDistinto(c.Tipo, i))
                    mantidas << &c;  // a column the record derives keeps nothing set into it
            }
        }
    }
    ASSERT_FALSE(mantidas.isEmpty());
    const bool mudou = vazio->PreencherBrancos(*cheio);
    QStringList preenchidas, todas;
    for (const TCampoMapa *c : mantidas) {
        todas << c->Nome;
        const bool igual = c->Tipo == TTipoCampo::Texto ? c->Texto(*vazio) == c->Texto(*cheio)
                                                         : c->Numero(*vazio) == c->Numero(*cheio);
        if (igual)
            preenchidas << c->Nome;
    }
    switch (caso.preenche) {
    case TCasoTipo::Todas:
        EXPECT_TRUE(mudou);
        EXPECT_EQ(Ordenadas(preenchidas), Ordenadas(todas));
        break;
    case TCasoTipo::Somente:
        EXPECT_TRUE(mudou);
        EXPECT_EQ(Ordenadas(preenchidas), Ordenadas(caso.colunas));
        break;
    case TCasoTipo::Nenhuma:
        EXPECT_TRUE(preenchidas.isEmpty()) << preenchidas.join(QLatin1Char(' ')).toStdString();
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Tipos, ColunasDoTipo, ::testing::ValuesIn(Casos()),
                         [](const auto &i) { return std::string(i.param.nome); });

// The upgrade also creates tables that no kind writes on its own (the
// sediment discharge measurements and their samples, the sheets' pictures):
// they too end with the schema's columns.
TEST(ColunasDosTipos, EveryTableTheInterchangeUpgradeCreatesEndsWithTheSchemasColumns)
{
    EXPECT_TRUE(TabelasIntercambio().falhas.isEmpty()) << TabelasIntercambio().falhas.join(QLatin1Char('\n')).toStdString();
    // The sheets' pictures keep the kind of their file in a column that the
    // upgrade's text of version 1.3 does not create.
    const QHash<QString, QStringList> alemDoIntercambio{{"fichaimagem", {"tipoimagem"}}};
    ASSERT_EQ(ColunasIntercambio().size(), CriacoesIntercambio().size());
    for (auto it = ColunasIntercambio().cbegin(); it != ColunasIntercambio().cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const TTabelaEsquema *esquema = DefinicaoEsquema().Tabela(it.key());
        ASSERT_NE(esquema, nullptr);
        EXPECT_EQ(Ordenadas(it.value() + alemDoIntercambio.value(it.key())), Ordenadas(esquema->NomesColunas()));
    }
}
