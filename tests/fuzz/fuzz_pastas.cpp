// Fuzz target of the folder table: tab-separated text read as a table, then
// the explorer's folders and list columns built from its rows.
// Links: tarvo_core
//
// Input: the table's bytes. Libraries are never loaded: a procedure row naming
// "lib_ok" lists three procedures, "lib_vazia" none, "lib_sem" has no entry
// point, anything else cannot be loaded. The dictionary is a stand-in where
// item numbers ending in 10 (modulo 30) can be listed and those ending in 20
// cannot.
// Contract: ERangeError, EConvertError or EUExcecao (our families), or folders
// with known kinds and icons, a parent of lower level before each, and only
// listable columns; nothing else is raised.

#include "FuzzComum.h"
#include "core/Arquivos.h"
#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "core/MetaDados.h"
#include "core/Pastas.h"

#include <cstdint>

namespace {

const char *const g_procs[] = {"ProcA", "ProcB", nullptr};
const char *const g_titulos[] = {"Título A", nullptr, "Título C"};
const int g_niveis[] = {NIVEL_USUARIO_LEITOR, NIVEL_USUARIO_TECNICO, NIVEL_USUARIO_ADMINISTRADOR};

void ListarTres(int *quantidade, const char *const **procedimentos, const char *const **titulos, const int **niveis)
{
    *quantidade = 3;
    *procedimentos = g_procs;
    *titulos = g_titulos;
    *niveis = g_niveis;
}

void ListarNenhum(int *quantidade, const char *const **, const char *const **, const int **)
{
    *quantidade = 0;
}

const TBMetaDado *DicionarioFalso(int dadoID)
{
    static const TBMetaDado listavel = [] {
        TBMetaDado d;
        d.Nome = QStringLiteral("Listável");
        d.Unidade = QStringLiteral("m");
        d.Consultavel = true;
        d.ColunaConsultaDefault = true;
        d.LarguraColuna = 80;
        return d;
    }();
    static const TBMetaDado oculto;  // not listable
    const int resto = ((dadoID % 30) + 30) % 30;
    return resto == 10 ? &listavel : resto == 20 ? &oculto : nullptr;
}

bool Conhecido(int v, std::initializer_list<int> conjunto)
{
    for (int c : conjunto)
        if (c == v)
            return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const TMatrizStr tabela = LerTabelaTexto(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));

    int avisos = 0;
    int bibliotecasOk = 0;
    TUPastasAmbiente ambiente;
    ambiente.MetaDado = DicionarioFalso;
    ambiente.Aviso = [&](const QString &texto, const QString &titulo) {
        EXIGIR(!texto.isEmpty() && titulo == QStringLiteral("Inicialização"));
        ++avisos;
    };
    ambiente.Mensagem = [](const QString &) {};
    ambiente.CarregarBiblioteca = [&](const QString &arquivo, bool &carregou, TListarProcs &listar) {
        carregou = arquivo == QLatin1String("lib_ok") || arquivo == QLatin1String("lib_vazia")
                   || arquivo == QLatin1String("lib_sem");
        listar = arquivo == QLatin1String("lib_ok")      ? ListarTres
                 : arquivo == QLatin1String("lib_vazia") ? ListarNenhum
                                                         : nullptr;
        if (arquivo == QLatin1String("lib_ok"))
            ++bibliotecasOk;
        return listar != nullptr;
    };

    try {
        TUPastas pastas(tabela, ambiente);
        int procedimentos = 0;
        for (const QStringList &linha : tabela)
            if (linha.value(1).trimmed().toUpper() == QLatin1String(NOME_PROCEDIMENTOS))
                ++procedimentos;
        EXIGIR(pastas.GetCount() == tabela.size() - procedimentos + 3 * bibliotecasOk);
        for (int p = 1; p <= pastas.GetCount(); ++p) {
            const TUPasta *pasta = pastas.GetPasta(p);
            EXIGIR(!EhNulo(pasta->Nivel));
            EXIGIR(pasta->TipoPasta >= tpaNenhum && pasta->TipoPasta <= tpaRegTempSeries);
            for (int icone : {pasta->Icone, pasta->IconeSelecionado})
                EXIGIR(Conhecido(icone, {icoNenhum, icoBanco, icoPasta, icoPastaAberta, icoPermanentes, icoNovos,
                                         icoImportados, icoFuncao, icoGrafico, icoLixeira, icoUsuarios,
                                         icoTemporario}));
            const int pai = pastas.ObterPai(p);
            EXIGIR(pai >= 0 && pai < p);
            if (pai > 0)
                EXIGIR(pastas.GetPasta(pai)->Nivel < pasta->Nivel);
            for (int c = 1; c <= pasta->Colunas.GetCount(); ++c) {
                const TUColuna *coluna = pasta->Colunas.GetColuna(c);
                EXIGIR(coluna->MetaDado && coluna->MetaDado->Consultavel);
                EXIGIR(coluna->MetaDado == DicionarioFalso(coluna->ItemConsulta.DadoID));
                EXIGIR(coluna->ObterTitulo() == QStringLiteral("Listável (m)"));
            }
            EXIGIR(pasta->Colunas.ObterColunaVisivel(pasta->Colunas.GetCount() + 1) == nullptr);
            try {
                pasta->Colunas.GetColuna(0);
                EXIGIR(false);
            } catch (const ERangeError &) {
            }
        }
        try {
            pastas.GetPasta(pastas.GetCount() + 1);
            EXIGIR(false);
        } catch (const ERangeError &) {
        }
    } catch (const ERangeError &e) {
        EXIGIR(!e.Mensagem().isEmpty());
    } catch (const EConvertError &e) {
        EXIGIR(!e.Mensagem().isEmpty());
    } catch (const EUExcecao &e) {
        EXIGIR(e.Mensagem().startsWith(QLatin1String("Erro em TUPastas.CriarPastas")));
    }
    return 0;
}
