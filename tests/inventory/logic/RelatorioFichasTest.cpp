// The descriptive sheet's category report without widgets: the bands of
// each combination of ticked categories, the numbering of monitoring rows,
// equipment and measuring sections over printing passes, the print
// handlers' texts and the fitting of the stored pictures.
#include "core/LocaleTeste.h"

#include "core/Excecoes.h"
#include "core/ItensDados.h"
#include "inventory/logic/RelatorioFichas.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Tests the rules behind the category report as plain functions, with no database or report
// object. Ticked categories and the presence of pictures decide the list of bands, a numbering
// object hands out the item texts row by row, and small functions turn stored values into printed
// ones. The numbering keeps state between calls, so it must be reset before a pass and given the
// monitoring rows before their equipment. The fixture sets the Brazilian locale, on which the
// decimal comma of the coordinates depends.
class RelatorioFichas : public LocaleBrasil {};

using C = TCategoriaFicha;

TEST_F(RelatorioFichas, CategoriasAoCriarEBotaoGerar)
{
    TCategoriasFicha c;
    // A new set of categories has everything ticked except the photos.
    for (int i = 0; i < NUM_CATEGORIAS_FICHA; ++i)
        EXPECT_EQ(c.marcada[size_t(i)], TCategoriaFicha(i) != C::Fotos) << i;
    // The caption ends in a space, and the comparison is exact.
    EXPECT_EQ(CategoriasFicha()[size_t(C::CroquiLocalizacao)].legenda, "Croquis de Localização ");
    EXPECT_TRUE(HabilitarGerarRelatorio(c));
    c.marcada.fill(false);
    EXPECT_FALSE(HabilitarGerarRelatorio(c));
    // One ticked category is enough, whichever it is; with none the report cannot be generated.
    for (int i = 0; i < NUM_CATEGORIAS_FICHA; ++i) {
        TCategoriasFicha uma;
        uma.marcada.fill(false);
        uma.marcada[size_t(i)] = true;
        EXPECT_TRUE(HabilitarGerarRelatorio(uma)) << i;
    }
}

TEST_F(RelatorioFichas, FaixasPorCategoriasMarcadas)
{
    const std::array<bool, 3> comImagens{true, true, true};
    const std::array<bool, 3> semImagens{false, false, false};
    TCategoriasFicha todas;
    todas.marcada.fill(true);
    // With everything ticked and pictures in the three lists, the result is the full band list in
    // the same order.
    EXPECT_EQ(FaixasImpressas(todas, comImagens), FaixasRelatorioFicha());

    // The constructor ticks most categories, so they are cleared before the wanted ones are set.
    auto apenas = [](std::initializer_list<C> marcadas) {
        TCategoriasFicha c;
        c.marcada.fill(false);
        for (C m : marcadas)
            c[m] = true;
        return c;
    };
    const struct {
        const char *caso;
        TCategoriasFicha categorias;
        // Whether there are pictures, in the order location sketch, access sketch, photos. A
        // picture band needs both its tick and a picture: in the sketch case below both are
        // ticked, but just the access sketch has one, so QRSubDetail8 appears alone after the
        // title.
        std::array<bool, 3> imagens;
        QStringList faixas;
    } casos[] = {
        {"só Fotos, sem foto", apenas({C::Fotos}), semImagens, {"QRBand3"}},
        {"só Fotos, com foto", apenas({C::Fotos}), comImagens, {"QRBand3", "QRSubDetail9"}},
        {"nada", apenas({}), comImagens, {"QRBand3"}},
        {"Estação", apenas({C::Estacao}), semImagens, {"QRBand3", "QRBand2"}},
        {"Monitoramento", apenas({C::Monitoramento}), semImagens,
         {"QRBand3", "QRSubDetail11", "QRSubDetail1", "QRSubDetail12", "QRSubDetail10"}},
        {"Seção de Régua", apenas({C::SecaoRegua}), semImagens,
         {"QRBand3", "QRSubDetail3", "QRSubDetail13", "QRSubReferenciaNivel"}},
        {"croquis sem linhas", apenas({C::CroquiLocalizacao, C::CroquiAcesso}), {false, true, false},
         {"QRBand3", "QRSubDetail8"}},
        {"rótulos", apenas({C::Localizacao, C::Observador, C::SecaoMedicao, C::ControlePosicao}), semImagens,
         {"QRBand3", "QRSubDetail2", "QRSubDetail4", "QRSubDetail5", "QRSubDetail6"}},
    };
    // The title band QRBand3 is printed even with nothing ticked, and QStringList equality checks
    // the order of the bands as well.
    for (const auto &c : casos)
        EXPECT_EQ(FaixasImpressas(c.categorias, c.imagens), c.faixas) << c.caso;

    // Unticking one category removes exactly its bands.
    TCategoriasFicha semRegua = todas;
    semRegua[C::SecaoRegua] = false;
    const QStringList r = FaixasImpressas(semRegua, comImagens);
    for (const char *f : {"QRSubDetail3", "QRSubDetail13", "QRSubReferenciaNivel"})
        EXPECT_FALSE(r.contains(f)) << f;
    // The full list has 16 bands: three belong to the staff gauge category, leaving 13, and four
    // to monitoring, leaving 12 below.
    EXPECT_EQ(r.size(), 13);
    TCategoriasFicha semMonitoramento = todas;
    semMonitoramento[C::Monitoramento] = false;
    const QStringList m = FaixasImpressas(semMonitoramento, comImagens);
    for (const char *f : {"QRSubDetail11", "QRSubDetail1", "QRSubDetail12", "QRSubDetail10"})
        EXPECT_FALSE(m.contains(f)) << f;
    EXPECT_EQ(m.size(), 12);
}

TEST_F(RelatorioFichas, NumeracaoSegueOProprioMonitoramento)
{
    struct Caso {
        const char *caso;
        QList<double> monitoramentos;   // printed, in order
        QList<double> equipamentos;     // each equipment row's monitoring row, in order
        QStringList esperado;
    } casos[] = {
        {"todos com equipamento", {10, 20, 30}, {10, 10, 20, 30, 30, 30}, {"1.1", "1.2", "2.1", "3.1", "3.2", "3.3"}},
        {"o primeiro sem equipamento não desloca", {10, 20, 30}, {20, 20, 30}, {"2.1", "2.2", "3.1"}},
        {"o do meio sem equipamento", {10, 20, 30}, {10, 30}, {"1.1", "3.1"}},
        {"monitoramento cortado pelo limite", {10, 20}, {10, 20, 99, 99}, {"1.1", "2.1", "-.1", "-.2"}},
        {"sem monitoramentos", {}, {5}, {"-.1"}},
        {"nenhum equipamento", {10}, {}, {}},
    };
    TNumeracaoFicha n;
    for (const Caso &c : casos) {
        // The second pass uses the same object and must give the same numbers, as when a report is
        // previewed and then printed.
        for (int passada = 0; passada < 2; ++passada) {
            n.Reiniciar();
            QStringList itens;
            // The monitoring rows go first because this call records which number an identifier
            // received; the equipment rows look it up afterwards.
            for (double id : c.monitoramentos)
                itens << n.ItemMonitoramento(id);
            QStringList esperadosItens;
            for (qsizetype i = 0; i < c.monitoramentos.size(); ++i)
                esperadosItens << QString::number(i + 1);
            EXPECT_EQ(itens, esperadosItens) << c.caso;
            QStringList equip;
            // The first part is the number of the row's own monitoring, the second counts within
            // it. With monitoring 10, 20, 30 and equipment of 20, 20, 30 the result is 2.1, 2.2,
            // 3.1. An identifier that was not numbered, such as 99, prints "-" but still counts:
            // -.1, -.2.
            for (double id : c.equipamentos)
                equip << n.ItemEquipamento(id);
            EXPECT_EQ(equip, c.esperado) << c.caso << " passada " << passada;
        }
    }
    // Measuring sections: 1, 2, 3, again from 1 on the next pass.
    n.Reiniciar();
    // Takes no identifier: a call simply moves the counter on, so it must be made once per printed
    // row.
    EXPECT_EQ(n.ItemSecaoMedicao(), "1");
    EXPECT_EQ(n.ItemSecaoMedicao(), "2");
    EXPECT_EQ(n.ItemSecaoMedicao(), "3");
    n.Reiniciar();
    EXPECT_EQ(n.ItemSecaoMedicao(), "1");
}

TEST_F(RelatorioFichas, TratadoresDeImpressao)
{
    const struct {
        const char *entrada, *esperado;
    } telefones[] = {
        {"", ""},
        {"23456789", "2345-6789"},
        {"923456789", "9 2345-6789"},
        {"1123456789", "(11) 2345-6789"},
        {"11923456789", "(11) 9 2345-6789"},
        {"011923456789", "(11) 9 2345-6789"},  // one leading zero dropped
        {"(11)98765-4321", "(11) 9 8765-4321"},
        {"1234567", "1234567"},
        {"123456789012", "123456789012"},
    };
    // Punctuation is dropped and the digits counted: 8 and 9 give a local number, 10 and 11 one
    // with area code. Twelve digits are accepted when the first is 0, which is dropped;
    // 123456789012 and other lengths come back as stored.
    for (const auto &t : telefones)
        EXPECT_EQ(TelefoneFicha(t.entrada), t.esperado) << t.entrada;

    const struct {
        const char *entrada, *esperado;
    } ceps[] = {
        {"01310100", "01.310-100"},
        {"01310-100", "01.310-100"},
        {"0131010", "0131010"},      // fewer digits: as stored, the report goes on
        {"013101000", "013101000"},
        {"", ""},
    };
    // Formats exactly eight digits, with or without the hyphen; any other length tested comes back
    // unchanged instead of raising an error.
    for (const auto &c : ceps)
        EXPECT_EQ(CEPFicha(c.entrada), c.esperado) << c.entrada;

    const struct {
        const char *entrada, *esperado;
    } cpfs[] = {
        {"52998224725", "529.982.247-25"},
        {"529.982.247-25", "529.982.247-25"},
        {"11222333000181", "11.222.333/0001-81"},
        {"1234", "1234"},
        {"", ""},
    };
    // The length picks the mask: 11 digits print as a CPF, 14 as a CNPJ, and the rest stay as
    // stored.
    for (const auto &c : cpfs)
        EXPECT_EQ(CPFFicha(c.entrada), c.esperado) << c.entrada;

    // Codes to names: in the list, outside it, empty.
    EXPECT_EQ(NomeCodigoFicha(DADO_FICHA_SECAO_LOCALIZACAO, "2"), "Jusante");
    EXPECT_EQ(NomeCodigoFicha(DADO_FICHA_NIVEL_ESTABILIDADE, "3"), "Ruim");
    EXPECT_EQ(NomeCodigoFicha(DADO_FICHA_MONITORAMENTO_METODO_PLANIMETRICO, "4"), "GNSS - Geodésico RTK");
    // A number outside the list, even the lowest 32-bit integer, prints as blank, like an empty
    // field. Text that is no number at all throws.
    EXPECT_EQ(NomeCodigoFicha(DADO_FICHA_SECAO_LOCALIZACAO, "7"), "");
    EXPECT_EQ(NomeCodigoFicha(DADO_FICHA_SECAO_LOCALIZACAO, "-2147483648"), "");
    EXPECT_EQ(NomeCodigoFicha(DADO_FICHA_SECAO_LOCALIZACAO, ""), "");
    EXPECT_THROW(NomeCodigoFicha(DADO_FICHA_SECAO_LOCALIZACAO, "x"), TExcecao);

    // Coordinates from decimal degrees.
    EXPECT_EQ(CoordenadaFicha(DADO_FICHA_MONITORAMENTO_LATITUDE, "-23,5"), "-23:30:00");
    EXPECT_EQ(CoordenadaFicha(DADO_FICHA_MONITORAMENTO_LONGITUDE, "-46,625"), "-046:37:30");
    EXPECT_EQ(CoordenadaFicha(DADO_FICHA_MONITORAMENTO_LATITUDE, ""), "");
}

TEST_F(RelatorioFichas, AjusteDaImagem)
{
    const struct {
        const char *caso;
        QSize entrada, esperado;
    } casos[] = {
        {"larga", {1272, 416}, {636, 208}},
        {"alta", {636, 832}, {318, 416}},
        {"quadrada grande", {1000, 1000}, {416, 416}},
        {"maior nos dois, limitada pela largura", {3180, 1040}, {636, 208}},
        {"menor", {320, 200}, {320, 200}},
        {"exata", {636, 416}, {636, 416}},
        {"só mais larga", {700, 100}, {636, 90}},
        {"só mais alta", {100, 500}, {83, 416}},
    };
    for (const auto &c : casos) {
        // Both sides are scaled by the smaller of 636/width and 416/height, and a picture that
        // already fits is not enlarged. For 3180 x 1040 the factors are 0.2 and 0.4, so 0.2 gives
        // 636 x 208. Fractions are cut off: 700 x 100 gives a height of 90.86, kept as 90.
        const QSize r = AjustarImagemFicha(c.entrada);
        EXPECT_EQ(r, c.esperado) << c.caso;
        EXPECT_LE(r.width(), LARGURA_IMAGEM_FICHA) << c.caso;
        EXPECT_LE(r.height(), ALTURA_IMAGEM_FICHA) << c.caso;
    }
}

TEST_F(RelatorioFichas, ImagemLidaPeloConteudo)
{
    QImage origem(30, 20, QImage::Format_RGB32);
    origem.fill(Qt::red);
    for (const char *formato : {"PNG", "JPG", "BMP"}) {
        QByteArray dados;
        QBuffer b(&dados);
        b.open(QIODevice::WriteOnly);
        ASSERT_TRUE(origem.save(&b, formato)) << formato;
        // The format name is not passed on, so the reader has to recognise it from the bytes.
        const QImage lida = LerImagemFicha(dados);
        EXPECT_EQ(lida.size(), QSize(30, 20)) << formato;
    }
    // Empty and undecodable data both give a null image, without an exception, so the caller must
    // test isNull.
    EXPECT_TRUE(LerImagemFicha(QByteArray()).isNull());
    EXPECT_TRUE(LerImagemFicha(QByteArray("not a picture at all")).isNull());
}

}  // namespace
