#!/usr/bin/env bash
# Prepares a PostgreSQL server for a team of Tarvo users, the server enforcing
# each user's rights:
#   - the group roles of the three levels (tarvo_leitor < tarvo_tecnico <
#     tarvo_administrador), the owner of the tables (tarvo_dono) and the role
#     that manages the users' roles (tarvo_gestor), none of which logs in;
#   - the database (UTF-8, ICU locale pt-BR, or C.UTF-8 where the server has
#     no ICU), the program's schema owned by tarvo_dono, the privileges of each
#     group (readers read; technicians also write the data tables; only
#     administrators write the accounts) and the two functions through which
#     an administrator's session creates, changes and drops the roles of the
#     program's users and no other role;
#   - the first administrator's role, its password set from its SCRAM
#     verifier (the password itself never reaches the server).
# Running it again changes nothing that is in place; it sets the
# administrator's password again.
#
# Usage (as a superuser, or a role with CREATEROLE and CREATEDB; psql reaches
# the server through PGHOST, PGPORT, PGUSER, PGPASSWORD or ~/.pgpass):
#   tarvo-servidor-postgresql.sh --administrador CONTA [--banco NOME]
#                                [--senha-arquivo ARQUIVO] [--esquema ARQUIVO]
# The administrator's password is read from the terminal (twice), or from the
# first line of ARQUIVO; never from the command line.
set -euo pipefail

uso() {
  sed -n '2,27p' "$0" | sed 's/^# \{0,1\}//' >&2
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
unset senha
case "$papel" in
  pg_*|tarvo_*|"") echo "tarvo-servidor-postgresql: nome de conta reservado: $administrador" >&2; exit 1 ;;
esac

psqlq() { psql -X -q -v ON_ERROR_STOP=1 "$@"; }

# 1. The roles of the whole server (two runs at once take turns here).
psqlq -d postgres <<'SQL'
SELECT pg_advisory_lock(72064) \g /dev/null
DO $$
DECLARE
  r text;
BEGIN
  FOREACH r IN ARRAY ARRAY['tarvo_dono', 'tarvo_leitor', 'tarvo_tecnico', 'tarvo_administrador'] LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r) THEN
      EXECUTE format('CREATE ROLE %I NOLOGIN', r);
    END IF;
  END LOOP;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'tarvo_gestor') THEN
    CREATE ROLE tarvo_gestor NOLOGIN CREATEROLE;
  END IF;
END
$$;
SET client_min_messages = warning;
GRANT tarvo_leitor TO tarvo_tecnico;
GRANT tarvo_tecnico TO tarvo_administrador;
GRANT tarvo_leitor, tarvo_tecnico, tarvo_administrador TO tarvo_gestor WITH ADMIN OPTION;
-- Whoever runs this script loads the schema as its owner and hands the
-- functions to tarvo_gestor.
GRANT tarvo_dono, tarvo_gestor TO CURRENT_USER;
SQL

# 2. The database, if it is not there yet: letters folded by ICU's pt-BR
#    (or C.UTF-8 on a server without ICU), whatever the cluster's locale.
existe="$(psqlq -d postgres -tA -v banco="$banco" <<'SQL'
SELECT count(*) FROM pg_database WHERE datname = :'banco';
SQL
)"
if [ "$existe" = "0" ]; then
  if ! psqlq -d postgres -v banco="$banco" 2>/dev/null <<'SQL'
CREATE DATABASE :"banco" OWNER tarvo_dono ENCODING 'UTF8' LOCALE_PROVIDER icu ICU_LOCALE 'pt-BR' TEMPLATE template0;
SQL
  then
    psqlq -d postgres -v banco="$banco" <<'SQL'
CREATE DATABASE :"banco" OWNER tarvo_dono ENCODING 'UTF8' LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8' TEMPLATE template0;
SQL
  fi
fi

# 3. The schema, owned by tarvo_dono, in one transaction, if not loaded yet.
carregado="$(psqlq -d "$banco" -tA <<'SQL'
SELECT count(*) FROM pg_tables WHERE schemaname = 'public' AND tablename = 'versao';
SQL
)"
if [ "$carregado" = "0" ]; then
  psqlq -d "$banco" -1 -c 'SET ROLE tarvo_dono' -f "$esquema"
fi

# 4. The privileges of each group, and the functions of the users' roles.
psqlq -d "$banco" -v banco="$banco" <<'SQL'
SET client_min_messages = warning;
REVOKE ALL ON DATABASE :"banco" FROM PUBLIC;
GRANT CONNECT, TEMPORARY ON DATABASE :"banco" TO tarvo_leitor;
REVOKE ALL ON SCHEMA public FROM PUBLIC;
GRANT USAGE ON SCHEMA public TO tarvo_leitor;
GRANT SELECT ON ALL TABLES IN SCHEMA public TO tarvo_leitor;
DO $$
DECLARE
  t text;
BEGIN
  FOR t IN SELECT tablename FROM pg_tables WHERE schemaname = 'public'
           AND tablename NOT IN ('usuario', 'versao', 'identificadores') LOOP
    EXECUTE format('GRANT INSERT, UPDATE, DELETE ON public.%I TO tarvo_tecnico', t);
  END LOOP;
END
$$;
GRANT UPDATE (RegistroID, ImagemID) ON Identificadores TO tarvo_tecnico;
GRANT UPDATE (UsuarioID) ON Identificadores TO tarvo_administrador;
GRANT INSERT, UPDATE, DELETE ON Usuario TO tarvo_administrador;

-- A role the functions may change: a user's role of this program (a member
-- of one of the groups and of nothing else, no member of its own, logging
-- in, without any of the server's powers).
CREATE OR REPLACE FUNCTION public.tarvo_conferir_papel(nome text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  grupos CONSTANT text[] := ARRAY['tarvo_leitor', 'tarvo_tecnico', 'tarvo_administrador'];
  p pg_roles%ROWTYPE;
BEGIN
  SELECT * INTO p FROM pg_roles WHERE rolname = nome;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  IF p.rolsuper OR p.rolcreaterole OR p.rolcreatedb OR p.rolreplication OR p.rolbypassrls OR NOT p.rolcanlogin
     OR NOT EXISTS (SELECT 1 FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid
                    WHERE m.member = p.oid AND g.rolname = ANY (grupos))
     OR EXISTS (SELECT 1 FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid
                WHERE m.member = p.oid AND g.rolname <> ALL (grupos))
     OR EXISTS (SELECT 1 FROM pg_auth_members m JOIN pg_roles x ON x.oid = m.member
                WHERE m.roleid = p.oid AND x.rolname <> 'tarvo_gestor') THEN
    RAISE EXCEPTION 'o papel "%" do servidor não é de um usuário do Tarvo', nome;
  END IF;
END
$f$;

-- Creates the role novo (or renames antigo to it), sets its password from
-- its SCRAM verifier when one is given, and makes it a member of the group
-- of its level only.
CREATE OR REPLACE FUNCTION public.tarvo_gravar_papel(antigo text, novo text, verificador text, nivel integer)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
DECLARE
  grupos CONSTANT text[] := ARRAY['tarvo_leitor', 'tarvo_tecnico', 'tarvo_administrador'];
  g text;
  membro boolean;
BEGIN
  IF nivel IS NULL OR nivel NOT BETWEEN 1 AND 3 THEN
    RAISE EXCEPTION 'nível de usuário inválido: %', nivel;
  END IF;
  IF novo IS NULL OR novo = '' OR novo LIKE 'pg\_%' OR novo LIKE 'tarvo\_%' THEN
    RAISE EXCEPTION 'nome de conta reservado: "%"', novo;
  END IF;
  IF verificador IS NOT NULL AND verificador NOT LIKE 'SCRAM-SHA-256$%' THEN
    RAISE EXCEPTION 'a senha só é aceita como verificador SCRAM-SHA-256';
  END IF;
  IF antigo IS NOT NULL AND antigo <> novo AND EXISTS (SELECT 1 FROM pg_roles WHERE rolname = antigo) THEN
    PERFORM public.tarvo_conferir_papel(antigo);
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = novo) THEN
      RAISE EXCEPTION 'já existe no servidor um papel "%"', novo;
    END IF;
    EXECUTE format('ALTER ROLE %I RENAME TO %I', antigo, novo);
  ELSIF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = novo) THEN
    PERFORM public.tarvo_conferir_papel(novo);
  ELSE
    EXECUTE format('CREATE ROLE %I LOGIN', novo);
  END IF;
  IF verificador IS NOT NULL THEN
    EXECUTE format('ALTER ROLE %I PASSWORD %L', novo, verificador);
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

-- Drops a user's role (nothing when there is none).
CREATE OR REPLACE FUNCTION public.tarvo_remover_papel(nome text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = nome) THEN
    RETURN;
  END IF;
  PERFORM public.tarvo_conferir_papel(nome);
  IF nome = session_user THEN
    RAISE EXCEPTION 'o usuário conectado não pode excluir o próprio papel';
  END IF;
  EXECUTE format('DROP ROLE %I', nome);
END
$f$;

ALTER FUNCTION public.tarvo_conferir_papel(text) OWNER TO tarvo_gestor;
ALTER FUNCTION public.tarvo_gravar_papel(text, text, text, integer) OWNER TO tarvo_gestor;
ALTER FUNCTION public.tarvo_remover_papel(text) OWNER TO tarvo_gestor;
REVOKE ALL ON FUNCTION public.tarvo_conferir_papel(text) FROM PUBLIC;
REVOKE ALL ON FUNCTION public.tarvo_gravar_papel(text, text, text, integer) FROM PUBLIC;
REVOKE ALL ON FUNCTION public.tarvo_remover_papel(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.tarvo_gravar_papel(text, text, text, integer) TO tarvo_administrador;
GRANT EXECUTE ON FUNCTION public.tarvo_remover_papel(text) TO tarvo_administrador;
SQL

# 5. The first administrator's role, through the same function.
psqlq -d "$banco" -tA -v papel="$papel" >/dev/null <<SQL
\\set verificador '$verificador'
SELECT public.tarvo_gravar_papel(NULL, :'papel', :'verificador', 3);
SQL
unset verificador
echo "tarvo-servidor-postgresql: banco de dados \"$banco\" pronto; administrador \"$papel\"." >&2
