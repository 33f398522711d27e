#pragma once
// Base of every window that edits one business record: the record shown, the
// saved flag, the caption after the record, New, Open, Save, Save as Copy,
// cut/copy/paste and the record copies, and the question asked when a changed
// record's window is closed. The flow itself lives in TEdicaoRegistro; a
// descendant supplies the controls and the five operations below.

#include "shell/logic/EdicaoRegistro.h"
#include "shell/FormNaoPermanente.h"

class QScrollArea;
class QTabWidget;

class TFormRegistro : public TFormNaoPermanente, public TVisaoRegistro {
    Q_OBJECT
public:
    // The window takes the record.
    explicit TFormRegistro(std::unique_ptr<TBRegistro> registro, QWidget *parent = nullptr);
    ~TFormRegistro() override;

    TBRegistro *Registro() const { return m_edicao.Registro(); }
    bool Salvo() const { return m_edicao.Salvo(); }
    bool Preenchendo() const { return m_edicao.Preenchendo(); }
    TEdicaoRegistro &Edicao() { return m_edicao; }

    QAction *acNovo, *acAbrir, *acSalvar, *acSalvarComoCopia, *acRecortar, *acCopiar, *acColar;
    QWidget *pnlRegistro;
    QTabWidget *pgcRegistro;
    QWidget *tshPrincipal;
    QScrollArea *sbxPrincipal;
    // Where a descendant puts its fields (inside sbxPrincipal).
    QWidget *Campos() const { return m_campos; }
    // The box a new record's typing starts in: by default the first box of
    // the fields, in the tab order, that takes typing (enabled, shown, out of
    // no tab order). A window whose first field to type is another names it.
    virtual QWidget *PrimeiroCampo() const;
    // A new record, never stored, shown to a user who may change records:
    // PrimeiroCampo takes the focus, on its tab, with the caret where typing
    // goes (a masked box's first blank). Run when the window first shows its
    // record and after New.
    void FocarPrimeiroCampo();

    // Every change event of an editing control calls it with false.
    void DefinirSalvo(bool valor) { m_edicao.DefinirSalvo(valor); }
    void ExibirRegistro() { m_edicao.ExibirRegistro(); }
    void AtualizarTitulo() { m_edicao.AtualizarTitulo(); }
    bool ValidarRegistro() { return m_edicao.ValidarRegistro(); }

    // Overridable operations.
    bool LerRegistro(TBRegistro &registro) override;
    void MostrarRegistro(const TBRegistro &registro) override;
    std::unique_ptr<TBRegistro> CriarRegistro() override = 0;
    std::unique_ptr<TBRegistro> SelecionarRegistro() override = 0;
    bool PodeSalvar() override;
    bool Armazenar() override;
    virtual void NovoRegistro();
    virtual bool AbrirRegistro();
    virtual bool SalvarRegistro();
    virtual bool SalvarComoCopia();

    void Configurar() override;
    void Mostrar() override;
    void AtualizarComandos() override;
    bool PodeFechar() override;

    void DefinirTitulo(const QString &titulo) override;
    TRespostaSalvar PerguntarSalvar(const QString &titulo, const QString &mensagem) override;
    void TrazerParaFrente() override;
    // A question's "Sim" runs this window's SalvarRegistro (with its own steps).
    bool SalvarComoComando(TEdicaoRegistro &edicao) override;
    void AvisarSalvamento(bool salvo) override;
    void AvisoDeLeitor(const QString &mensagem) override;

protected:
    // The look-up of a box the user leaves, run as a command: what it misses
    // goes to the status bar and a tip under the box, never to a message box
    // (that would take the keys typed into the next field).
    bool ExecutarAoSair(QWidget *caixa, const std::function<void()> &consulta);

private:
    TEdicaoRegistro m_edicao;
    QWidget *m_campos;
};
