#!/usr/bin/env bash
# Prepares a PostgreSQL server for a team of Tarvo users, the server enforcing
# each user's rights in each database:
#   - the database's own group roles of the three levels (tarvo_<banco>_leitor
#     < tarvo_<banco>_tecnico < tarvo_<banco>_administrador) and the owner of
#     its tables (tarvo_<banco>_dono), none of which logs in, and the role that
#     manages the users' roles (tarvo_gestor); a level in one database gives
#     nothing in another;
#   - the database (UTF-8, ICU locale pt-BR, or C.UTF-8 where the server has
#     no ICU), the program's schema owned by tarvo_<banco>_dono, the privileges
#     of each group (readers read, but of the accounts only the names and
#     levels and their own company, telephone and e-mail; technicians also
#     write the data tables; only administrators read every account whole and
#     write the accounts) and the functions through which an
#     administrator's session creates, changes and drops the roles of the
#     program's users of this database and no other role;
#   - the first administrator's role, its password set from its SCRAM
#     verifier (the password itself never reaches the server, and the
#     verifier reaches it enciphered with a key the server gives the session,
#     so no statement's text holds it).
# A database prepared with the groups of the whole server (tarvo_leitor,
# tarvo_tecnico, tarvo_administrador, tarvo_dono) moves to groups of its own:
# its users keep their logins, at the level of their account in it. Once no
# database uses the groups of the whole server, they are dropped.
# Running it again changes nothing that is in place; it sets the
# administrator's password again (unless that login serves other databases).
# An administrator's name that is a login of another database is taken only
# when the password given opens a connection as that login, the server asking
# for it, after the server refused a made-up one for being wrong; otherwise
# the script ends with status 1 before changing anything. A step that fails
# undoes what the run made (the database and the roles it created), or says
# what is left and the statements that remove it.
#
# Usage (as a superuser, or a role with CREATEROLE and CREATEDB; psql reaches
# the server through PGHOST, PGPORT, PGUSER, PGPASSWORD or ~/.pgpass):
#   tarvo-servidor-postgresql.sh --administrador CONTA [--banco NOME]
#                                [--senha-arquivo ARQUIVO] [--esquema ARQUIVO]
# The administrator's password is read from the terminal (twice), or from the
# first line of ARQUIVO; never from the command line (nor does any secret
# reach a program the script starts on its command line).
set -euo pipefail

uso() {
  sed -n '2,40p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

banco="tarvo"
administrador=""
arquivoSenha=""
esquema=""
while (($#)); do
  case "$1" in
    --banco) banco="${2:?}"; shift 2 ;;
    --administrador) administrador="${2:?}"; shift 2 ;;
    --senha-arquivo) arquivoSenha="${2:?}"; shift 2 ;;
    --esquema) esquema="${2:?}"; shift 2 ;;
    --senha|--senha=*|--password*)
      echo "tarvo-servidor-postgresql: a senha não é lida da linha de comando; use o terminal ou --senha-arquivo" >&2
      exit 2 ;;
    -h|--help) uso ;;
    *) echo "tarvo-servidor-postgresql: opção desconhecida: $1" >&2; uso ;;
  esac
done
[ -n "$administrador" ] || { echo "tarvo-servidor-postgresql: falta --administrador" >&2; uso; }

command -v psql >/dev/null || { echo "tarvo-servidor-postgresql: psql não encontrado" >&2; exit 1; }
command -v python3 >/dev/null || { echo "tarvo-servidor-postgresql: python3 não encontrado" >&2; exit 1; }

# The schema script: given, installed beside this script, or in the source tree.
if [ -z "$esquema" ]; then
  aqui="$(cd "$(dirname "$(readlink -f "$0")")" && pwd)"
  for candidato in "$aqui/esquema/tarvo-postgresql.sql" "$aqui/../share/tarvo/esquema/tarvo-postgresql.sql" \
                   "$aqui/../resources/embutidos/esquema/tarvo-postgresql.sql"; do
    [ -f "$candidato" ] && { esquema="$candidato"; break; }
  done
fi
[ -f "$esquema" ] || { echo "tarvo-servidor-postgresql: script do esquema não encontrado (use --esquema)" >&2; exit 1; }

# The password, from the file or the terminal.
senha=""
if [ -n "$arquivoSenha" ]; then
  [ -r "$arquivoSenha" ] || { echo "tarvo-servidor-postgresql: não foi possível ler $arquivoSenha" >&2; exit 1; }
  IFS= read -r senha <"$arquivoSenha" || true
  senha="${senha%$'\r'}"
else
  [ -r /dev/tty ] || { echo "tarvo-servidor-postgresql: sem terminal; use --senha-arquivo" >&2; exit 1; }
  IFS= read -rs -p "Senha do administrador \"$administrador\": " senha </dev/tty; echo >&2
  IFS= read -rs -p "Confirme a senha: " confirmacao </dev/tty; echo >&2
  [ "$senha" = "$confirmacao" ] || { echo "tarvo-servidor-postgresql: as senhas não conferem" >&2; exit 1; }
  unset confirmacao
fi
[ -n "$senha" ] || { echo "tarvo-servidor-postgresql: a senha não pode ser vazia" >&2; exit 1; }

# The role's name as the program makes it from the account (blanks at both
# ends removed, letters in lower case), and the password's SCRAM-SHA-256
# verifier (SASLprep, 4096 iterations, a random salt), computed here.
papel="$(printf '%s' "$administrador" | python3 -c '
import sys
conta = sys.stdin.read().strip()
print("".join(c.lower() if len(c.lower()) == 1 else c for c in conta), end="")')"
verificador="$(printf '%s' "$senha" | python3 -c '
import base64, hashlib, hmac, os, stringprep, sys, unicodedata
senha = sys.stdin.read()
def saslprep(s):
    m = "".join(" " if stringprep.in_table_c12(c) else c for c in s if not stringprep.in_table_b1(c))
    m = unicodedata.normalize("NFKC", m)
    for c in m:
        if (stringprep.in_table_c12(c) or stringprep.in_table_c21_c22(c) or stringprep.in_table_c3(c)
                or stringprep.in_table_c4(c) or stringprep.in_table_c5(c) or stringprep.in_table_c6(c)
                or stringprep.in_table_c7(c) or stringprep.in_table_c8(c) or stringprep.in_table_c9(c)):
            return s.encode("utf-8")
    return m.encode("utf-8")
sal = os.urandom(16)
salgada = hashlib.pbkdf2_hmac("sha256", saslprep(senha), sal, 4096)
cliente = hmac.new(salgada, b"Client Key", hashlib.sha256).digest()
servidor = hmac.new(salgada, b"Server Key", hashlib.sha256).digest()
b64 = lambda b: base64.b64encode(b).decode()
print("SCRAM-SHA-256$4096:%s$%s:%s" % (b64(sal), b64(hashlib.sha256(cliente).digest()), b64(servidor)), end="")')"
case "$papel" in
  pg_*|tarvo_*|"") echo "tarvo-servidor-postgresql: nome de conta reservado: $administrador" >&2; exit 1 ;;
esac

# The database's groups are named after it: its name must leave room for them.
[ -n "$banco" ] || { echo "tarvo-servidor-postgresql: falta o nome do banco de dados" >&2; exit 1; }
if [ "$(printf '%s' "tarvo_${banco}_administrador" | wc -c)" -gt 63 ]; then
  echo "tarvo-servidor-postgresql: nome de banco de dados longo demais para os seus grupos (no máximo 43 bytes): $banco" >&2
  exit 1
fi

psqlq() { psql -X -q -v ON_ERROR_STOP=1 "$@"; }

# What this run made, undone when a later step fails (the database first,
# which its owner's role owns, then the memberships it gave the role that runs
# it, then the roles), or named with the statements that remove it when the
# server can no longer be reached; and the run's private folder (the
# verifier and the session's key of the last step, in files only this user
# reads), always removed.
bancoCriado=0
papeisCriados=()
membrosDados=()
executor=""
pastaTemporaria=""
citar() { printf '"%s"' "${1//\"/\"\"}"; }
desfazer() {
  local restos=() r
  if [ "$bancoCriado" = 1 ]; then
    # A session that was on it may still be ending (a busy server lets its
    # backends go a moment after their clients, an autovacuum worker among
    # them): the removal is tried again for a while before it is given up.
    local tentativa apagado=0
    for tentativa in 1 2 3 4 5 6 7 8 9 10; do
      if psqlq -d postgres -v banco="$banco" >/dev/null 2>&1 <<'SQL'
DROP DATABASE IF EXISTS :"banco" WITH (FORCE);
SQL
      then
        apagado=1
        break
      fi
      sleep "$tentativa"
    done
    [ "$apagado" = 1 ] || restos+=("DROP DATABASE $(citar "$banco");")
  fi
  for r in "${membrosDados[@]}"; do
    psqlq -d postgres -v papel="$r" >/dev/null 2>&1 <<'SQL' && continue
REVOKE :"papel" FROM CURRENT_USER;
SQL
    restos+=("REVOKE $(citar "$r") FROM $(citar "$executor");")
  done
  for r in "${papeisCriados[@]}"; do
    # tarvo_gestor stays when another run took it meanwhile (it then owns
    # the functions of that run's database).
    psqlq -d postgres -v papel="$r" >/dev/null 2>&1 <<'SQL' && continue
SELECT set_config('tarvo.papel', :'papel', false) \g /dev/null
DO $$
BEGIN
  EXECUTE format('DROP ROLE IF EXISTS %I', current_setting('tarvo.papel'));
EXCEPTION WHEN dependent_objects_still_exist THEN
  IF current_setting('tarvo.papel') <> 'tarvo_gestor' THEN
    RAISE;
  END IF;
END
$$;
SQL
    restos+=("DROP ROLE $(citar "$r");")
  done
  if ((${#restos[@]})); then
    echo "tarvo-servidor-postgresql: a preparação falhou e não pôde ser desfeita: ficaram no servidor, sem uso, o que estes comandos removem (como superusuário): ${restos[*]}" >&2
  elif [ "$bancoCriado" = 1 ] || ((${#papeisCriados[@]} + ${#membrosDados[@]})); then
    echo "tarvo-servidor-postgresql: a preparação falhou; o que esta execução fez no servidor foi desfeito" >&2
  fi
}
aoSair() {
  local status=$?
  trap - EXIT
  [ -z "$pastaTemporaria" ] || rm -rf "$pastaTemporaria"
  [ "$status" -eq 0 ] || desfazer
  exit "$status"
}
trap aoSair EXIT
trap 'exit 130' INT TERM HUP
pastaTemporaria="$(umask 077 && mktemp -d "${TMPDIR:-/tmp}/tarvo-servidor.XXXXXX")"

# 0. An administrator's name that is a login of another database of the
#    server is taken only with that login's own password: someone who
#    administers another database could have made it, with a password of his
#    choosing, and the login would then open this one as its administrator.
#    The password given must open a connection as that login, through the
#    server and route this script uses, the server asking for it; and a
#    connection with a password made up here must be refused for that
#    password first, or that route lets the login in without checking
#    passwords and proves nothing. Refused, nothing on the server has changed.
login="$(psqlq -d postgres -tA -F '|' -v papel="$papel" -v banco="$banco" <<'SQL'
SELECT EXISTS (SELECT 1 FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid
               WHERE m.member = r.oid AND NOT g.rolcanlogin
               AND g.rolname ~ '^tarvo_(.+_)?(leitor|tecnico|administrador)$'
               AND g.rolname NOT IN ('tarvo_' || :'banco' || '_leitor', 'tarvo_' || :'banco' || '_tecnico',
                                     'tarvo_' || :'banco' || '_administrador')),
       (SELECT d.datname FROM pg_database d
        WHERE d.datallowconn AND NOT d.datistemplate AND has_database_privilege(r.oid, d.oid, 'CONNECT')
        -- (first one that lets it in through one of its groups)
        ORDER BY EXISTS (SELECT 1 FROM aclexplode(d.datacl) a WHERE a.privilege_type = 'CONNECT'
                         AND a.grantee <> 0 AND pg_has_role(r.oid, a.grantee, 'MEMBER')) DESC,
                 d.datname = 'postgres', d.datname
        LIMIT 1)
FROM pg_roles r WHERE r.rolname = :'papel' AND r.rolcanlogin;
SQL
)"
conexao="${login#*|}"
provado=0
if [ "${login%%|*}" = "t" ]; then
  recusa="tarvo-servidor-postgresql: a conta \"$papel\" é um login de outro banco de dados do servidor: só entra neste com a senha dela"
  [ -n "${conexao:-}" ] || {
    echo "$recusa, e não há banco de dados a que ela se conecte para conferi-la; nada foi mudado no servidor" >&2
    exit 1
  }
  # Both connections are made by libpq, the library psql connects through,
  # with the same PGHOST, PGPORT and the rest of psql's environment, from
  # python3; the password given reaches it through a pipe and the made-up
  # one is made there, so that neither is on a command line. libpq says
  # whether the server asked for a password, and, with its messages made
  # verbose, the SQLSTATE of the server's refusal.
  #
  # Only SQLSTATE 28P01 (invalid_password), from a server that asked for the
  # password, is the made-up password's refusal: the server raises it only
  # when a route of the password methods (password, md5, scram-sha-256)
  # refuses the password, before any other check. Every other answer proves
  # nothing of the route: a refusal for want of a connection slot, for the
  # role's or the database's connection limit or for a role that may not log
  # in comes after a trust route has let the login in, and whoever holds
  # those slots or limits can lift them before the second connection; 28000
  # is shared by those and by the routes that refuse the login before any
  # password (peer, ident, reject, no line), on which no password can be
  # proved anyway; a network error, or no server, says nothing. The message
  # texts are not read: the server writes them in its own language.
  #
  # And the password given proves only where the server asked for it and
  # took it: a connection made without the server asking for a password
  # (libpq may try a second route, without SSL, after a refusal on the first)
  # proves nothing.
  #
  # Status: 0 proved; 3 the made-up password, or the given one without the
  # server asking for it, let in; 4 the made-up password refused for another
  # reason; 5 the given password refused; 6 the given password taken and the
  # connection refused for a connection limit (SQLSTATE 53300: the role's,
  # the database's, or the server's slots); 9 no libpq. The server's answer on
  # the output.
  if resposta="$(printf '%s' "$senha" | python3 -c '
import base64, ctypes, ctypes.util, os, re, select, sys, time
senha = sys.stdin.buffer.read()
papel, banco = sys.argv[1], sys.argv[2]
pq = None
for nome in ("libpq.so.5", ctypes.util.find_library("pq")):
    try:
        pq = ctypes.CDLL(nome) if nome else None
    except OSError:
        pq = None
    if pq is not None:
        break
if pq is None:
    sys.exit(9)
P = ctypes.c_void_p
pq.PQconnectStartParams.restype = P
pq.PQconnectStartParams.argtypes = (ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_char_p), ctypes.c_int)
for f in ("PQconnectPoll", "PQstatus", "PQsocket", "PQconnectionUsedPassword"):
    getattr(pq, f).argtypes = (P,)
pq.PQsetErrorVerbosity.argtypes = (P, ctypes.c_int)
pq.PQerrorMessage.argtypes = (P,)
pq.PQerrorMessage.restype = ctypes.c_char_p
pq.PQfinish.argtypes = (P,)
pq.PQfinish.restype = None
espera = os.environ.get("PGCONNECT_TIMEOUT", "").strip()
espera = max(2, int(espera)) if espera.isdigit() and int(espera) > 0 else None
# A connection as the login to the database with the password s (libpq
# reads the rest from the environment, as psql does): whether it opened,
# whether the server asked for the password, and the server'"'"'s answer.
def conectar(s):
    chaves = (ctypes.c_char_p * 5)(b"user", b"dbname", b"password", b"fallback_application_name", None)
    valores = (ctypes.c_char_p * 5)(papel.encode(), banco.encode(), s, b"tarvo-servidor-postgresql", None)
    c = pq.PQconnectStartParams(chaves, valores, 0)
    if not c:
        sys.exit(9)
    try:
        pq.PQsetErrorVerbosity(c, 2)  # PQERRORS_VERBOSE: the SQLSTATE after the severity
        fim = None if espera is None else time.monotonic() + espera
        estado = 0 if pq.PQstatus(c) == 1 else 2  # CONNECTION_BAD; else PGRES_POLLING_WRITING
        esgotado = ""
        while estado not in (0, 3):  # PGRES_POLLING_FAILED, PGRES_POLLING_OK
            s = pq.PQsocket(c)
            if s < 0:
                break
            resto = None if fim is None else fim - time.monotonic()
            if resto is not None and resto <= 0:
                esgotado = "tempo esgotado ao conectar (PGCONNECT_TIMEOUT)\n"
                break
            if select.select([s] if estado == 1 else [], [s] if estado != 1 else [], [], resto) == ([], [], []):
                continue
            estado = pq.PQconnectPoll(c)
        resposta = (pq.PQerrorMessage(c) or b"").decode("utf-8", "replace") + esgotado
        return estado == 3, pq.PQconnectionUsedPassword(c) == 1, resposta
    finally:
        pq.PQfinish(c)
def dizer(resposta, status):
    for linha in resposta.splitlines():
        if linha.strip() and not linha.startswith("LOCATION:"):
            print("  " + linha.strip())
    sys.exit(status)
aberta, pediu, resposta = conectar(base64.b64encode(os.urandom(24)))
if aberta:
    dizer("", 3)
codigos = re.findall(r"[^\s:]+:  ([0-9A-Z]{5}): ", resposta)
if not (pediu and codigos and all(c == "28P01" for c in codigos)):
    dizer(resposta, 4)
aberta, pediu, resposta = conectar(senha)
if not aberta:
    # Refused after the password was taken, for a connection limit (the
    # role'"'"'s, the database'"'"'s or the server'"'"'s slots: 53300), is no
    # refusal of the password.
    if "53300" in re.findall(r"[^\s:]+:  ([0-9A-Z]{5}): ", resposta):
        dizer(resposta, 6)
    dizer(resposta, 5)
if not pediu:
    dizer("", 3)
' "$papel" "$conexao")"; then
    status=0
  else
    status=$?
  fi
  case "$status" in
    0) ;;
    3) echo "$recusa, e o servidor a deixa entrar no banco de dados \"$conexao\" sem conferir a senha pelo caminho desta conexão (PGHOST): a senha não pode ser provada por ele; nada foi mudado no servidor" >&2
       exit 1 ;;
    4) echo "$recusa, e o servidor recusou a conexão dela ao banco de dados \"$conexao\" com uma senha inventada por outro motivo que não a senha (a resposta dele abaixo): só a recusa da senha prova que o caminho desta conexão (PGHOST) confere as senhas; nada foi mudado no servidor" >&2
       printf '%s\n' "$resposta" >&2
       exit 1 ;;
    5) echo "$recusa, e a senha dada não a conecta ao banco de dados \"$conexao\"; nada foi mudado no servidor" >&2
       printf '%s\n' "$resposta" >&2
       exit 1 ;;
    6) limites="$(psqlq -d postgres -tA -F '|' -v papel="$papel" -v banco="$conexao" <<'SQL'
SELECT (SELECT rolconnlimit FROM pg_roles WHERE rolname = :'papel'),
       (SELECT count(*) FROM pg_stat_activity WHERE usename = :'papel'),
       (SELECT datconnlimit FROM pg_database WHERE datname = :'banco'),
       current_setting('max_connections');
SQL
)" || limites=""
       IFS='|' read -r limitePapel abertasPapel limiteBanco maximo <<<"$limites" || true
       echo "$recusa, e o servidor recusou a conexão dela ao banco de dados \"$conexao\" pelo limite de conexões, não pela senha: o limite do papel \"$papel\" é ${limitePapel:-?} (-1: nenhum) e ele tem ${abertasPapel:-?} abertas; o do banco de dados \"$conexao\" é ${limiteBanco:-?} (-1: nenhum); max_connections do servidor é ${maximo:-?}. Feche conexões dela ou aumente o limite (ALTER ROLE ... CONNECTION LIMIT) e rode de novo; nada foi mudado no servidor" >&2
       printf '%s\n' "$resposta" >&2
       exit 1 ;;
    9) echo "$recusa, e python3 não achou a biblioteca libpq (a do psql) para conferi-la; nada foi mudado no servidor" >&2
       exit 1 ;;
    *) echo "$recusa, e a conferência dela falhou; nada foi mudado no servidor" >&2
       printf '%s\n' "$resposta" >&2
       exit 1 ;;
  esac
  provado=1
fi
unset senha

# 1. The database's roles (two runs at once take turns here); for the
#    undoing, those this run makes and the memberships it gives the role that
#    runs it in roles that were there.
criados="$(psqlq -d postgres -tA -v banco="$banco" <<'SQL'
SELECT pg_advisory_lock(72064) \g /dev/null
SELECT set_config('tarvo.banco', :'banco', false) \g /dev/null
SELECT 'executor:' || current_user
UNION ALL
SELECT 'papel:' || r FROM unnest(ARRAY['tarvo_' || :'banco' || '_dono', 'tarvo_' || :'banco' || '_leitor',
                                       'tarvo_' || :'banco' || '_tecnico', 'tarvo_' || :'banco' || '_administrador',
                                       'tarvo_gestor']) r
WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r)
UNION ALL
SELECT 'membro:' || g.rolname FROM pg_roles g
WHERE g.rolname IN ('tarvo_' || :'banco' || '_dono', 'tarvo_gestor')
AND NOT EXISTS (SELECT 1 FROM pg_auth_members m WHERE m.roleid = g.oid
                AND m.member = (SELECT oid FROM pg_roles WHERE rolname = current_user));
DO $$
DECLARE
  prefixo CONSTANT text := 'tarvo_' || current_setting('tarvo.banco') || '_';
  r text;
BEGIN
  FOREACH r IN ARRAY ARRAY['dono', 'leitor', 'tecnico', 'administrador'] LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = prefixo || r) THEN
      EXECUTE format('CREATE ROLE %I NOLOGIN', prefixo || r);
    END IF;
  END LOOP;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'tarvo_gestor') THEN
    CREATE ROLE tarvo_gestor NOLOGIN CREATEROLE;
  END IF;
  SET LOCAL client_min_messages = warning;
  EXECUTE format('GRANT %I TO %I', prefixo || 'leitor', prefixo || 'tecnico');
  EXECUTE format('GRANT %I TO %I', prefixo || 'tecnico', prefixo || 'administrador');
  EXECUTE format('GRANT %I, %I, %I TO tarvo_gestor WITH ADMIN OPTION', prefixo || 'leitor', prefixo || 'tecnico',
                 prefixo || 'administrador');
  -- Whoever runs this script loads the schema as its owner and hands the
  -- functions to tarvo_gestor.
  EXECUTE format('GRANT %I, tarvo_gestor TO CURRENT_USER', prefixo || 'dono');
END
$$;
SQL
)"
while IFS= read -r linha; do
  case "$linha" in
    executor:*) executor="${linha#executor:}" ;;
    papel:*) papeisCriados+=("${linha#papel:}") ;;
    membro:*) membrosDados+=("${linha#membro:}") ;;
  esac
done <<<"$criados"

# 2. The database, if it is not there yet: letters folded by ICU's pt-BR
#    (or C.UTF-8 on a server without ICU), whatever the cluster's locale.
dono="tarvo_${banco}_dono"
existe="$(psqlq -d postgres -tA -v banco="$banco" <<'SQL'
SELECT count(*) FROM pg_database WHERE datname = :'banco';
SQL
)"
if [ "$existe" = "0" ]; then
  if ! psqlq -d postgres -v banco="$banco" -v dono="$dono" 2>/dev/null <<'SQL'
CREATE DATABASE :"banco" OWNER :"dono" ENCODING 'UTF8' LOCALE_PROVIDER icu ICU_LOCALE 'pt-BR' TEMPLATE template0;
SQL
  then
    psqlq -d postgres -v banco="$banco" -v dono="$dono" <<'SQL'
CREATE DATABASE :"banco" OWNER :"dono" ENCODING 'UTF8' LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8' TEMPLATE template0;
SQL
  fi
  bancoCriado=1
fi

# 3. The schema, owned by the database's owner, in one transaction, if not
#    loaded yet.
carregado="$(psqlq -d "$banco" -tA <<'SQL'
SELECT count(*) FROM pg_tables WHERE schemaname = 'public' AND tablename = 'versao';
SQL
)"
if [ "$carregado" = "0" ]; then
  psqlq -d "$banco" -1 -c "SET ROLE $(citar "$dono")" -f "$esquema"
fi

# 4. The privileges of each group, and the functions of the users' roles,
#    in one transaction.
psqlq -d "$banco" -1 -f - <<'SQL'
SET client_min_messages = warning;
SELECT set_config('tarvo.prefixo', 'tarvo_' || current_database() || '_', false) \g /dev/null

-- A database prepared for the groups of the whole server: it and its
-- objects pass to its own owner, the old groups lose every right in it, and
-- each user's role joins the group of its account's level here.
DO $$
DECLARE
  prefixo CONSTANT text := current_setting('tarvo.prefixo');
  antigo oid := (SELECT oid FROM pg_roles WHERE rolname = 'tarvo_dono');
  objeto record;
  g text;
  grupos CONSTANT text[] := ARRAY['leitor', 'tecnico', 'administrador'];
BEGIN
  IF antigo IS NOT NULL THEN
    IF (SELECT datdba FROM pg_database WHERE datname = current_database()) = antigo THEN
      EXECUTE format('ALTER DATABASE %I OWNER TO %I', current_database(), prefixo || 'dono');
    END IF;
    FOR objeto IN SELECT c.oid, c.relname FROM pg_class c WHERE c.relnamespace = 'public'::regnamespace
                  AND c.relkind IN ('r', 'p', 'v', 'm', 'f', 'S') ORDER BY c.relkind = 'S' LOOP
      -- (A sequence of a column has passed with its table.)
      IF (SELECT relowner FROM pg_class WHERE oid = objeto.oid) = antigo THEN
        EXECUTE format('ALTER TABLE public.%I OWNER TO %I', objeto.relname, prefixo || 'dono');
      END IF;
    END LOOP;
    FOR objeto IN SELECT p.oid FROM pg_proc p WHERE p.pronamespace = 'public'::regnamespace AND p.proowner = antigo LOOP
      EXECUTE format('ALTER ROUTINE %s OWNER TO %I', objeto.oid::regprocedure, prefixo || 'dono');
    END LOOP;
  END IF;
  FOREACH g IN ARRAY grupos LOOP
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'tarvo_' || g) THEN
      EXECUTE format('REVOKE ALL ON DATABASE %I FROM %I', current_database(), 'tarvo_' || g);
      EXECUTE format('REVOKE ALL ON SCHEMA public FROM %I', 'tarvo_' || g);
      EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA public FROM %I', 'tarvo_' || g);
      EXECUTE format('REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM %I', 'tarvo_' || g);
      EXECUTE format('REVOKE ALL ON ALL FUNCTIONS IN SCHEMA public FROM %I', 'tarvo_' || g);
    END IF;
  END LOOP;
  IF to_regclass('public.usuario') IS NOT NULL THEN
    FOR objeto IN SELECT r.rolname, MAX(u.TipoUsuario) AS nivel FROM public.Usuario u
                  JOIN pg_roles r ON r.rolname = lower(btrim(u.Conta))
                  WHERE u.TipoUsuario BETWEEN 1 AND 3 AND EXISTS (
                    SELECT 1 FROM pg_auth_members m JOIN pg_roles x ON x.oid = m.roleid
                    WHERE m.member = r.oid AND x.rolname IN ('tarvo_leitor', 'tarvo_tecnico', 'tarvo_administrador'))
                  AND NOT EXISTS (
                    SELECT 1 FROM pg_auth_members m JOIN pg_roles x ON x.oid = m.roleid
                    WHERE m.member = r.oid AND x.rolname LIKE replace(prefixo, '_', '\_') || '%')
                  GROUP BY r.rolname LOOP
      EXECUTE format('GRANT %I TO %I', prefixo || grupos[objeto.nivel], objeto.rolname);
    END LOOP;
  END IF;
END
$$;

-- The indexes the sort of the daily-mean folders by their mean reads, in a
-- database whose schema was loaded before they were part of it.
CREATE INDEX IF NOT EXISTS IDX_Cotas_Media ON public.Cotas
  (Removido, Importado, Temporario, MediaDiaria, Media, RegistroID);
CREATE INDEX IF NOT EXISTS IDX_Vazoes_Media ON public.Vazoes
  (Removido, Importado, Temporario, MediaDiaria, Media, RegistroID);

-- The view of the own account's row: the company, telephone and e-mail a
-- reader or a technician may read of its own account only. The account
-- names the role in lower case, whatever the database's locale folds: the
-- comparison takes a collation that folds accented capitals where the
-- database's own does not.
DO $$
DECLARE
  maiusculas CONSTANT text := chr(193) || chr(195) || chr(199) || chr(201) || chr(212);
  minusculas CONSTANT text := chr(225) || chr(227) || chr(231) || chr(233) || chr(244);
  colacao text := NULL;
  c text;
  dobra boolean;
BEGIN
  IF lower(maiusculas) <> minusculas THEN
    FOREACH c IN ARRAY ARRAY['und-x-icu', 'pt-BR-x-icu', 'C.utf8', 'C.UTF-8', 'pt_BR.utf8'] LOOP
      IF EXISTS (SELECT 1 FROM pg_collation WHERE collname = c
                 AND collencoding IN (-1, pg_char_to_encoding(getdatabaseencoding()))) THEN
        EXECUTE format('SELECT lower(%L COLLATE %I) = %L', maiusculas, c, minusculas) INTO dobra;
        IF dobra THEN
          colacao := c;
          EXIT;
        END IF;
      END IF;
    END LOOP;
  END IF;
  EXECUTE format('CREATE OR REPLACE VIEW public.UsuarioProprio WITH (security_barrier) AS '
                 'SELECT UsuarioID, Empresa, Telefone, Email, Senha FROM public.Usuario '
                 'WHERE lower(btrim(Conta)%s) = CAST(session_user AS text)',
                 CASE WHEN colacao IS NULL THEN '' ELSE format(' COLLATE %I', colacao) END);
  EXECUTE format('ALTER VIEW public.UsuarioProprio OWNER TO %I', current_setting('tarvo.prefixo') || 'dono');
END
$$;

DO $$
DECLARE
  prefixo CONSTANT text := current_setting('tarvo.prefixo');
  t text;
BEGIN
  EXECUTE format('REVOKE ALL ON DATABASE %I FROM PUBLIC', current_database());
  EXECUTE format('GRANT CONNECT, TEMPORARY ON DATABASE %I TO %I', current_database(), prefixo || 'leitor');
  REVOKE ALL ON SCHEMA public FROM PUBLIC;
  EXECUTE format('GRANT USAGE ON SCHEMA public TO %I', prefixo || 'leitor');
  EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA public TO %I', prefixo || 'leitor');
  FOR t IN SELECT tablename FROM pg_tables WHERE schemaname = 'public'
           AND tablename NOT IN ('usuario', 'versao', 'identificadores') LOOP
    EXECUTE format('GRANT INSERT, UPDATE, DELETE ON public.%I TO %I', t, prefixo || 'tecnico');
  END LOOP;
  EXECUTE format('GRANT UPDATE (RegistroID, ImagemID) ON public.Identificadores TO %I', prefixo || 'tecnico');
  EXECUTE format('GRANT UPDATE (UsuarioID) ON public.Identificadores TO %I', prefixo || 'administrador');
  EXECUTE format('GRANT INSERT, UPDATE, DELETE ON public.Usuario TO %I', prefixo || 'administrador');
  -- Readers and technicians read the accounts' names and levels, and their
  -- own company, telephone and e-mail through the view; administrators
  -- read every account whole.
  EXECUTE format('REVOKE SELECT ON public.Usuario FROM %I', prefixo || 'leitor');
  EXECUTE format('GRANT SELECT (UsuarioID, TipoUsuario, Nome, Departamento, Conta) ON public.Usuario TO %I',
                 prefixo || 'leitor');
  EXECUTE format('GRANT SELECT ON public.Usuario TO %I', prefixo || 'administrador');
END
$$;

-- The functions below pass to tarvo_gestor, and a new owner must be allowed
-- to create in the schema (a superuser is not asked, a role with CREATEROLE
-- and CREATEDB is): tarvo_gestor may, in this transaction only.
SELECT set_config('tarvo.gestor_cria', CAST(NOT has_schema_privilege('tarvo_gestor', 'public', 'CREATE') AS text),
                  false) \g /dev/null
DO $$
BEGIN
  IF current_setting('tarvo.gestor_cria')::boolean THEN
    GRANT CREATE ON SCHEMA public TO tarvo_gestor;
  END IF;
END
$$;

-- The groups of the levels of this database, by level.
CREATE OR REPLACE FUNCTION public.tarvo_grupos() RETURNS text[]
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $f$
  SELECT ARRAY['tarvo_' || current_database() || '_leitor', 'tarvo_' || current_database() || '_tecnico',
               'tarvo_' || current_database() || '_administrador'];
$f$;

-- True when the role is a member of a group of the program other than this
-- database's (another database's, or one of the whole server still in use):
-- its login and password serve there too.
CREATE OR REPLACE FUNCTION public.tarvo_papel_de_outro_banco(nome text) RETURNS boolean
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $f$
  SELECT EXISTS (SELECT 1 FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid
                 JOIN pg_roles r ON r.oid = m.member
                 WHERE r.rolname = nome AND g.rolname ~ '^tarvo_(.+_)?(leitor|tecnico|administrador)$'
                 AND NOT g.rolcanlogin AND g.rolname <> ALL (public.tarvo_grupos()));
$f$;

-- A role the functions may change: a user's role of this program (a member
-- of the level groups of the program's databases and of nothing else, no
-- member of its own, logging in, without any of the server's powers).
CREATE OR REPLACE FUNCTION public.tarvo_conferir_papel(nome text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  p pg_roles%ROWTYPE;
BEGIN
  SELECT * INTO p FROM pg_roles WHERE rolname = nome;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  IF p.rolsuper OR p.rolcreaterole OR p.rolcreatedb OR p.rolreplication OR p.rolbypassrls OR NOT p.rolcanlogin
     OR NOT EXISTS (SELECT 1 FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid
                    WHERE m.member = p.oid AND NOT g.rolcanlogin
                    AND g.rolname ~ '^tarvo_(.+_)?(leitor|tecnico|administrador)$')
     OR EXISTS (SELECT 1 FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid
                WHERE m.member = p.oid AND (g.rolcanlogin
                OR g.rolname !~ '^tarvo_(.+_)?(leitor|tecnico|administrador)$'))
     OR EXISTS (SELECT 1 FROM pg_auth_members m JOIN pg_roles x ON x.oid = m.member
                WHERE m.roleid = p.oid AND x.rolname <> 'tarvo_gestor') THEN
    RAISE EXCEPTION 'o papel "%" do servidor não é de um usuário do Tarvo', nome;
  END IF;
END
$f$;

-- The proof that a session knows the password of a login of other
-- databases that joins this one: the server's own SCRAM check. The login's
-- verifier stays in pg_authid. tarvo_desafio_login gives what the server's
-- log-in gives every client (the verifier's iteration count and salt) and a
-- text of this session alone ("iteracoes:sal:texto"); the session sends back
-- the login's client key added by exclusive or to the HMAC-SHA-256 of that
-- text under the stored key (core/Senhas.h, ProvaScram), which holds neither
-- the password nor a key and proves nothing in another session: a proof read
-- in a log serves nobody. Only a superuser reads pg_authid: in a database
-- prepared by another role the functions refuse every join, and a
-- superuser's functions, once in place, stay.
DO $$
DECLARE
  dono CONSTANT text := (SELECT pg_get_userbyid(proowner) FROM pg_proc
                         WHERE oid = to_regprocedure('public.tarvo_conferir_prova_login(text,text)'));
BEGIN
  IF (SELECT rolsuper FROM pg_roles WHERE rolname = current_user) THEN
    CREATE OR REPLACE FUNCTION public.tarvo_hmac_sha256(chave bytea, mensagem bytea) RETURNS bytea
    LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = pg_catalog, pg_temp AS $g$
    DECLARE
      k bytea := chave;
      interna bytea;
      externa bytea;
    BEGIN
      IF length(k) > 64 THEN
        k := sha256(k);
      END IF;
      k := k || decode(repeat('00', 64 - length(k)), 'hex');
      interna := k;
      externa := k;
      FOR n IN 0 .. 63 LOOP
        interna := set_byte(interna, n, get_byte(k, n) # 54);
        externa := set_byte(externa, n, get_byte(k, n) # 92);
      END LOOP;
      RETURN sha256(externa || sha256(interna || mensagem));
    END
    $g$;
    -- The session's text: the database, the login, the server process and
    -- the moment it started (no other session has both).
    CREATE OR REPLACE FUNCTION public.tarvo_texto_da_sessao(nome text) RETURNS text
    LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $g$
      SELECT format('tarvo:%s:%s:%s:%s', current_database(), nome, pg_backend_pid(),
                    (SELECT CAST(extract(epoch FROM a.backend_start) AS text) FROM pg_stat_activity a
                     WHERE a.pid = pg_backend_pid()));
    $g$;
    CREATE OR REPLACE FUNCTION public.tarvo_desafio_login(nome text) RETURNS text
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $g$
    DECLARE
      v text;
    BEGIN
      SELECT a.rolpassword INTO v FROM pg_authid a
      WHERE a.rolname = nome AND a.rolcanlogin AND NOT a.rolsuper
      AND EXISTS (SELECT 1 FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid
                  WHERE m.member = a.oid AND NOT g.rolcanlogin
                  AND g.rolname ~ '^tarvo_(.+_)?(leitor|tecnico|administrador)$');
      IF v IS NULL OR v !~ '^SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/]+=*\$[A-Za-z0-9+/]+=*:[A-Za-z0-9+/]+=*$' THEN
        RAISE EXCEPTION 'o servidor não pode conferir a senha da conta "%"', nome;
      END IF;
      RETURN split_part(v, '$', 2) || ':' || public.tarvo_texto_da_sessao(nome);
    END
    $g$;
    CREATE OR REPLACE FUNCTION public.tarvo_conferir_prova_login(nome text, prova text) RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $g$
    DECLARE
      v text;
      guardada bytea;
      assinatura bytea;
      chave bytea;
    BEGIN
      SELECT rolpassword INTO v FROM pg_authid WHERE rolname = nome;
      IF v IS NULL OR v !~ '^SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/]+=*\$[A-Za-z0-9+/]+=*:[A-Za-z0-9+/]+=*$'
         OR prova IS NULL OR prova !~ '^[0-9a-f]{64}$' THEN
        RETURN false;
      END IF;
      guardada := decode(split_part(split_part(v, '$', 3), ':', 1), 'base64');
      assinatura := public.tarvo_hmac_sha256(guardada, convert_to(public.tarvo_texto_da_sessao(nome), 'UTF8'));
      chave := decode(prova, 'hex');
      FOR n IN 0 .. 31 LOOP
        chave := set_byte(chave, n, get_byte(chave, n) # get_byte(assinatura, n));
      END LOOP;
      RETURN sha256(chave) = guardada;
    END
    $g$;
    -- (Made by another role before: its own from now on.)
    EXECUTE format('ALTER FUNCTION public.tarvo_desafio_login(text) OWNER TO %I', current_user);
    EXECUTE format('ALTER FUNCTION public.tarvo_conferir_prova_login(text, text) OWNER TO %I', current_user);
  ELSIF dono IS NULL OR dono = 'tarvo_gestor' THEN
    CREATE OR REPLACE FUNCTION public.tarvo_desafio_login(nome text) RETURNS text
    LANGUAGE plpgsql STABLE SET search_path = pg_catalog, pg_temp AS $g$
    BEGIN
      RAISE EXCEPTION 'o servidor não confere a senha de um login de outro banco de dados: este banco de dados não foi preparado por um superusuário';
    END
    $g$;
    CREATE OR REPLACE FUNCTION public.tarvo_conferir_prova_login(nome text, prova text) RETURNS boolean
    LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $g$
      SELECT false;
    $g$;
    ALTER FUNCTION public.tarvo_desafio_login(text) OWNER TO tarvo_gestor;
    ALTER FUNCTION public.tarvo_conferir_prova_login(text, text) OWNER TO tarvo_gestor;
  ELSE
    RETURN;
  END IF;
  REVOKE ALL ON FUNCTION public.tarvo_desafio_login(text) FROM PUBLIC;
  REVOKE ALL ON FUNCTION public.tarvo_conferir_prova_login(text, text) FROM PUBLIC;
  EXECUTE format('GRANT EXECUTE ON FUNCTION public.tarvo_desafio_login(text) TO %I',
                 current_setting('tarvo.prefixo') || 'administrador');
  GRANT EXECUTE ON FUNCTION public.tarvo_conferir_prova_login(text, text) TO tarvo_gestor;
END
$$;

-- Creates the role novo (or renames antigo to it), sets its password from
-- its SCRAM verifier when one is given, and makes it a member of the group
-- of its level in this database only. The verifier comes enciphered
-- ("cifrado:" and its bytes in hexadecimal, each 32 added by exclusive or to
-- the SHA-256 of the session's key, a colon and the block's number) with the
-- key the session took from the setting tarvo.chave_senha, which it is
-- given in a query's result: no statement's text, and so no log, holds it.
-- A login that serves other databases keeps its name and its password, and
-- joins this one only with the proof of its password (verificador "prova:"
-- and the proof in hexadecimal, as tarvo_conferir_prova_login takes it), or
-- by the hand of a role that may manage every role (the preparation script).
CREATE OR REPLACE FUNCTION public.tarvo_gravar_papel(antigo text, novo text, verificador text, nivel integer)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  grupos CONSTANT text[] := public.tarvo_grupos();
  g text;
  membro boolean;
  chave text;
  cifra bytea;
  fluxo bytea := ''::bytea;
  claro text;
  prova text;
BEGIN
  IF nivel IS NULL OR nivel NOT BETWEEN 1 AND 3 THEN
    RAISE EXCEPTION 'nível de usuário inválido: %', nivel;
  END IF;
  IF novo IS NULL OR novo = '' OR novo LIKE 'pg\_%' OR novo LIKE 'tarvo\_%' THEN
    RAISE EXCEPTION 'nome de conta reservado: "%"', novo;
  END IF;
  IF verificador LIKE 'prova:%' THEN
    prova := substr(verificador, 7);
  ELSIF verificador LIKE 'cifrado:%' THEN
    chave := current_setting('tarvo.chave_senha', true);
    PERFORM set_config('tarvo.chave_senha', '', false);
    IF COALESCE(chave, '') = '' THEN
      RAISE EXCEPTION 'a senha chegou sem a chave da sessão';
    END IF;
    BEGIN
      cifra := decode(substr(verificador, 9), 'hex');
      FOR i IN 0 .. (length(cifra) - 1) / 32 LOOP
        fluxo := fluxo || sha256(convert_to(chave || ':' || i, 'UTF8'));
      END LOOP;
      FOR i IN 0 .. length(cifra) - 1 LOOP
        cifra := set_byte(cifra, i, get_byte(cifra, i) # get_byte(fluxo, i));
      END LOOP;
      claro := convert_from(cifra, 'UTF8');
    EXCEPTION WHEN OTHERS THEN
      claro := NULL;
    END;
  ELSE
    claro := verificador;
  END IF;
  IF verificador IS NOT NULL AND prova IS NULL AND (claro IS NULL OR claro NOT LIKE 'SCRAM-SHA-256$%') THEN
    RAISE EXCEPTION 'a senha só é aceita como verificador SCRAM-SHA-256';
  END IF;
  IF antigo IS NOT NULL AND antigo <> novo AND EXISTS (SELECT 1 FROM pg_roles WHERE rolname = antigo) THEN
    PERFORM public.tarvo_conferir_papel(antigo);
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = novo) THEN
      RAISE EXCEPTION 'já existe no servidor um papel "%"', novo;
    END IF;
    IF public.tarvo_papel_de_outro_banco(antigo) THEN
      RAISE EXCEPTION 'a conta "%" também é usada em outro banco de dados do servidor: o seu nome não pode mudar', antigo;
    END IF;
    EXECUTE format('ALTER ROLE %I RENAME TO %I', antigo, novo);
  ELSIF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = novo) THEN
    PERFORM public.tarvo_conferir_papel(novo);
    IF public.tarvo_papel_de_outro_banco(novo)
       AND NOT EXISTS (SELECT 1 FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.member
                       JOIN pg_roles x ON x.oid = m.roleid WHERE r.rolname = novo AND x.rolname = ANY (grupos))
       AND NOT (SELECT rolsuper OR rolcreaterole FROM pg_roles WHERE rolname = session_user)
       AND NOT COALESCE(public.tarvo_conferir_prova_login(novo, prova), false) THEN
      RAISE EXCEPTION 'a conta "%" é um login de outro banco de dados do servidor: só entra neste com a senha dela', novo;
    END IF;
    prova := NULL;
  ELSE
    EXECUTE format('CREATE ROLE %I LOGIN', novo);
  END IF;
  IF prova IS NOT NULL THEN
    RAISE EXCEPTION 'a prova de senha só vale para um login que já existe no servidor';
  END IF;
  IF claro IS NOT NULL THEN
    IF novo <> session_user AND public.tarvo_papel_de_outro_banco(novo) THEN
      RAISE EXCEPTION 'a conta "%" também é usada em outro banco de dados do servidor: a sua senha não pode ser mudada daqui', novo;
    END IF;
    -- Refused, the statement is not told (its text holds the verifier).
    BEGIN
      EXECUTE format('ALTER ROLE %I PASSWORD %L', novo, claro);
    EXCEPTION WHEN OTHERS THEN
      RAISE EXCEPTION 'o servidor não aceitou a senha da conta "%"', novo;
    END;
  END IF;
  FOREACH g IN ARRAY grupos LOOP
    membro := EXISTS (SELECT 1 FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.member
                      JOIN pg_roles x ON x.oid = m.roleid WHERE r.rolname = novo AND x.rolname = g);
    IF g = grupos[nivel] AND NOT membro THEN
      EXECUTE format('GRANT %I TO %I', g, novo);
    ELSIF g <> grupos[nivel] AND membro THEN
      EXECUTE format('REVOKE %I FROM %I', g, novo);
    END IF;
  END LOOP;
END
$f$;

-- Takes a user's role out of this database's groups, and drops it when it
-- serves no other database (nothing when there is none).
CREATE OR REPLACE FUNCTION public.tarvo_remover_papel(nome text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  g text;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = nome) THEN
    RETURN;
  END IF;
  PERFORM public.tarvo_conferir_papel(nome);
  IF nome = session_user THEN
    RAISE EXCEPTION 'o usuário conectado não pode excluir o próprio papel';
  END IF;
  IF public.tarvo_papel_de_outro_banco(nome) THEN
    FOREACH g IN ARRAY public.tarvo_grupos() LOOP
      IF EXISTS (SELECT 1 FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.member
                 JOIN pg_roles x ON x.oid = m.roleid WHERE r.rolname = nome AND x.rolname = g) THEN
        EXECUTE format('REVOKE %I FROM %I', g, nome);
      END IF;
    END LOOP;
  ELSE
    EXECUTE format('DROP ROLE %I', nome);
  END IF;
END
$f$;

DO $$
DECLARE
  prefixo CONSTANT text := current_setting('tarvo.prefixo');
BEGIN
  ALTER FUNCTION public.tarvo_grupos() OWNER TO tarvo_gestor;
  ALTER FUNCTION public.tarvo_papel_de_outro_banco(text) OWNER TO tarvo_gestor;
  ALTER FUNCTION public.tarvo_conferir_papel(text) OWNER TO tarvo_gestor;
  ALTER FUNCTION public.tarvo_gravar_papel(text, text, text, integer) OWNER TO tarvo_gestor;
  ALTER FUNCTION public.tarvo_remover_papel(text) OWNER TO tarvo_gestor;
  REVOKE ALL ON FUNCTION public.tarvo_conferir_papel(text) FROM PUBLIC;
  REVOKE ALL ON FUNCTION public.tarvo_gravar_papel(text, text, text, integer) FROM PUBLIC;
  REVOKE ALL ON FUNCTION public.tarvo_remover_papel(text) FROM PUBLIC;
  EXECUTE format('GRANT EXECUTE ON FUNCTION public.tarvo_gravar_papel(text, text, text, integer) TO %I',
                 prefixo || 'administrador');
  EXECUTE format('GRANT EXECUTE ON FUNCTION public.tarvo_remover_papel(text) TO %I', prefixo || 'administrador');
  IF current_setting('tarvo.gestor_cria')::boolean THEN
    REVOKE CREATE ON SCHEMA public FROM tarvo_gestor;
  END IF;
END
$$;
SQL

# 5. The groups of the whole server, once no database uses them any longer.
psqlq -d postgres <<'SQL'
SET client_min_messages = warning;
DO $$
DECLARE
  r text;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_database d, aclexplode(d.datacl) a JOIN pg_roles g ON g.oid = a.grantee
                 WHERE g.rolname IN ('tarvo_leitor', 'tarvo_tecnico', 'tarvo_administrador'))
     AND NOT EXISTS (SELECT 1 FROM pg_database d JOIN pg_roles g ON g.oid = d.datdba WHERE g.rolname = 'tarvo_dono') THEN
    FOREACH r IN ARRAY ARRAY['tarvo_administrador', 'tarvo_tecnico', 'tarvo_leitor', 'tarvo_dono'] LOOP
      BEGIN
        IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r) THEN
          EXECUTE format('DROP ROLE %I', r);
        END IF;
      EXCEPTION WHEN dependent_objects_still_exist OR insufficient_privilege THEN
        NULL;  -- still owning or granted something somewhere: kept
      END;
    END LOOP;
  END IF;
END
$$;
SQL
# 6. The first administrator's role, through the same function: the session
#    takes a key in a query's result, the verifier goes enciphered with it,
#    and the statement holds only what the key hides. The key and the
#    verifier pass between psql and python3 in files of the run's private
#    folder, psql's working folder here (python3 removes them once read),
#    never on a command line or in an environment. A login that serves
#    other databases too, its password proved above, joins this one with the
#    password it has; one that became such a login since is refused.
(umask 077 && printf '%s' "$verificador" >"$pastaTemporaria/verificador")
(cd "$pastaTemporaria" && umask 077 &&
 psqlq -d "$banco" -tA -v papel="$papel" -v provado="$provado" >/dev/null <<'SQL'
SELECT public.tarvo_papel_de_outro_banco(:'papel') AS outro \gset
\if :outro
\if :provado
\warn 'tarvo-servidor-postgresql: a conta também é usada em outro banco de dados do servidor e guarda a senha que tem'
SELECT public.tarvo_gravar_papel(NULL, :'papel', NULL, 3);
\else
SELECT set_config('tarvo.papel', :'papel', false) \g /dev/null
DO $$
BEGIN
  RAISE EXCEPTION 'a conta "%" é um login de outro banco de dados do servidor: só entra neste com a senha dela',
    current_setting('tarvo.papel');
END
$$;
\endif
\else
SELECT set_config('tarvo.chave_senha', replace(CAST(gen_random_uuid() AS text) || CAST(gen_random_uuid() AS text), '-', ''), false) \g chave
\set cifra `python3 -c 'import hashlib, os; k = open("chave").read().strip(); v = open("verificador", "rb").read(); os.remove("chave"); os.remove("verificador"); f = b"".join(hashlib.sha256(("%s:%d" % (k, i)).encode()).digest() for i in range(len(v) // 32 + 1)); print("cifrado:" + bytes(a ^ b for a, b in zip(v, f)).hex(), end="")'`
SELECT public.tarvo_gravar_papel(NULL, :'papel', :'cifra', 3);
\endif
SQL
)
rm -f "$pastaTemporaria/verificador"
unset verificador

echo "tarvo-servidor-postgresql: banco de dados \"$banco\" pronto; administrador \"$papel\"." >&2
