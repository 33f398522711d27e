/*
 * Pairs the rainfall files of a folder with the inventory stations that carry the same FUNCEME
 * number, and sorts each pair into a compatible or an incompatible grid. A scan runs in stages
 * that build on each other: clear the last outcome, read the inventory, number and sort the files,
 * read and check every file, then pair them. Rows are added only in the last stage, so a bad file
 * stops the scan before any pairing shows. The text normalisers and the distance function feed the
 * compatibility test, while the grid model holds the rows and announces changes to its views. The
 * log is built afterwards from the same stored results.
 */
#include "interchange/logic/AssociacaoFunceme.h"

#include "core/Constantes.h"
#include "core/Excecoes.h"
#include "core/TextoUtf8.h"
#include "data/BuscasRegistro.h"
#include "data/DBanco.h"
#include "data/DConsulta.h"

#include <QColor>
#include <QDir>
#include <QHash>
#include <QPair>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Each occurrence of `de`, any case, on the text trimmed first.
void Trocar(QString &texto, const char *de, const char *para)
{
    // Trimming at each call means the blanks that an earlier replacement left at either end go
    // when the next one starts; those left by the last replacement of a chain stay.
    texto = texto.trimmed();
    texto.replace(S(de), S(para), Qt::CaseInsensitive);
}

// Only the letters a to z upper-cased.
QString MaiusculasAZ(QString texto)
{
    // Works in place on the by-value copy, so the caller's text is untouched. Accented letters
    // keep their case: "açude" becomes "AçUDE".
    for (QChar &c : texto)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return texto;
}

// A whole number written with digits only (leading zeros allowed).
std::optional<int> Numero(QStringView texto)
{
    // An empty text is refused here, which is how a file named just ".txt" comes to be rejected by
    // LerArquivos.
    if (texto.isEmpty())
        return std::nullopt;
    // Checking the digits first keeps out the signs and surrounding blanks that toInt alone would
    // accept, such as "+12".
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    // Digits alone do not guarantee a value: "2147483648" is past the range of int, so toInt
    // reports failure and the result is empty. "0123" and "123" both give 123.
    bool ok = false;
    const int n = texto.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// One row of the inventory query. Texts are kept as stored, since the grids show them; LerArquivos
// normalises copies for the comparison.
struct TEstacaoInventario {
    QString CodigoAdicional;
    int Codigo = 0;
    QString Nome;
    double Longitude = NULO_COORDENADA;
    double Latitude = NULO_COORDENADA;
    QString Municipio;
    int MunicipioCodigo = NULO_INT;
    // The area of the station's municipality when none of it is permanent
    // (its name is then the one of that area); NULO_INT otherwise.
    int AreaMunicipio = NULO_INT;
};

// Reads the stations a file may be paired with, by ascending code, which is also the order of the
// rows a file gets. The values in the list are bound to the "?" marks by position: the first three
// serve the subqueries of the SELECT list, the next four the station's own conditions and the last
// the EXISTS. A condition added or moved in the text needs its value at the same place in the
// list.
QList<TEstacaoInventario> LerInventario()
{
    TDConsulta consulta(*Banco());
    // The station's municipality is named wherever it is, the permanent one
    // first (the lowest area): a municipality the user has just typed (still
    // in Registros Novos) is named and compared like a permanent one, and
    // its area is read to say what to do. A station whose municipality is
    // nowhere (or only in the bin) is not paired.
    consulta.Abrir(QStringLiteral(
                       "SELECT e.CodigoAdicional AS CodigoAdicional, e.Codigo AS Codigo, e.Nome AS Nome, "
                       "e.Longitude AS Longitude, e.Latitude AS Latitude, "
                       "(SELECT MIN(m.Nome) FROM Municipio m WHERE m.Codigo = e.MunicipioCodigo AND m.Removido = ? "
                       "AND m.Importado = (SELECT MIN(o.Importado) FROM Municipio o "
                       "WHERE o.Codigo = e.MunicipioCodigo AND o.Removido = ?)) AS NomeMun, "
                       "e.MunicipioCodigo AS CodigoMun, "
                       "(SELECT MIN(a.Importado) FROM Municipio a WHERE a.Codigo = e.MunicipioCodigo "
                       "AND a.Removido = ?) AS AreaMun "
                       "FROM Estacao e "
                       "WHERE e.ResponsavelCodigo = ? AND e.CodigoAdicional IS NOT NULL AND e.CodigoAdicional <> ? "
                       "AND e.Importado = ? AND e.Removido = ? "
                       "AND EXISTS (SELECT x.Codigo FROM Municipio x WHERE x.Codigo = e.MunicipioCodigo AND x.Removido = ?) "
                       "ORDER BY e.Codigo"),
                   {REMOVIDO_NAO, REMOVIDO_NAO, REMOVIDO_NAO, RESPONSAVEL_FUNCEME, QStringLiteral("FUNCEME"),
                    AREA_PERMANENTE, REMOVIDO_NAO, REMOVIDO_NAO});
    QList<TEstacaoInventario> estacoes;
    for (; !consulta.FimDeDados(); consulta.Proximo()) {
        TEstacaoInventario e;
        e.CodigoAdicional = consulta.LerTexto(QStringLiteral("CodigoAdicional"));
        e.Codigo = consulta.LerInteiro(QStringLiteral("Codigo"));
        e.Nome = consulta.LerTexto(QStringLiteral("Nome"));
        e.Longitude = consulta.LerFloat(QStringLiteral("Longitude"));
        e.Latitude = consulta.LerFloat(QStringLiteral("Latitude"));
        e.Municipio = consulta.LerTexto(QStringLiteral("NomeMun"));
        e.MunicipioCodigo = consulta.LerInteiro(QStringLiteral("CodigoMun"));
        // The permanent area is left as NULO_INT, so LerArquivos can test with EhNulo whether
        // there is something to say about the municipality.
        const int area = consulta.LerInteiro(QStringLiteral("AreaMun"));
        if (area != AREA_PERMANENTE)
            e.AreaMunicipio = area;
        estacoes << e;
    }
    return estacoes;
}

// The FUNCEME stations outside the permanent area (not removed): additional
// code to (code, area), the first by area then code.
QHash<int, QPair<int, int>> LerOutrasAreas()
{
    TDConsulta consulta(*Banco());
    consulta.Abrir(QStringLiteral("SELECT CodigoAdicional, Codigo, Importado FROM Estacao WHERE ResponsavelCodigo = ? "
                                  "AND CodigoAdicional IS NOT NULL AND Importado <> ? AND Removido = ? "
                                  "ORDER BY Importado, Codigo"),
                   {RESPONSAVEL_FUNCEME, AREA_PERMANENTE, REMOVIDO_NAO});
    QHash<int, QPair<int, int>> estacoes;
    for (; !consulta.FimDeDados(); consulta.Proximo()) {
        // A code that is not a whole number is passed over here, the text "FUNCEME" included,
        // because this list only adds hints; in the main inventory the same kind of code stops the
        // scan.
        const std::optional<int> n = Numero(QStringView(consulta.LerTexto(QStringLiteral("CodigoAdicional"))).trimmed());
        // The rows come sorted by area and code, so keeping the first one met for a number is what
        // gives the lowest area precedence. Without the test, insert would overwrite it with the
        // last.
        if (n && !estacoes.contains(*n))
            estacoes.insert(*n, {consulta.LerInteiro(QStringLiteral("Codigo")),
                                 consulta.LerInteiro(QStringLiteral("Importado"))});
    }
    return estacoes;
}

// A file during the scan, filled in two steps: name, path and number from the folder listing, then
// the station and the position once its lines are read. Estacao keeps the raw texts, while
// Latitude and Longitude are degrees already rounded to two decimals.
struct TArquivoLido {
    QString Nome;
    QString Caminho;
    int Numero = 0;
    TEstacaoArquivoFunceme Estacao;
    double Latitude = 0;
    double Longitude = 0;
};

} // namespace

// ---- Normalisers --------------------------------------------------------------------------

void RemoverAcentos(QString &texto)
{
    // The two strings run in parallel: the letter at a position of the first is replaced by the
    // one at the same position of the second, so both must keep the same length and order. A
    // character not listed, such as "ë", stays as it is.
    static const QString com = S("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ");
    static const QString sem = S("aaeouaoaeioucuAAEOUAOAEIOUCU");
    for (QChar &c : texto) {
        const qsizetype i = com.indexOf(c);
        if (i >= 0)
            c = sem.at(i);
    }
}

void ExpandirAbreviaturas(QString &texto)
{
    // The result carries accents again ("AC. NOVO" becomes "AÇUDE NOVO"), so a text compared with
    // one free of accents must go through RemoverAcentos afterwards.
    Trocar(texto, "AC.", "AÇUDE");
    // The blank after "FAZENDA" separates a name written right against the full stop: "FAZ.BOA
    // VISTA" becomes "FAZENDA BOA VISTA".
    Trocar(texto, "FAZ.", "FAZENDA ");
    Trocar(texto, "SRA.", "SENHORA");
    Trocar(texto, "STA.", "SANTA");
}

void CorrigirNomes(QString &texto)
{
    // Each pattern is a whole name or phrase, so a garbled piece outside these phrases is left
    // alone. The patterns themselves contain accented letters and must therefore be applied before
    // RemoverAcentos, which would turn "S+âO" into "S+aO" and keep it from matching.
    Trocar(texto, "FINAR+ë", "FINARÉ");
    Trocar(texto, "GAMELEIRO DE S. SEBASTIAO", "GAMELEIRO DE S. SEBASTIÃO");
    Trocar(texto, "S+âO JO+âO", "SÃO JOÃO");
    Trocar(texto, "S+â-ìTIO S+â-âO PEDRO", "SÍTIO SÃO PEDRO");
    Trocar(texto, "CAI+çARA", "CAIÇARA");
    Trocar(texto, "S+âO MANOEL", "SÃO MANOEL");
    Trocar(texto, "S+â-âO MONTE ALEGRE", "SÃO MONTE ALEGRE");
    Trocar(texto, "S+ìTIO ESTRELA DALVA", "SÍTIO ESTRELA DALVA");
}

double CalcularDistancia(double latitude1, double longitude1, double latitude2, double longitude2)
{
    // Radians per degree. The angles a and b are measured from the pole (90 minus the latitude),
    // and the spherical law of cosines gives the cosine of the arc between the two positions.
    constexpr double k = 0.017453292519943295;
    const double a = (90 - latitude2) * k;
    const double b = (90 - latitude1) * k;
    const double d = (longitude2 - longitude1) * k;
    // Rounding may carry the cosine of two nearly equal positions past 1.
    const double x = std::clamp(std::cos(a) * std::cos(b) + std::sin(a) * std::sin(b) * std::cos(d), -1.0, 1.0);
    // The arc goes back to degrees and each degree is worth 40030 / 360, about 111.19 km. Along a
    // meridian, 0.08 degrees is about 8.9 km and passes the 10 km limit, while 0.09 degrees is
    // about 10.008 km and does not.
    return std::acos(x) * 57.29577951308232 * 40030 / 360;
}

// ---- The grids ---------------------------------------------------------------------------

const QStringList &TModeloGradeFunceme::Cabecalhos()
{
    // The order is that of TLinhaGradeFunceme::Textos. From the third column on, each file value
    // is followed by its inventory counterpart, which LerArquivos relies on when it marks cells in
    // pairs.
    static const QStringList c = {S("Código Estação"),       S("Código Adicional"), S("Nome da Estação (Funceme)"),
                                  S("Nome da Estação (Tarvo)"), S("Long. (Funceme)"), S("Long. (Tarvo)"),
                                  S("Lat. (Funceme)"),         S("Lat. (Tarvo)"),     S("Município (Funceme)"),
                                  S("Município (Tarvo)")};
    return c;
}

int TModeloGradeFunceme::rowCount(const QModelIndex &pai) const
{
    // A table has no children, so a valid parent has no rows; Qt expects this of a flat model.
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int TModeloGradeFunceme::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : COLUNAS_GRADE_FUNCEME;
}

QVariant TModeloGradeFunceme::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= m_linhas.size() || indice.column() >= COLUNAS_GRADE_FUNCEME)
        return {};
    const TLinhaGradeFunceme &l = m_linhas[indice.row()];
    const auto c = size_t(indice.column());
    switch (papel) {
    case Qt::DisplayRole:
        return l.Textos[c];
    case Qt::ForegroundRole:
        // An empty QVariant leaves the view its default text colour.
        return l.Marcas[c] ? QVariant(QColor(Qt::red)) : QVariant();
    case PAPEL_MARCA:
        return l.Marcas[c];
    default:
        return {};
    }
}

QVariant TModeloGradeFunceme::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    // Other roles and the vertical header go to the base class, which numbers the rows from 1.
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < COLUNAS_GRADE_FUNCEME)
        return Cabecalhos()[secao];
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

void TModeloGradeFunceme::Limpar()
{
    // The reset pair tells attached views to drop their indexes; clearing the list outside it
    // would leave them pointing at rows that are gone.
    beginResetModel();
    m_linhas.clear();
    endResetModel();
}

void TModeloGradeFunceme::Acrescentar(const TLinhaGradeFunceme &linha)
{
    const int n = int(m_linhas.size());
    // First and last are the same because one row goes in at the end. The announcement must come
    // before the list grows, and endInsertRows after.
    beginInsertRows({}, n, n);
    m_linhas << linha;
    endInsertRows();
}

// ---- The scan ------------------------------------------------------------------------------

void TAssociacaoFunceme::Limpar()
{
    // Every result of a scan is reset here; a new result field has to be added too, or it would
    // carry over from one folder to the next.
    m_arquivos.clear();
    m_semEstacao.clear();
    m_semEstacaoOutraArea.clear();
    m_compativeis.Limpar();
    m_incompativeis.Limpar();
    m_codigosIncompativeis.clear();
    m_conversao.clear();
    m_quantidadeArquivos = m_quantidadeCompativeis = m_quantidadeIncompativeis = m_quantidadeSemEstacao = 0;
}

QString MensagemErroLeituraFunceme(const QString &causa)
{
    QString frase = causa.trimmed();
    // A blank cause gives the general message alone, and also keeps frase[0] below within the
    // text.
    if (frase.isEmpty())
        return MENSAGEM_ERRO_LEITURA_FUNCEME;
    // Causes raised by LerArquivos start in lower case and have no final full stop: "arquivo
    // 12.txt: x" is shown as "Arquivo 12.txt: x.".
    frase[0] = frase[0].toUpper();
    if (!frase.endsWith(QLatin1Char('.')))
        frase += QLatin1Char('.');
    return MENSAGEM_ERRO_LEITURA_FUNCEME + QLatin1Char('\n') + frase;
}

void TAssociacaoFunceme::LerArquivos(const QString &pasta)
{
    Limpar();
    QList<TEstacaoInventario> inventario;
    // The inventory is read before the folder is listed, so a failed query is reported even when
    // the folder has no files.
    try {
        inventario = LerInventario();
    } catch (const TExcecao &e) {
        throw TExcecao(S("não foi possível ler o inventário: %1").arg(e.Mensagem()));
    }

    // Name filters ignore case unless QDir::CaseSensitive is given, so "123.TXT" is taken as well.
    // Subfolders are not searched.
    const QFileInfoList arquivos =
        QDir(pasta).entryInfoList({QStringLiteral("*.txt")}, QDir::Files | QDir::Hidden, QDir::Name);
    m_quantidadeArquivos = int(arquivos.size());
    QList<TArquivoLido> lidos;
    for (const QFileInfo &info : arquivos) {
        const QString nome = info.fileName();
        // The number ends at the first full stop, so "123.old.txt" counts as 123. One unusable
        // name stops the whole scan.
        const std::optional<int> numero = Numero(QStringView(nome).left(nome.indexOf(QLatin1Char('.'))));
        if (!numero)
            throw TExcecao(S("o nome do arquivo \"%1\" não é o número de um posto").arg(nome));
        lidos.append({nome, info.filePath(), *numero, {}, 0, 0});
    }
    // The listing is in text order, where "10.txt" precedes "9.txt"; this puts 9 first. The sort
    // is stable, so files with equal numbers, such as "01.txt" and "1.txt", keep their order by
    // name.
    std::stable_sort(lidos.begin(), lidos.end(), [](const TArquivoLido &a, const TArquivoLido &b) {
        return a.Numero < b.Numero;
    });
    for (const TArquivoLido &a : lidos)
        m_arquivos << a.Nome;

    // Each file's station line, read under the file's own name.
    for (TArquivoLido &a : lidos) {
        const TLinhasTexto linhas = LerLinhasArquivo(a.Caminho);
        ConferirArquivoFunceme(linhas, a.Nome);
        a.Estacao = EstacaoArquivoFunceme(linhas);
        // A coordinate error only knows the text it could not read, so it is raised again as a
        // TExcecao with the file's name in front.
        try {
            a.Latitude = ArredondarCoordenada(LerCoordenadaFunceme(a.Estacao.Latitude.trimmed(),
                                                                   TIPO_COORDENADA_LATITUDE));
            a.Longitude = ArredondarCoordenada(LerCoordenadaFunceme(a.Estacao.Longitude.trimmed(),
                                                                    TIPO_COORDENADA_LONGITUDE));
        } catch (const ECampoInvalido &e) {
            throw TExcecao(S("arquivo %1: %2").arg(a.Nome, e.Mensagem()));
        }
    }

    // The inventory's numbers (only needed when there are files).
    QList<int> numeros;
    // numeros[j] is the number of inventario[j]. The list stays empty when there are no files,
    // which is harmless because the pairing loop that indexes it then does not run.
    if (!lidos.isEmpty())
        for (const TEstacaoInventario &e : inventario) {
            const std::optional<int> n = Numero(QStringView(e.CodigoAdicional).trimmed());
            if (!n)
                throw TExcecao(S("o código adicional \"%1\" da estação %2 não é um número")
                                   .arg(e.CodigoAdicional)
                                   .arg(e.Codigo));
            numeros << *n;
        }

    // associados and m_codigosIncompativeis both have one entry per file, at the file's index in
    // lidos, so lidos must not be reordered from here on.
    QList<bool> associados(lidos.size(), false);
    m_codigosIncompativeis = QList<int>(lidos.size(), 0);
    for (qsizetype i = 0; i < lidos.size(); ++i) {
        const TArquivoLido &a = lidos[i];
        TConversaoArquivoFunceme conversao{a.Caminho, a.Numero, {}, false};
        // The search goes on after a match: several stations may carry the number, and each gives
        // a row of its own. Likewise, two files with one number are each paired with the same
        // stations.
        for (qsizetype j = 0; j < inventario.size(); ++j) {
            if (numeros[j] != a.Numero)
                continue;
            const TEstacaoInventario &e = inventario[j];
            associados[i] = true;

            // Only the file's name is corrected and expanded; the inventory's loses just its
            // accents. Accents go last here because the two steps before it put some in: "S+âO
            // MANOEL" passes through "SÃO MANOEL" to "SAO MANOEL".
            QString nomeArquivo = a.Estacao.Nome;
            CorrigirNomes(nomeArquivo);
            ExpandirAbreviaturas(nomeArquivo);
            RemoverAcentos(nomeArquivo);
            QString nomeInventario = e.Nome;
            RemoverAcentos(nomeInventario);
            // Both municipalities go through the same two steps in the same order, so the "Ç" that
            // an expanded "AC." brings in appears on both sides and does not make them differ.
            QString municipioArquivo = a.Estacao.Municipio;
            RemoverAcentos(municipioArquivo);
            ExpandirAbreviaturas(municipioArquivo);
            QString municipioInventario = e.Municipio;
            RemoverAcentos(municipioInventario);
            ExpandirAbreviaturas(municipioInventario);

            // A station without a position cannot be told near: incompatible.
            const double latitude = ArredondarCoordenada(e.Latitude);
            const double longitude = ArredondarCoordenada(e.Longitude);
            const bool semPosicao = EhNulo(latitude) || EhNulo(longitude);
            // Equal rounded positions are accepted without the trigonometry; otherwise the limit
            // itself, 10 km, still counts as near.
            const bool perto = !semPosicao
                               && ((latitude == a.Latitude && longitude == a.Longitude)
                                   || CalcularDistancia(latitude, longitude, a.Latitude, a.Longitude)
                                          <= DISTANCIA_MAXIMA_FUNCEME);
            const bool compativel = MaiusculasAZ(nomeArquivo) == MaiusculasAZ(nomeInventario)
                                    && MaiusculasAZ(municipioArquivo) == MaiusculasAZ(municipioInventario) && perto;

            TLinhaGradeFunceme linha;
            // A compatible row shows the inventory's spelling of the name and municipality in the
            // file's columns too, but still the file's own coordinates. An incompatible row shows
            // the file's texts as they stand, so the user sees what was really read.
            linha.Textos = {QString::number(e.Codigo),
                            e.CodigoAdicional,
                            compativel ? e.Nome : a.Estacao.Nome,
                            e.Nome,
                            TextoCoordenada(a.Longitude),
                            TextoCoordenada(longitude),
                            TextoCoordenada(a.Latitude),
                            TextoCoordenada(latitude),
                            compativel ? e.Municipio : a.Estacao.Municipio,
                            e.Municipio};
            // A municipality not permanent yet: where it is and what to do.
            const QString onde = EhNulo(e.AreaMunicipio) ? QString() : MensagemOutraArea(e.AreaMunicipio, AREA_PERMANENTE);
            // This comes before the compatible and incompatible paths part, so the hint is given
            // for either kind of pairing.
            if (!onde.isEmpty())
                m_semEstacaoOutraArea << S("%1: o município %2 da estação %3 não está em Registros Permanentes.%4")
                                             .arg(a.Nome)
                                             .arg(e.MunicipioCodigo)
                                             .arg(e.Codigo)
                                             .arg(onde);
            if (compativel) {
                m_compativeis.Acrescentar(linha);
                conversao.Estacoes << e.Codigo;
                // Leaving here keeps the rows of the compatible grid without red marks.
                continue;
            }
            // Marks a file column and the inventory column right after it, so it must be given the
            // first column of a pair: 2, 4, 6 or 8.
            const auto marcar = [&](int coluna, bool diferentes) {
                linha.Marcas[size_t(coluna)] = linha.Marcas[size_t(coluna) + 1] = diferentes;
            };
            marcar(2, nomeArquivo != nomeInventario);
            // Coordinates are marked when their shown texts differ, not when they fail the
            // distance test: latitudes of 4.50 and 4.52 degrees turn red although they are only
            // some 2.2 km apart.
            marcar(4, linha.Textos[4] != linha.Textos[5]);
            marcar(6, linha.Textos[6] != linha.Textos[7]);
            marcar(8, municipioArquivo != municipioInventario);
            m_incompativeis.Acrescentar(linha);
            // One incompatible station is enough to record the number, even when the file also has
            // compatible ones; it then appears in m_conversao too, with Incompativel set.
            m_codigosIncompativeis[i] = a.Numero;
            conversao.Incompativel = true;
        }
        // Only a file with at least one compatible station is converted; one that met incompatible
        // stations alone is left out.
        if (!conversao.Estacoes.isEmpty())
            m_conversao << conversao;
    }
    // The counts are taken from the finished grids, so a scan that fails earlier leaves them at
    // the 0 set by Limpar.
    m_quantidadeCompativeis = m_compativeis.rowCount();
    m_quantidadeIncompativeis = m_incompativeis.rowCount();
    for (qsizetype i = 0; i < lidos.size(); ++i)
        if (!associados[i])
            m_semEstacao << lidos[i].Nome;
    m_quantidadeSemEstacao = int(m_semEstacao.size());
    // A station the scan missed because it is not permanent yet: say where it is.
    if (!m_semEstacao.isEmpty()) {
        // The other areas are queried only when some file found no station, the one case in which
        // they can add a hint.
        const QHash<int, QPair<int, int>> outras = LerOutrasAreas();
        for (qsizetype i = 0; i < lidos.size(); ++i) {
            if (associados[i] || !outras.contains(lidos[i].Numero))
                continue;
            const auto [codigo, area] = outras.value(lidos[i].Numero);
            const QString onde = MensagemOutraArea(area, AREA_PERMANENTE);
            if (!onde.isEmpty())
                m_semEstacaoOutraArea << S("%1: a estação %2 não está em Registros Permanentes.%3")
                                             .arg(lidos[i].Nome)
                                             .arg(codigo)
                                             .arg(onde);
        }
    }
}

// Builds the report from the last scan without changing it: first the files that no station
// carries, then a block of ten labelled lines for each incompatible row. Before any scan, only the
// headings and spacing lines come out.
QStringList TAssociacaoFunceme::LinhasLog() const
{
    // The labels follow the column order of Textos, since the loop below joins them by index.
    static const char *const rotulos[COLUNAS_GRADE_FUNCEME] = {
        "Código Estação: ",          "Código Adicional: ",      "Nome da Estação(Funceme): ",
        "Nome da Estação(Tarvo): ", "Long.(Funceme): ",        "Long.(Tarvo): ",
        "Lat.(Funceme): ",           "Lat.(Tarvo): ",           "Município(Funceme): ",
        "Município(Tarvo): "};
    const QString dois = QStringLiteral("  ");
    QStringList linhas{S("Arquivos não importados:"), dois};
    linhas << m_semEstacao;
    linhas << dois << dois << S("Estações não compatíveis com o inventário:") << dois;
    for (const TLinhaGradeFunceme &l : m_incompativeis.Linhas()) {
        // LerArquivos fills the first cell with the station's code, so this skip concerns only
        // rows put into the grid from elsewhere through Incompativeis().
        if (l.Textos[0].trimmed().isEmpty())
            continue;
        linhas << S("------ ESTAÇÃO ------");
        for (int c = 0; c < COLUNAS_GRADE_FUNCEME; ++c)
            linhas << S(rotulos[c]) + l.Textos[size_t(c)];
        linhas << QStringLiteral("   ");
    }
    return linhas;
}
