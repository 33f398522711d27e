// Helper of the storage tests (not a test itself): saves accounts or records
// in an SQLite database file, many times in a row, while other processes do
// the same. Prints the first failure and exits 1 on it; 0 when every save
// succeeded.
//
//   tarvo_gravador_concorrente <file> contas <prefix> <count>
//   tarvo_gravador_concorrente <file> registros <prefix> <count>
//   tarvo_gravador_concorrente <file> segurar <prefix> <milliseconds>
//     (takes the file's write lock, prints "seguro", keeps the lock until a
//     line comes on its standard input, or that long at most, then writes a
//     basin named <prefix> and lets go)
//   tarvo_gravador_concorrente <file> contar <prefix> 0
//     (prints how many basins are named <prefix>...; a worker's connection
//     opens and closes first, as the program's lists do)
//   tarvo_gravador_concorrente <file> novobanco - 0
//     (the "Novo Banco de Dados" of a second copy of the program on <file>:
//     prints the refusal and exits 3 when the file is not replaced)
#include "../common/ConexaoArquivoTeste.h"
#include "core/Excecoes.h"
#include "core/RegistrosInventario.h"
#include "core/Usuario.h"
#include "data/DArmazenador.h"
#include "data/DBanco.h"
#include "data/ArquivoDestino.h"
#include "data/DConsulta.h"
#include "data/DUsuario.h"
#include "data/Recurso.h"

#include <QCoreApplication>
#include <QTextStream>

#include <poll.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    QTextStream erro(stderr);
    if (a.size() != 5) {
        erro << "usage: tarvo_gravador_concorrente <file> contas|registros <prefix> <count>\n";
        return 2;
    }
    const QString papel = a[2];
    const QString prefixo = a[3];
    const int vezes = a[4].toInt();
    if (papel == QLatin1String("novobanco")) {
        try {
            ConferirDestino(a[1], TCompanheirosDestino::Remover);
            CriarBancoNovoDestino(a[1], QStringLiteral("admin"), QStringLiteral("senha-do-teste"));
        } catch (const TExcecao &e) {
            QTextStream(stdout) << e.Mensagem() << '\n';
            return 3;
        }
        return 0;
    }
    try {
        TDBanco banco;
        ConectarArquivo(banco, a[1]);
        DefinirUsuarioResponsavel(1, QStringLiteral("admin"));
        if (papel == QLatin1String("contas")) {
            auto arm = banco.CriarArmazenadorUsuario();
            for (int i = 0; i < vezes; ++i) {
                TBUsuario u;
                u.Conta = QStringLiteral("%1%2").arg(prefixo).arg(i);
                u.Nome = u.Conta;
                u.TipoUsuario = NIVEL_USUARIO_TECNICO;
                arm->Salvar(u, QString());
                // And a change of the same account: read, then write again.
                u.Empresa = QStringLiteral("Kerva");
                arm->Salvar(u, QString());
            }
        } else if (papel == QLatin1String("registros")) {
            auto arm = banco.CriarArmazenador(tregBacia);
            for (int i = 0; i < vezes; ++i) {
                TBBacia b;
                b.Importado = AREA_PERMANENTE;
                b.Codigo = i + 1;
                b.Nome = QStringLiteral("%1%2").arg(prefixo).arg(i);
                arm->Salvar(b);
            }
        } else if (papel == QLatin1String("contar")) {
            // A worker's connection comes and goes before the count.
            banco.NovaConexao().reset();
            TDConsulta consulta(banco);
            consulta.Abrir(QStringLiteral("SELECT COUNT(*) AS N FROM Bacia WHERE Nome LIKE ?"),
                           {prefixo + QLatin1Char('%')});
            QTextStream(stdout) << consulta.LerInteiro(QStringLiteral("N")) << '\n';
        } else if (papel == QLatin1String("segurar")) {
            auto arm = banco.CriarArmazenador(tregBacia);
            NaTransacao(banco, [&] {
                QTextStream saida(stdout);
                saida << "seguro\n";
                saida.flush();
                pollfd entrada{0, POLLIN, 0};
                ::poll(&entrada, 1, vezes);
                TBBacia b;
                b.Importado = AREA_PERMANENTE;
                b.Codigo = 99;
                b.Nome = prefixo;
                arm->Salvar(b);
            });
        } else {
            erro << "unknown role " << papel << '\n';
            return 2;
        }
    } catch (const TExcecao &e) {
        erro << papel << ' ' << prefixo << ": " << e.Mensagem() << '\n';
        return 1;
    }
    return 0;
}
