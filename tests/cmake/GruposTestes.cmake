# Checks cmake/TarvoGruposTestes.cmake, the making of CTest's test groups, on
# stand-in test programs (shell scripts that write a fixed list of tests as
# GoogleTest does, and count how often they are asked), read back through
# `ctest --show-only=json-v1`.
#
#   cmake -DSCRIPT=<cmake/TarvoGruposTestes.cmake> -DPASTA=<empty work folder> -P GruposTestes.cmake

cmake_minimum_required(VERSION 3.20)

# A check that fails is noted and the others still run.
function(igual contexto obtido esperado)
  if(NOT "${obtido}" STREQUAL "${esperado}")
    set_property(GLOBAL APPEND PROPERTY falhas "${contexto}: [${obtido}], not [${esperado}]")
  endif()
endfunction()

file(REMOVE_RECURSE "${PASTA}")
file(MAKE_DIRECTORY "${PASTA}")

# Lets the system's clock pass one tick (a few milliseconds): a file written
# after it has a later time than one written before.
function(tique)
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.05)
endfunction()

# A stand-in program: writes its list (the XML text given) where it is asked
# to and counts its runs in <program>.vezes. Written a tick after any list
# made before it, and a tick before any list made of it.
function(programa nome xml)
  tique()
  file(WRITE "${PASTA}/${nome}.xml" "${xml}")
  file(WRITE "${PASTA}/${nome}"
    "#!/bin/sh\n"
    "echo x >> \"$0.vezes\"\n"
    "for a in \"$@\"; do case \"$a\" in --gtest_output=xml:*) cp \"$0.xml\" \"\${a#--gtest_output=xml:}\";; esac; done\n")
  file(CHMOD "${PASTA}/${nome}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  tique()
endfunction()

function(vezes nome saida)
  file(STRINGS "${PASTA}/${nome}.vezes" linhas)
  list(LENGTH linhas n)
  set(${saida} ${n} PARENT_SCOPE)
endfunction()

programa(tarvo_tests_a [=[<?xml version="1.0" encoding="UTF-8"?>
<testsuites tests="14" name="AllTests">
  <testsuite name="Comum" tests="2">
    <testcase name="X" file="a.cpp" line="1" />
    <testcase name="Y" file="a.cpp" line="2" />
  </testsuite>
  <testsuite name="Tabela/Valores" tests="3">
    <testcase name="Um/0" value_param="if(@1 &gt;= 2; @2; [@3)
  &lt;testsuite name=&quot;Falsa&quot;" file="a.cpp" line="3" />
    <testcase name="Um/1" value_param="]" file="a.cpp" line="4" />
    <testcase name="DISABLED_Velho" file="a.cpp" line="5" />
  </testsuite>
  <testsuite name="DISABLED_Desligada" tests="1">
    <testcase name="T" file="a.cpp" line="6" />
  </testsuite>
  <testsuite name="Lenta" tests="5">
    <testcase name="A" file="a.cpp" line="7" />
    <testcase name="B" file="a.cpp" line="8" />
    <testcase name="C" file="a.cpp" line="9" />
    <testcase name="D" file="a.cpp" line="10" />
    <testcase name="E-1" file="a.cpp" line="11" />
  </testsuite>
  <testsuite name="Sozinha" tests="2">
    <testcase name="P" file="a.cpp" line="12" />
    <testcase name="Q" file="a.cpp" line="13" />
  </testsuite>
</testsuites>
]=])
programa(tarvo_tests_b [=[<?xml version="1.0" encoding="UTF-8"?>
<testsuites tests="1" name="AllTests">
  <testsuite name="Comum" tests="1">
    <testcase name="Z" file="b.cpp" line="1" />
  </testsuite>
</testsuites>
]=])

file(WRITE "${PASTA}/CTestTestfile.cmake" "\
set(TARVO_GRUPOS_PROGRAMAS tarvo_tests_a [==[${PASTA}/tarvo_tests_a]==] tarvo_tests_b [==[${PASTA}/tarvo_tests_b]==]
    tarvo_tests_c [==[${PASTA}/tarvo_tests_c]==])
set(TARVO_GRUPOS_DIRETORIO [==[${PASTA}]==])
set(TARVO_GRUPOS_CONFIGURACAO \${CMAKE_CURRENT_LIST_FILE})
set(TARVO_GRUPOS_AMBIENTE QT_QPA_PLATFORM=offscreen)
set(TARVO_GRUPOS_TEMPO_LISTAGEM 20)
set(TARVO_GRUPOS_SEGUNDOS 30)
set(TARVO_GRUPOS_PESOS tarvo_tests_a 0.25)
set(TARVO_GRUPOS_PESOS_SUITES \"^Lent\" 10 \"^Lenta$\" 99)
set(TARVO_GRUPOS_SOZINHOS Sozinha.P)
set(TARVO_GRUPOS_GUARDA 900)
include([==[${SCRIPT}]==])
")

function(ctest_json saida)
  execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --show-only=json-v1 WORKING_DIRECTORY "${PASTA}"
                  OUTPUT_VARIABLE json ERROR_VARIABLE erros RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ctest failed (${rc}): ${erros}")
  endif()
  set(${saida} "${json}" PARENT_SCOPE)
endfunction()

ctest_json(json)

# name -> "filter|property=value|..." for each test.
string(JSON n LENGTH "${json}" tests)
math(EXPR ultimo "${n} - 1")
set(nomes "")
foreach(i RANGE ${ultimo})
  string(JSON nome GET "${json}" tests ${i} name)
  list(APPEND nomes "${nome}")
  string(JSON nargs ERROR_VARIABLE sem_comando LENGTH "${json}" tests ${i} command)
  set(filtro "")
  if(nargs GREATER 1)
    string(JSON filtro GET "${json}" tests ${i} command 1)
  endif()
  set("filtro_${nome}" "${filtro}")
  string(JSON nprop LENGTH "${json}" tests ${i} properties)
  math(EXPR uprop "${nprop} - 1")
  foreach(j RANGE ${uprop})
    string(JSON pnome GET "${json}" tests ${i} properties ${j} name)
    string(JSON tipo TYPE "${json}" tests ${i} properties ${j} value)
    if(tipo STREQUAL "ARRAY")
      # A list, as CMake writes one.
      string(JSON nvalores LENGTH "${json}" tests ${i} properties ${j} value)
      math(EXPR uvalor "${nvalores} - 1")
      set(pvalor "")
      foreach(k RANGE ${uvalor})
        string(JSON v GET "${json}" tests ${i} properties ${j} value ${k})
        list(APPEND pvalor "${v}")
      endforeach()
    else()
      string(JSON pvalor GET "${json}" tests ${i} properties ${j} value)
    endif()
    if(pnome STREQUAL "COST" AND pvalor MATCHES "^([0-9]+)\\.?([0-9]*)")
      # A number held as a float: its first three decimals.
      string(SUBSTRING "${CMAKE_MATCH_2}000" 0 3 decimais)
      set(pvalor "${CMAKE_MATCH_1}.${decimais}")
    endif()
    set("prop_${nome}_${pnome}" "${pvalor}")
  endforeach()
endforeach()

set(esperados "a:Comum" "Tabela/Valores" "Lenta#1" "Lenta#2" "Sozinha.P" "Sozinha" "b:Comum" "tarvo_tests_c_NOT_BUILT")
igual("groups" "${nomes}" "${esperados}")

# Whole suites by pattern; parts, the single test and the rest by name, a
# character GoogleTest would read as a separator or an exclusion made '?'.
foreach(par
    "a:Comum|--gtest_filter=Comum.*"
    "b:Comum|--gtest_filter=Comum.*"
    "Tabela/Valores|--gtest_filter=Tabela/Valores.*"
    "Lenta#1|--gtest_filter=Lenta.A:Lenta.B:Lenta.C"
    "Lenta#2|--gtest_filter=Lenta.D:Lenta.E?1"
    "Sozinha.P|--gtest_filter=Sozinha.P"
    "Sozinha|--gtest_filter=Sozinha.Q")
  string(REPLACE "|" ";" par "${par}")
  list(GET par 0 g)
  list(GET par 1 f)
  igual("${g}: filter" "${filtro_${g}}" "${f}")
endforeach()

# The estimated seconds: a program's figure per test, a suite's first match.
foreach(par "a:Comum|0.500" "b:Comum|0.050" "Tabela/Valores|0.500" "Lenta#1|30.000" "Lenta#2|20.000"
            "Sozinha.P|0.250" "Sozinha|0.250")
  string(REPLACE "|" ";" par "${par}")
  list(GET par 0 g)
  list(GET par 1 c)
  igual("${g}: COST" "${prop_${g}_COST}" "${c}")
endforeach()

# Every group: the folder, the environment with the code for skips, which marks it skipped.
foreach(g "a:Comum" "Lenta#2" "b:Comum")
  igual("${g}: folder" "${prop_${g}_WORKING_DIRECTORY}" "${PASTA}")
  igual("${g}: environment" "${prop_${g}_ENVIRONMENT}" "QT_QPA_PLATFORM=offscreen;TARVO_SAIDA_PULOS=77")
  igual("${g}: skip code" "${prop_${g}_SKIP_RETURN_CODE}" "77")
  # The suite's guard against a hang: CTest's time limit of every group.
  igual("${g}: time limit" "${prop_${g}_TIMEOUT}" "900.0")
endforeach()
set(g "Lenta#2")
igual("${g}: labels" "${prop_${g}_LABELS}" "a")

# A program is asked again only once it is rebuilt.
ctest_json(json)
vezes(tarvo_tests_a va)
vezes(tarvo_tests_b vb)
igual("runs of a and b, nothing rebuilt" "${va} ${vb}" "1 1")
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
programa(tarvo_tests_b [=[<?xml version="1.0" encoding="UTF-8"?>
<testsuites tests="1" name="AllTests">
  <testsuite name="Nova" tests="1">
    <testcase name="Z" file="b.cpp" line="1" />
  </testsuite>
</testsuites>
]=])
ctest_json(json)
vezes(tarvo_tests_a va)
vezes(tarvo_tests_b vb)
igual("runs of a and b, b rebuilt" "${va} ${vb}" "1 2")
string(JSON n LENGTH "${json}" tests)
math(EXPR ultimo "${n} - 1")
set(nomes "")
foreach(i RANGE ${ultimo})
  string(JSON nome GET "${json}" tests ${i} name)
  list(APPEND nomes "${nome}")
endforeach()
set(esperados "Comum" "Tabela/Valores" "Lenta#1" "Lenta#2" "Sozinha.P" "Sozinha" "Nova" "tarvo_tests_c_NOT_BUILT")
igual("groups, b rebuilt" "${nomes}" "${esperados}")

# A program that cannot list its tests stops CTest with its output.
tique()
file(WRITE "${PASTA}/tarvo_tests_b" "#!/bin/sh\necho 'nao abriu a biblioteca'\nexit 3\n")
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -N WORKING_DIRECTORY "${PASTA}"
                OUTPUT_VARIABLE saida ERROR_VARIABLE erros RESULT_VARIABLE rc)
igual("a program that cannot list: ctest's code is not 0" "${rc}" "8")
set(texto "${saida}${erros}")
# (CMake folds a long message's lines.)
string(REGEX REPLACE "[ \n]+" " " texto "${texto}")
string(FIND "${texto}" "tarvo_tests_b did not list its tests (3)" pos_nome)
string(FIND "${texto}" "nao abriu a biblioteca" pos_saida)
if(pos_nome EQUAL -1 OR pos_saida EQUAL -1)
  set_property(GLOBAL APPEND PROPERTY falhas "a program that cannot list, CTest printed: ${texto}")
endif()

get_property(falhas GLOBAL PROPERTY falhas)
if(falhas)
  list(JOIN falhas "\n  " texto)
  message(FATAL_ERROR "test groups:\n  ${texto}")
endif()
message(STATUS "test groups: all checks passed")
