#pragma once
// The explorer's folder tree, read from the embedded folder table, and the
// list columns of every folder that lists records.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/Constantes.h"
#include "core/ItemConsulta.h"
#include "core/Vetores.h"

class TBMetaDado;

// ---- Folder kinds (field "Tipo da Pasta") -----------------------------------
inline constexpr int tpaNenhum = 0;
inline constexpr int tpaIntermediaria = 1;
inline constexpr int tpaRegPlanos = 2;
inline constexpr int tpaRegInventario = 3;
inline constexpr int tpaRegSeries = 4;
inline constexpr int tpaRegNovoPlanos = 5;
inline constexpr int tpaRegNovoInventario = 6;
inline constexpr int tpaRegNovoSeries = 7;
inline constexpr int tpaRegImpPlanos = 8;
inline constexpr int tpaRegImpInventario = 9;
inline constexpr int tpaRegImpSeries = 10;
inline constexpr int tpaRegExcPlanos = 11;
inline constexpr int tpaRegExcInventario = 12;
inline constexpr int tpaRegExcSeries = 13;
inline constexpr int tpaFuncao = 14;
inline constexpr int tpaGrafico = 15;
inline constexpr int tpaProc = 16;
inline constexpr int tpaUsuarios = 17;
inline constexpr int tpaRegTempSeries = 18;

// ---- Icons (image index in the explorer's image list) ----------------------
inline constexpr int icoNenhum = -1;
inline constexpr int icoBanco = 0;
inline constexpr int icoPasta = 1;
inline constexpr int icoPastaAberta = 2;
inline constexpr int icoPermanentes = 3;
inline constexpr int icoNovos = 4;
inline constexpr int icoImportados = 5;
inline constexpr int icoFuncao = 6;
inline constexpr int icoGrafico = 7;
inline constexpr int icoLixeira = 8;
inline constexpr int icoUsuarios = 9;
inline constexpr int icoTemporario = 11;

// ---- Tool codes (object kind of folders of kind tpaFuncao) ------------------
inline constexpr int tfuCalcEstatCotas = 1;
inline constexpr int tfuCalcEstatVazoes = 2;
inline constexpr int tfuCalcEstatChuvas = 3;
inline constexpr int tfuCalcPermCotas = 4;
inline constexpr int tfuCalcPermVazoes = 5;
inline constexpr int tfuCalcPermChuvas = 6;
inline constexpr int tfuCalcVazoesCurvaDescarga = 7;
inline constexpr int tfuCalcVazoesTransferencia = 8;
inline constexpr int tfuCalcVazoesSoma = 9;
inline constexpr int tfuCalcCotasMedias = 10;
inline constexpr int tfuCalcChuvasDiarias = 11;
inline constexpr int tfuCalcResumoMedDescSol = 12;
inline constexpr int tfuCalcResumoGranulometria = 13;
inline constexpr int tfuCalcVazoesCurvaDescarga24 = 14;
inline constexpr int tfuChecaEstacoes = 15;
inline constexpr int tfuChecaRegRep = 16;
inline constexpr int tfuCalcDistribEstacoes = 17;
inline constexpr int tfuConverteClimaChuva = 18;
inline constexpr int tfuCorrigeEscalaCotas = 19;
inline constexpr int tfuCalcVazaoMinima = 20;
inline constexpr int tfuDiagDados = 21;
inline constexpr int tfuCalcCotaCurvaDescarga = 22;
inline constexpr int tfuAtualizacaoStatusCotasMedias = 23;
inline constexpr int tfuAtualizacaoStatusCotasHorarias = 24;

// ---- Chart codes (object kind of folders of kind tpaGrafico) ----------------
inline constexpr int tgrfCotas = 1;
inline constexpr int tgrfVazoes = 2;
inline constexpr int tgrfChuvas = 3;
inline constexpr int tgrfClima = 4;
inline constexpr int tgrfQualAgua = 5;
inline constexpr int tgrfResumoDescarga = 6;
inline constexpr int tgrfSedimentos = 7;
inline constexpr int tgrfCurvaDescarga = 8;
inline constexpr int tgrfPerfilTransversal = 9;
inline constexpr int tgrfGranulometria = 10;
inline constexpr int tgrfChuvaVazao = 11;
inline constexpr int tgrfChuvaCota = 12;
inline constexpr int tgrfChuvaVazaoEspecifica = 13;
inline constexpr int tgrfVazoesEspecificas = 14;
inline constexpr int tgrfVazoesEspecificasMM = 15;
inline constexpr int tgrfCotaVazao = 16;
inline constexpr int tgrfCotaXVazao = 17;
inline constexpr int tgrfCotaXAreaMolhada = 18;
inline constexpr int tgrfCotaXVelocidade = 19;

inline constexpr int tprcProc = 1;
inline constexpr int tobjNenhum = 0;

// The keyword "<procedimentos>" in field "Nome" marks a procedure-library row.
inline const char *const NOME_PROCEDIMENTOS = "<PROCEDIMENTOS>";

// Entry point that a procedure library exports as "ListarProcs" (C linkage).
// It gives the number of procedures and three arrays with one entry each:
// the procedure names and titles (UTF-8, NUL-terminated) and the lowest user
// level (NIVEL_USUARIO_*) that sees each. The arrays belong to the library,
// which stays loaded.
extern "C" {
typedef void (*TListarProcs)(int *quantidade, const char *const **procedimentos,
                             const char *const **titulos, const int **niveis);
}

// One list column: a query item (owned) on a dictionary item (shared).
class TUColuna {
public:
    TUColuna(int dadoID, const TBMetaDado *metaDado);

    TBItemConsulta ItemConsulta;
    const TBMetaDado *MetaDado = nullptr;

    // The item's name, then " (unit)" when it has a unit; empty without item.
    QString ObterTitulo() const;
    // Width of the list column in pixels (0 without item).
    int ObterLargura() const;
};

class TUColunas {
public:
    int GetCount() const { return static_cast<int>(m_colunas.size()); }
    // 1-based; ERangeError outside 1..GetCount.
    TUColuna *GetColuna(int posicao) const;
    void Adicionar(std::unique_ptr<TUColuna> coluna);
    // The n-th (1-based) column whose query item is shown, or nullptr.
    TUColuna *ObterColunaVisivel(int n) const;

private:
    std::vector<std::unique_ptr<TUColuna>> m_colunas;
};

class TUPasta {
public:
    int Nivel = 0;                  // 1 for the root
    QString Nome;
    QString Titulo;
    int TipoPasta = tpaIntermediaria;
    int Icone = NULO_INT;           // null until read
    int IconeSelecionado = NULO_INT;
    int TipoUsuario = 0;            // lowest user level that sees the folder
    int TipoObjeto = 0;             // record kind, tool code or chart code, by TipoPasta
    bool MediaDiaria = true;
    QString Procedimento;           // folders made from a procedure library
    QString Biblioteca;
    TUColunas Colunas;

    // The folder lists records of one storage area.
    bool ListaRegistros() const;
    bool VisivelPara(int nivelUsuario) const { return TipoUsuario <= nivelUsuario; }
};

// What building the folders needs from outside: the dictionary, the boxes of
// the window layer and the loading of procedure libraries. Empty members take
// the defaults (MetaDados(), the common message boxes, QLibrary).
struct TUPastasAmbiente {
    std::function<const TBMetaDado *(int dadoID)> MetaDado;
    std::function<void(const QString &texto, const QString &titulo)> Aviso;  // warning box
    std::function<void(const QString &texto)> Mensagem;                     // plain box
    // Loads a library and finds "ListarProcs": false with carregou = false
    // when the library cannot be loaded, false with carregou = true when the
    // entry is missing.
    std::function<bool(const QString &arquivo, bool &carregou, TListarProcs &listar)> CarregarBiblioteca;
};

class TUPastas {
public:
    // Builds the folders of the embedded table ":/PASTAS.tsv".
    explicit TUPastas(const TUPastasAmbiente &ambiente = {});
    // Builds the folders of the given rows (the cells after "D" of each row).
    TUPastas(const TMatrizStr &tabela, const TUPastasAmbiente &ambiente = {});
    ~TUPastas();
    TUPastas(const TUPastas &) = delete;
    TUPastas &operator=(const TUPastas &) = delete;

    int GetCount() const { return static_cast<int>(m_pastas.size()); }
    // 1-based; ERangeError outside 1..GetCount.
    TUPasta *GetPasta(int posicao) const;
    // Position (1-based) of the folder's parent: the nearest earlier folder
    // of lower level; 0 for a folder without one.
    int ObterPai(int posicao) const;

    // Keyword readers; unknown keywords raise EUExcecao.
    static int LerTipoPasta(const QString &texto);
    static int LerIcone(const QString &texto);
    static int LerTipoUsuario(const QString &texto);
    static int LerTipoObj(const QString &texto);
    static bool LerBoolean(const QString &texto);

private:
    void CriarPastas(const TMatrizStr &tabela);
    void CriarPastasProcedimentos(const QStringList &linha);
    void AdicionarPasta(std::unique_ptr<TUPasta> pasta);
    void AdicionarColunas(TUPasta &pasta);
    void AdicionarColuna(TUPasta &pasta, int dadoID, bool mostrar, const QString &igual = QString());
    void AdicionarFaixa(TUPasta &pasta, int inicio, int fim, bool mostrar);

    TUPastasAmbiente m_ambiente;
    std::vector<std::unique_ptr<TUPasta>> m_pastas;
};
