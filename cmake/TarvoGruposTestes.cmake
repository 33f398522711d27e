# Makes the CTest tests of the GoogleTest programs at test time: one CTest test
# per test suite of a program, all its tests in one process (a program's start
# costs a tenth of a second, far more than most tests), a large suite split
# into parts of about the same length. Read by CTest from the tests folder
# (TEST_INCLUDE_FILES), before it runs anything:
#
#   TARVO_GRUPOS_PROGRAMAS   name and path of each test program, in pairs
#   TARVO_GRUPOS_DIRETORIO   the tests' working folder, where the lists are kept
#   TARVO_GRUPOS_AMBIENTE    ENVIRONMENT of every test
#   TARVO_GRUPOS_TEMPO_LISTAGEM  seconds a program may take to list its tests
#   TARVO_GRUPOS_PESOS       a program's name and the seconds one of its tests
#                            takes on average, in pairs (unnamed: 0.05)
#   TARVO_GRUPOS_PESOS_SUITES  a regular expression over suite names and the
#                            seconds one of a matching suite's tests takes, in
#                            pairs; the first match wins over the program's
#   TARVO_GRUPOS_SEGUNDOS    the estimated seconds above which a suite is split
#   TARVO_GRUPOS_SOZINHOS    "Suite.Test" names that run in a process of their
#                            own (a test that needs a fresh process)
#   TARVO_GRUPOS_TRAVAS      a regular expression over suite names and the name
#                            of a lock, in pairs: the groups of matching suites
#                            never run at the same time (RESOURCE_LOCK)
#   TARVO_GRUPOS_GUARDA      the seconds after which CTest ends a group (its
#                            TIMEOUT): the suite's guard against a test that
#                            hangs, far above what a busy machine takes
#
# A program's list (--gtest_list_tests) is taken again only when the program is
# newer than it; the CTest file made from the lists, only when one of them, this
# script or its settings changed.
#
# A group where a test skipped and none failed is marked skipped: the program
# ends with the code TARVO_SAIDA_PULOS names (tests/common/TestMain.cpp).
#
# A group's name is its suite's ("Tipos/ArmazenamentoMedicao"), with "#n" for
# the parts of a split suite and "<program>:" before it when another program
# has a suite of the same name. Its COST, the estimated seconds, makes CTest
# start the long groups first when it has no times of its own yet.

set(_tg_dir "${TARVO_GRUPOS_DIRETORIO}")
set(_tg_saida "${_tg_dir}/grupos_testes.cmake")
set(_tg_refazer FALSE)
# A file is taken as changed since another was made when its time is later
# or the same: two files written within one tick of the system's clock have
# the same time, and CMake's IS_NEWER_THAN is true both ways for them.
if(NOT EXISTS "${_tg_saida}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${_tg_saida}"
   OR "${TARVO_GRUPOS_CONFIGURACAO}" IS_NEWER_THAN "${_tg_saida}")
  set(_tg_refazer TRUE)
endif()

# The lists of the programs' tests.
set(_tg_nomes "")
set(_tg_faltam "")
set(_tg_pares ${TARVO_GRUPOS_PROGRAMAS})
while(_tg_pares)
  list(POP_FRONT _tg_pares _tg_nome _tg_programa)
  if(NOT EXISTS "${_tg_programa}")
    list(APPEND _tg_faltam ${_tg_nome})
    continue()
  endif()
  list(APPEND _tg_nomes ${_tg_nome})
  set(_tg_lista "${_tg_dir}/${_tg_nome}_testes.xml")
  set(_tg_lista_${_tg_nome} "${_tg_lista}")
  set(_tg_programa_${_tg_nome} "${_tg_programa}")
  if(NOT EXISTS "${_tg_lista}" OR "${_tg_programa}" IS_NEWER_THAN "${_tg_lista}")
    # As XML: the names alone, one a line, whatever the parameters' values print.
    file(REMOVE "${_tg_lista}")
    execute_process(
      COMMAND "${_tg_programa}" --gtest_list_tests "--gtest_output=xml:${_tg_lista}"
      WORKING_DIRECTORY "${_tg_dir}"
      TIMEOUT ${TARVO_GRUPOS_TEMPO_LISTAGEM}
      OUTPUT_VARIABLE _tg_texto
      ERROR_VARIABLE _tg_erros
      RESULT_VARIABLE _tg_rc)
    if(NOT _tg_rc EQUAL 0 OR NOT EXISTS "${_tg_lista}")
      file(REMOVE "${_tg_lista}")
      message(FATAL_ERROR "${_tg_programa} did not list its tests (${_tg_rc}):\n${_tg_texto}${_tg_erros}")
    endif()
    set(_tg_refazer TRUE)
  elseif("${_tg_lista}" IS_NEWER_THAN "${_tg_saida}")
    set(_tg_refazer TRUE)
  endif()
endwhile()
# The programs that were listed last time.
set(_tg_listados "${_tg_dir}/grupos_testes_programas.txt")
set(_tg_antes "")
if(EXISTS "${_tg_listados}")
  file(READ "${_tg_listados}" _tg_antes)
endif()
if(NOT "${_tg_antes}" STREQUAL "${_tg_nomes}")
  set(_tg_refazer TRUE)
endif()

# The estimated seconds of one test of a suite.
function(_tg_peso_suite saida suite)
  set(pares ${TARVO_GRUPOS_PESOS_SUITES})
  while(pares)
    list(POP_FRONT pares padrao segundos)
    if(suite MATCHES "${padrao}")
      set(${saida} ${segundos} PARENT_SCOPE)
      return()
    endif()
  endwhile()
  set(${saida} ${_tg_peso_programa} PARENT_SCOPE)
endfunction()

# A name in a filter: GoogleTest reads '-' as the start of the excluded
# patterns and ':' as a separator; '?' stands for any one character there.
# The locks of a suite's groups (empty: none).
function(_tg_travas_suite saida suite)
  set(pares ${TARVO_GRUPOS_TRAVAS})
  set(travas "")
  while(pares)
    list(POP_FRONT pares padrao trava)
    if(suite MATCHES "${padrao}")
      list(APPEND travas ${trava})
    endif()
  endwhile()
  set(${saida} "${travas}" PARENT_SCOPE)
endfunction()

function(_tg_filtro saida nome)
  string(REGEX REPLACE "[^A-Za-z0-9_/.*]" "?" nome "${nome}")
  set(${saida} "${nome}" PARENT_SCOPE)
endfunction()

# Bracket quoting for the CTest file.
function(_tg_citar saida texto)
  set(igual "=")
  while(texto MATCHES "]${igual}]")
    string(APPEND igual "=")
  endwhile()
  set(${saida} "[${igual}[${texto}]${igual}]" PARENT_SCOPE)
endfunction()

if(_tg_refazer)
  # Milliseconds are enough and keep the sums in integers.
  function(_tg_ms saida segundos)
    if(segundos MATCHES "^([0-9]*)\\.([0-9]*)$")
      string(SUBSTRING "${CMAKE_MATCH_2}000" 0 3 fracao)
      set(inteiro "${CMAKE_MATCH_1}")
      if(inteiro STREQUAL "")
        set(inteiro 0)
      endif()
      math(EXPR ms "${inteiro} * 1000 + 1${fracao} - 1000")
    else()
      math(EXPR ms "${segundos} * 1000")
    endif()
    set(${saida} ${ms} PARENT_SCOPE)
  endfunction()

  _tg_ms(_tg_limite "${TARVO_GRUPOS_SEGUNDOS}")
  # A group where a test skipped and none failed ends with this code, which
  # marks it skipped (tests/common/TestMain.cpp); a skip seen in the output
  # would also hide the failures of the other tests of the group.
  set(_tg_codigo_pulos 77)
  set(_tg_ambiente ${TARVO_GRUPOS_AMBIENTE} TARVO_SAIDA_PULOS=${_tg_codigo_pulos})
  foreach(_tg_nome IN LISTS _tg_nomes)
    # One line an item: no text of the parameters' values may split or join them.
    file(READ "${_tg_lista_${_tg_nome}}" _tg_texto)
    string(REPLACE ";" "" _tg_texto "${_tg_texto}")
    string(REPLACE "[" "" _tg_texto "${_tg_texto}")
    string(REPLACE "]" "" _tg_texto "${_tg_texto}")
    string(REPLACE "\\" "" _tg_texto "${_tg_texto}")
    string(REPLACE "\n" ";" _tg_linhas "${_tg_texto}")
    set(_tg_suites "")
    set(_tg_suite "")
    foreach(_tg_linha IN LISTS _tg_linhas)
      if(_tg_linha MATCHES "^ *<testsuite name=\"([^\" ]+)\"")
        set(_tg_suite "${CMAKE_MATCH_1}")
        if(_tg_suite MATCHES "^DISABLED_")
          set(_tg_suite "")
        else()
          list(APPEND _tg_suites "${_tg_suite}")
          set("_tg_testes_${_tg_nome}_${_tg_suite}" "")
          if(DEFINED "_tg_vezes_${_tg_suite}")
            math(EXPR "_tg_vezes_${_tg_suite}" "${_tg_vezes_${_tg_suite}} + 1")
          else()
            set("_tg_vezes_${_tg_suite}" 1)
          endif()
        endif()
      elseif(_tg_linha MATCHES "^ *<testcase name=\"([^\" ]+)\"" AND NOT _tg_suite STREQUAL "")
        set(_tg_teste "${CMAKE_MATCH_1}")
        if(NOT _tg_teste MATCHES "^DISABLED_")
          list(APPEND "_tg_testes_${_tg_nome}_${_tg_suite}" "${_tg_teste}")
        endif()
      endif()
    endforeach()
    set(_tg_suites_${_tg_nome} "${_tg_suites}")
  endforeach()

  set(_tg_script "# Made by ${CMAKE_CURRENT_LIST_FILE}: do not edit.\n")
  foreach(_tg_nome IN LISTS _tg_nomes)
    set(_tg_peso_programa 0.05)
    set(_tg_pares ${TARVO_GRUPOS_PESOS})
    while(_tg_pares)
      list(POP_FRONT _tg_pares _tg_p _tg_s)
      if(_tg_p STREQUAL _tg_nome)
        set(_tg_peso_programa ${_tg_s})
      endif()
    endwhile()
    string(REGEX REPLACE "^tarvo_tests_" "" _tg_curto "${_tg_nome}")
    _tg_citar(_tg_programa "${_tg_programa_${_tg_nome}}")

    foreach(_tg_suite IN LISTS _tg_suites_${_tg_nome})
      set(_tg_testes ${_tg_testes_${_tg_nome}_${_tg_suite}})
      if(NOT _tg_testes)
        continue()
      endif()
      set(_tg_rotulo "${_tg_suite}")
      if(_tg_vezes_${_tg_suite} GREATER 1)
        set(_tg_rotulo "${_tg_curto}:${_tg_suite}")
      endif()

      # The tests that need a process of their own apart.
      set(_tg_juntos "")
      set(_tg_total 0)
      set(_tg_grupos "")
      _tg_peso_suite(_tg_s "${_tg_suite}")
      _tg_ms(_tg_ms_teste ${_tg_s})
      foreach(_tg_teste IN LISTS _tg_testes)
        list(FIND TARVO_GRUPOS_SOZINHOS "${_tg_suite}.${_tg_teste}" _tg_sozinho)
        if(_tg_sozinho GREATER -1)
          list(APPEND _tg_grupos "${_tg_rotulo}.${_tg_teste}|${_tg_ms_teste}|${_tg_suite}.${_tg_teste}")
        else()
          list(APPEND _tg_juntos "${_tg_teste}")
          math(EXPR _tg_total "${_tg_total} + ${_tg_ms_teste}")
        endif()
      endforeach()

      list(LENGTH _tg_juntos _tg_n)
      list(LENGTH _tg_testes _tg_n_suite)
      if(_tg_n GREATER 0 AND (_tg_total LESS_EQUAL _tg_limite OR _tg_n EQUAL 1))
        # The whole suite in one process, or what is left of it.
        if(_tg_n EQUAL _tg_n_suite)
          _tg_filtro(_tg_f "${_tg_suite}.*")
        else()
          set(_tg_f "")
          foreach(_tg_teste IN LISTS _tg_juntos)
            _tg_filtro(_tg_um "${_tg_suite}.${_tg_teste}")
            string(APPEND _tg_f ":${_tg_um}")
          endforeach()
          string(SUBSTRING "${_tg_f}" 1 -1 _tg_f)
        endif()
        list(APPEND _tg_grupos "${_tg_rotulo}|${_tg_total}|${_tg_f}")
      elseif(_tg_n GREATER 0)
        # As few parts as keep each under the limit, of as many tests each.
        math(EXPR _tg_partes "(${_tg_total} + ${_tg_limite} - 1) / ${_tg_limite}")
        math(EXPR _tg_por_parte "(${_tg_n} + ${_tg_partes} - 1) / ${_tg_partes}")
        list(GET _tg_juntos -1 _tg_fim)
        set(_tg_parte 0)
        set(_tg_na_parte 0)
        foreach(_tg_teste IN LISTS _tg_juntos)
          if(_tg_na_parte EQUAL 0)
            math(EXPR _tg_parte "${_tg_parte} + 1")
            set(_tg_f "")
          endif()
          _tg_filtro(_tg_um "${_tg_suite}.${_tg_teste}")
          string(APPEND _tg_f ":${_tg_um}")
          math(EXPR _tg_na_parte "${_tg_na_parte} + 1")
          if(_tg_na_parte EQUAL _tg_por_parte OR _tg_teste STREQUAL _tg_fim)
            string(SUBSTRING "${_tg_f}" 1 -1 _tg_f)
            math(EXPR _tg_ms_parte "${_tg_na_parte} * ${_tg_ms_teste}")
            list(APPEND _tg_grupos "${_tg_rotulo}#${_tg_parte}|${_tg_ms_parte}|${_tg_f}")
            set(_tg_na_parte 0)
          endif()
        endforeach()
      endif()

      _tg_travas_suite(_tg_travas "${_tg_suite}")
      foreach(_tg_grupo IN LISTS _tg_grupos)
        string(REPLACE "|" ";" _tg_campos "${_tg_grupo}")
        list(GET _tg_campos 0 _tg_g)
        list(GET _tg_campos 1 _tg_ms_grupo)
        list(GET _tg_campos 2 _tg_f)
        _tg_citar(_tg_g "${_tg_g}")
        _tg_citar(_tg_f "--gtest_filter=${_tg_f}")
        math(EXPR _tg_s "${_tg_ms_grupo} / 1000")
        math(EXPR _tg_ms_resto "${_tg_ms_grupo} % 1000 + 1000")
        string(SUBSTRING "${_tg_ms_resto}" 1 3 _tg_ms_resto)
        set(_tg_custo "${_tg_s}.${_tg_ms_resto}")
        string(APPEND _tg_script
          "add_test(${_tg_g} ${_tg_programa} ${_tg_f})\n"
          "set_tests_properties(${_tg_g} PROPERTIES"
          " WORKING_DIRECTORY [==[${_tg_dir}]==]"
          " ENVIRONMENT [==[${_tg_ambiente}]==]"
          " SKIP_RETURN_CODE ${_tg_codigo_pulos}"
          " LABELS ${_tg_curto} COST ${_tg_custo}")
        if(TARVO_GRUPOS_GUARDA)
          string(APPEND _tg_script " TIMEOUT ${TARVO_GRUPOS_GUARDA}")
        endif()
        if(_tg_travas)
          string(APPEND _tg_script " RESOURCE_LOCK [==[${_tg_travas}]==]")
        endif()
        string(APPEND _tg_script ")\n")
      endforeach()
    endforeach()
  endforeach()
  file(WRITE "${_tg_saida}" "${_tg_script}")
  file(WRITE "${_tg_listados}" "${_tg_nomes}")
endif()
include("${_tg_saida}")
# A program that is not built fails, as a test of its own.
foreach(_tg_nome IN LISTS _tg_faltam)
  add_test(${_tg_nome}_NOT_BUILT ${_tg_nome}_NOT_BUILT)
endforeach()
