/*
 * Serves the rows of an SQL query as a table model, reading them page by page from an open cursor
 * and keeping them in m_linhas. Abrir and Reordenar go through AbrirComContagem, which runs the
 * query, reads a first page and then settles the total. m_fim says that no more rows will be read,
 * m_contado that m_total is a real count, and m_geracao tells a background count of an earlier
 * query from the current one. Column titles and metadata are set separately and survive Fechar.
 */
#include "shell/ModeloConsulta.h"

#include "core/Constantes.h"
#include "core/MetaDados.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"
#include "data/ExcecoesDados.h"
#include "shell/ConsultaPasta.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QSqlError>
#include <QThread>

#include <atomic>
#include <memory>
#include <QSqlRecord>

#include <algorithm>

namespace {

QIcon Seta(bool paraBaixo)
{
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    QPolygonF t;
    if (paraBaixo)
        t << QPointF(1, 3) << QPointF(11, 3) << QPointF(6, 10);
    else
        t << QPointF(1, 10) << QPointF(11, 10) << QPointF(6, 3);
    p.drawPolygon(t);
    return QIcon(pm);
}

}  // namespace

TModeloConsulta::TModeloConsulta(QObject *parent) : QAbstractTableModel(parent) {}

void TModeloConsulta::DefinirColunas(const QList<const TBMetaDado *> &dados, const QStringList &titulos)
{
    m_dados = dados;
    m_titulos = titulos;
    // Qt expects a valid section range, so nothing is announced while no query has given columns.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

const TBMetaDado *TModeloConsulta::Dado(int coluna) const
{
    return coluna >= 0 && coluna < m_dados.size() ? m_dados.at(coluna) : nullptr;
}

void TModeloConsulta::Fechar()
{
    beginResetModel();
    // Assigning an empty query lets go of the cursor and its hold on the connection.
    m_query = QSqlQuery();
    m_fim = true;
    m_campos.clear();
    m_linhas.clear();
    m_total = 0;
    m_contado = false;
    m_sql.clear();
    m_limite = 0;
    endResetModel();
}

// Lets go of the cursor but keeps the rows on screen. With m_contado false, a later Reordenar
// counts again instead of trusting the partial total; a list already read to its end keeps its
// count.
void TModeloConsulta::PararLeitura()
{
    m_query = QSqlQuery();
    if (!m_fim) {
        m_fim = true;
        m_total = int(m_linhas.size());
        m_contado = false;  // the rows read, not the count
    }
}

void TModeloConsulta::Abrir(TDBanco &banco, const QString &sql, int limite, const QString &sqlContagem)
{
    AbrirComContagem(banco, sql, limite, sqlContagem, -1);
}

// The new SQL must select the same rows in another order, because a count already made is reused
// for it.
void TModeloConsulta::Reordenar(TDBanco &banco, const QString &sql, const QString &sqlContagem)
{
    AbrirComContagem(banco, sql, m_limite, sqlContagem, m_contado ? m_total : -1);
}

void TModeloConsulta::AbrirComContagem(TDBanco &banco, const QString &sql, int limite, const QString &sqlContagem,
                                       int totalConhecido)
{
    // A count still running for the previous query sees a different number when it finishes and is
    // ignored.
    ++m_geracao;
    m_contado = false;
    beginResetModel();
    m_query = QSqlQuery();
    m_linhas.clear();
    m_campos.clear();
    m_fim = true;
    m_total = 0;
    m_sql = sql;
    // Zero means no limit, and a negative limit is taken as zero.
    m_limite = std::max(0, limite);
    try {
        QSqlDatabase db = banco.Conexao();
        if (!db.isOpen())
            throw ESqlFalha(QStringLiteral("banco de dados não conectado"));
        if (!sql.isEmpty()) {
            QSqlQuery q(db);
            // Rows are copied into m_linhas as they are read, so the cursor need not go back and
            // the driver need not buffer the result. This must be set before exec.
            q.setForwardOnly(true);
            q.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
            if (!q.exec(sql))
                throw FalhaDoDriver(QStringLiteral("Falha ao ler a lista do banco de dados"), q.lastError().text());
            const QSqlRecord reg = q.record();
            for (int i = 0; i < reg.count(); ++i)
                m_campos << reg.fieldName(i);
            // The query is kept only once it has run and its field names are known; m_fim turning
            // false is what allows fetchMore to read.
            m_query = std::move(q);
            m_fim = false;
        }
    } catch (...) {
        // The model is left empty and the reset is closed before rethrowing, or attached views
        // would stay in the middle of a reset.
        m_query = QSqlQuery();
        m_campos.clear();
        m_total = 0;
        m_fim = true;
        endResetModel();
        throw;
    }
    endResetModel();
    if (m_fim)
        return;
    // With no count query, the total can only come from reading every row.
    if (sqlContagem.isEmpty()) {
        LerTudo();
        return;
    }
    fetchMore(QModelIndex());
    // A first page that reached the end or the limit is its own count.
    if (m_fim)
        return;
    if (totalConhecido >= 0) {
        // The total is not allowed below the rows already held, which may have grown since the
        // count.
        m_total = std::max(totalConhecido, int(m_linhas.size()));
        m_contado = true;
        return;
    }
    Contar(banco, sqlContagem);
}

// Counts at once on the caller's connection, where a failure is raised to the caller, or in a
// thread, where a failure leaves the total at the rows read so far. Only the threaded way emits
// ContagemConcluida.
void TModeloConsulta::Contar(TDBanco &banco, const QString &sqlContagem)
{
    if (!ContarEmSegundoPlano) {
        TDConsulta contagem(banco);
        contagem.Abrir(sqlContagem);
        m_total = contagem.LerValor(contagem.Colunas().value(0)).toInt();
        // The list stops at the limit, so the total does too: 5000 counted with a limit of 1000
        // gives 1000.
        if (m_limite > 0)
            m_total = std::min(m_total, m_limite);
        m_total = std::max(m_total, int(m_linhas.size()));
        m_contado = true;
        return;
    }
    // The worker opens its own connection with these settings.
    struct TConfiguracao {
        QString fonte, conta, senha;
        TTipoBanco tipo;
    };
    const TConfiguracao cfg{banco.FonteDados, banco.Conta, banco.Senha, banco.TipoBanco};
    // Shared by the worker and the finished handler, so it lives as long as either needs it; -1
    // means no count was obtained.
    auto resultado = std::make_shared<std::atomic<int>>(-1);
    // The worker gets copies and does not touch the model. Qt allows a database connection only in
    // the thread that created it, hence a TDBanco of its own.
    QThread *t = QThread::create([cfg, sqlContagem, resultado] {
        try {
            TDBanco b;
            b.FonteDados = cfg.fonte;
            b.Conta = cfg.conta;
            b.Senha = cfg.senha;
            b.TipoBanco = cfg.tipo;
            b.Conectar();
            TDConsulta c(b);
            c.Abrir(sqlContagem);
            resultado->store(c.LerValor(c.Colunas().value(0)).toInt());
        } catch (...) {
            // An exception leaving the thread's function would end the program.
            resultado->store(-1);
        }
    });
    const int geracao = m_geracao;
    // With the model as context, this runs in the model's thread and is dropped if the model is
    // destroyed first.
    connect(t, &QThread::finished, this, [this, resultado, geracao] {
        if (geracao != m_geracao)
            return;
        const int n = resultado->load();
        // If reading ended meanwhile, m_total is already settled and the late count is not used,
        // though the signal still goes out.
        if (!m_fim && n >= 0) {
            m_total = std::max(m_limite > 0 ? std::min(n, m_limite) : n, int(m_linhas.size()));
            m_contado = true;
        }
        emit ContagemConcluida();
    });
    connect(t, &QThread::finished, t, &QObject::deleteLater);
    t->start();
}

// Reads one page from the cursor, for a view that scrolls down or for LerTudo. The rows are
// gathered first and announced together, so views get a single insertion per page.
void TModeloConsulta::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || m_fim)
        return;
    QList<QVariantList> novas;
    const int n = int(m_campos.size());
    const int teto = m_limite > 0 ? m_limite : INT_MAX;
    const int lidas = int(m_linhas.size());
    // next() is tested last: it moves the cursor, and called with the page already full it would
    // lose a row. With pages of 100 and a limit of 250, the third call reads 50 and stops.
    while (lidas + novas.size() < teto && novas.size() < TAMANHO_PAGINA && m_query.next()) {
        QVariantList linha;
        linha.reserve(n);
        for (int i = 0; i < n; ++i)
            linha << m_query.value(i);
        novas << linha;
    }
    // A short page means the cursor ran out. When the last row exactly fills a page, the end is
    // noticed by the next call, which adds nothing.
    if (novas.size() < TAMANHO_PAGINA || lidas + novas.size() >= teto) {
        m_fim = true;
        m_query.finish();
    }
    if (!novas.isEmpty()) {
        // The last index is inclusive: 50 rows after 100 are announced as 100 to 149. An empty
        // page would give a reversed range, hence the test above.
        beginInsertRows(QModelIndex(), lidas, lidas + int(novas.size()) - 1);
        m_linhas.append(novas);
        endInsertRows();
    }
    // Once every row is read, the rows read are the count.
    if (m_fim) {
        m_total = int(m_linhas.size());
        m_contado = true;
    } else
        m_total = std::max(m_total, int(m_linhas.size()));
}

void TModeloConsulta::LerTudo()
{
    // Ends because a call either adds a full page or sets m_fim.
    while (!m_fim)
        fetchMore(QModelIndex());
}

bool TModeloConsulta::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_fim;
}

int TModeloConsulta::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int TModeloConsulta::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_campos.size());
}

void TModeloConsulta::DefinirOrdem(int coluna, int ordem)
{
    if (coluna < 0)
        return;
    // Columns not yet ordered are filled with 0: setting column 3 on an empty list gives 0, 0, 0
    // and then the order.
    while (m_ordens.size() <= coluna)
        m_ordens << 0;
    m_ordens[coluna] = ordem;
    emit headerDataChanged(Qt::Horizontal, coluna, coluna);
}

int TModeloConsulta::Ordem(int coluna) const
{
    return m_ordens.value(coluna, 0);
}

void TModeloConsulta::LimparOrdens()
{
    m_ordens.clear();
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// Takes the record's ID from the first field, so the query must select it first. A bad row, a null
// or a value that is not a number gives NULO_REAL.
double TModeloConsulta::RegistroID(int linha) const
{
    if (linha < 0 || linha >= m_linhas.size() || m_linhas.at(linha).isEmpty())
        return NULO_REAL;
    const QVariant &v = m_linhas.at(linha).at(0);
    if (v.isNull())
        return NULO_REAL;
    bool ok = false;
    const double id = v.toDouble(&ok);
    return ok ? id : NULO_REAL;
}

QVariant TModeloConsulta::Valor(int linha, int coluna) const
{
    if (linha < 0 || linha >= m_linhas.size() || coluna < 0 || coluna >= m_linhas.at(linha).size())
        return {};
    return m_linhas.at(linha).at(coluna);
}

QString TModeloConsulta::Texto(int linha, int coluna) const
{
    if (linha < 0 || linha >= m_linhas.size() || coluna < 0 || coluna >= m_linhas.at(linha).size())
        return QString();
    return TConsultaPasta::TextoCelula(Dado(coluna), m_linhas.at(linha).at(coluna));
}

QVariant TModeloConsulta::data(const QModelIndex &item, int role) const
{
    if (!item.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return Texto(item.row(), item.column());
    if (role == Qt::EditRole)
        return Valor(item.row(), item.column());
    // Numbers line up on the right; a column without metadata is treated as text.
    if (role == Qt::TextAlignmentRole) {
        const TBMetaDado *d = Dado(item.column());
        if (d && (d->TipoDado == tdaInteger || d->TipoDado == tdaFloat))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

QVariant TModeloConsulta::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role == Qt::DisplayRole) {
        if (section < m_titulos.size() && !m_titulos.at(section).isEmpty())
            return m_titulos.at(section);
        // A column without a title shows its field name, and a section out of range an empty text.
        return m_campos.value(section);
    }
    if (role == Qt::DecorationRole) {
        // Built on first use, because pixmaps need the application to exist. Order 1 shows the
        // arrow down, 2 the arrow up, and other values none.
        static const QIcon baixo = Seta(true), cima = Seta(false);
        const int o = Ordem(section);
        if (o == 1)
            return baixo;
        if (o == 2)
            return cima;
    }
    return {};
}
