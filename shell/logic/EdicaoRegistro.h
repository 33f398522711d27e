#pragma once
// The flow of a record editor without its widgets: the record shown, the
// saved/changed flag, New, Open, Save, Save as Copy, the close question, and
// storing through the data layer. The editor window is the TVisaoRegistro.

#include "core/Registro.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

// Stores one record: inserts it when its RegistroID is 0 (writing the new
// identifier into it), updates it otherwise. Raises on failure.
class TArmazemRegistro {
public:
    virtual ~TArmazemRegistro() = default;
    virtual void Salvar(TBRegistro &registro) = 0;
    // Stores the records together: on failure none is stored and each keeps
    // the identifier it had. This one stores them one by one; the storage of
    // the database does it in one transaction.
    virtual void SalvarVarios(const QList<TBRegistro *> &registros);
};

// The storage object for a record kind, or null when the kind has none.
using TFabricaArmazem = std::function<std::unique_ptr<TArmazemRegistro>(TTipoRegistro)>;
// The process-wide factory: the storage classes of the application-wide
// database unless another factory is given (an empty one restores them).
void DefinirFabricaArmazem(TFabricaArmazem fabrica);
const TFabricaArmazem &FabricaArmazem();
// The factory's storage object for a record kind; raises EUExcecao ("Não há
// como armazenar registros de ...") for a kind without one.
std::unique_ptr<TArmazemRegistro> ArmazemDoTipo(TTipoRegistro tipo);
// Stores the record through ArmazemDoTipo of its kind; when the storage
// fails, the record gets its identifier back before the failure goes on.
void ArmazenarRegistro(TBRegistro &registro);
// ArmazenarRegistro with the day of the save (`hoje`) written first into the
// record's date field `data`; a store that fails gives the field its value back.
void ArmazenarComData(TBRegistro &registro, double &data, double hoje);
// A record an editor may store: there is one, it is neither temporary nor in
// the recycle bin, and the user may change records.
bool PodeSalvarRegistro(const TBRegistro *registro);

// Answers of the close question.
enum class TRespostaSalvar { Sim, Nao, Cancelar };

class TEdicaoRegistro;

class TVisaoRegistro {
public:
    virtual ~TVisaoRegistro() = default;
    // Reads the controls into the record; false after showing the invalid value.
    virtual bool LerRegistro(TBRegistro &registro) = 0;
    virtual void MostrarRegistro(const TBRegistro &registro) = 0;
    virtual std::unique_ptr<TBRegistro> CriarRegistro() = 0;
    virtual std::unique_ptr<TBRegistro> SelecionarRegistro() = 0;
    // Overridable steps; the window's versions call the flow's base ones.
    virtual bool PodeSalvar() = 0;
    virtual bool Armazenar() = 0;
    virtual void DefinirTitulo(const QString &titulo) = 0;
    virtual TRespostaSalvar PerguntarSalvar(const QString &titulo, const QString &mensagem) = 0;
    virtual void TrazerParaFrente() {}
    // The save of a question's "Sim" (closing, New, Open): the window's Save
    // command, with the steps it adds around the flow's; the flow's by default.
    virtual bool SalvarComoComando(TEdicaoRegistro &edicao);
    // After a save: stored, or refused (by the rules, invalid data, the
    // storage): the window then says the record is not saved.
    virtual void AvisarSalvamento(bool /*salvo*/) {}
    // The finders' warnings of a record shown to a reader, who can do
    // nothing about a missing catalogue entry: a line, never a box.
    virtual void AvisoDeLeitor(const QString & /*mensagem*/) {}
};

// Enabled state of the editor's own commands.
struct TComandosRegistro {
    bool novo = false, abrir = false, salvar = false, salvarComoCopia = false;
};

class TEdicaoRegistro {
public:
    TEdicaoRegistro(std::unique_ptr<TBRegistro> registro, TVisaoRegistro &visao);

    TBRegistro *Registro() const { return m_registro.get(); }
    bool Salvo() const { return m_salvo; }
    bool Preenchendo() const { return m_preenchendo; }
    bool PrimeiraExibicao() const { return m_primeiraExibicao; }

    void Configurar();
    // First show fills the controls; later shows do not.
    void Mostrar();
    // Every edit calls it with false; ignored while the controls are being filled.
    void DefinirSalvo(bool valor);
    void ExibirRegistro();
    QString Titulo() const;
    void AtualizarTitulo();

    // New needs a user who may change records, Open a reader, Save PodeSalvar.
    // New shows the record the view creates in place of the one shown, asking
    // first when that one is altered (Substituir); true when it replaced it.
    bool NovoRegistro();
    // Opens the record the view selects; asks first when the record shown is
    // altered (Substituir).
    bool AbrirRegistro();
    // Before another record (New, Open) replaces an altered one that may be
    // saved, asks MensagemTrocar (title "Salvar", Yes/No/Cancel): Yes saves and goes on
    // only when the save succeeded, No discards the changes, Cancel leaves
    // everything as it was. True when the replacement may go on.
    bool ConfirmarTroca();
    // Shows the given record in place of the current one after ConfirmarTroca;
    // false (the record freed, nothing changed) when it refused.
    bool Substituir(std::unique_ptr<TBRegistro> novo);
    bool ValidarRegistro();
    bool SalvarRegistro();
    bool SalvarComoCopia();
    bool PodeFechar();

    // Not temporary, not removed, and the user may change records.
    bool PodeSalvarBase() const;
    // The user is a reader, who may only read records: the window's fields
    // take no typing.
    static bool SomenteLeitura();
    // Stores through the storage object of the record's kind. When the storage
    // fails, the record gets its identifier back before the failure goes on.
    bool ArmazenarBase();
    TComandosRegistro Comandos();

    static QString MensagemSalvar(TTipoRegistro tipo);
    // The status line of a refused save.
    static QString MensagemNaoSalvo();
    static QString MensagemTrocar(TTipoRegistro tipo);

private:
    void Trocar(std::unique_ptr<TBRegistro> novo);

    std::unique_ptr<TBRegistro> m_registro;
    TVisaoRegistro &m_visao;
    bool m_salvo = true;
    bool m_preenchendo = false;
    bool m_primeiraExibicao = true;
};
