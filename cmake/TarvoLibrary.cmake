# One static library per source folder. Sources are picked up from the folder,
# so adding a file needs no edit here.
#
# A window folder is two libraries: <folder>/logic -> tarvo_<folder>_logic holds
# the classes that need no window (QtCore and QtSql; QtGui only where a report or
# chart model paints; never QtWidgets), <folder> -> tarvo_<folder> holds the
# windows and links the first. tarvo_<folder>_logic links tarvo_shell_logic and
# below; tarvo_<folder> links tarvo_<folder>_logic and tarvo_shell.
set(TARVO_HEADLESS_LAYERS core data calc)
set(TARVO_WINDOW_FOLDERS shell analysis editors inventory charts interchange excel)

# True when `name` (a folder such as "data" or "editors/logic", or its target
# suffix "editors_logic") builds without any widget.
function(tarvo_sem_widgets out name)
  if(name IN_LIST TARVO_HEADLESS_LAYERS OR name MATCHES "(^|[/_])logic$" OR name MATCHES "^data[/_]")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# The project's own code compiles without a warning under -Wall -Wextra; with
# TARVO_WERROR (on by default under CI=true) a warning in one of the target's
# own sources is an error. Generated code (moc, rcc, precompiled headers) is
# left out of -Werror. Call it in the directory that made the target.
function(tarvo_avisos target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  get_target_property(unity ${target} UNITY_BUILD)
  if(TARVO_WERROR AND unity)
    # A source with options of its own would leave its batch: the whole target
    # takes -Werror and the code automoc generates takes it back.
    target_compile_options(${target} PRIVATE -Werror)
    get_target_property(dir ${target} BINARY_DIR)
    set_source_files_properties(${dir}/${target}_autogen/mocs_compilation.cpp
                                TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -Wno-error)
  elseif(TARVO_WERROR)
    get_target_property(fontes ${target} SOURCES)
    foreach(fonte IN LISTS fontes)
      if(fonte MATCHES "\\.(cpp|cxx|cc)$" AND NOT fonte MATCHES "_autogen/|/qrc_|cmake_pch")
        set_property(SOURCE ${fonte} APPEND PROPERTY COMPILE_OPTIONS -Werror)
      endif()
    endforeach()
  endif()
endfunction()

# Batches of TARVO_UNITY_BATCH sources for `target` when TARVO_UNITY is on.
# Call it before tarvo_avisos.
function(tarvo_unity target)
  # Listed whether batches are on or off: tools/check-private-names keeps
  # every size of batch compiling.
  set_property(GLOBAL APPEND PROPERTY TARVO_ALVOS_UNITY ${target})
  if(TARVO_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
                                               UNITY_BUILD_BATCH_SIZE ${TARVO_UNITY_BATCH})
    # GCC takes every file a batch includes for a header, and a test fixture
    # of an anonymous namespace in a header would be one type per source: the
    # warning has no meaning for the sources of a batch.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# One precompiled header serves every target of a group (libraries without
# widgets, libraries with them, test programs of each kind): the first target
# of the group compiles it, the others reuse it instead of compiling the same
# header again. The members of a group compile with the same options; GCC
# checks that the header still fits each use (-Winvalid-pch). Clang's fuzz
# tree gives each target its own, as clang compares every macro of the
# command line with the header's.
function(tarvo_pch_grupo target grupo cabecalho)
  get_property(dono GLOBAL PROPERTY TARVO_PCH_${grupo})
  if(dono AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_precompile_headers(${target} REUSE_FROM ${dono})
  else()
    target_precompile_headers(${target} PRIVATE ${cabecalho})
    if(NOT dono)
      set_property(GLOBAL PROPERTY TARVO_PCH_${grupo} ${target})
    endif()
  endif()
endfunction()

function(tarvo_pch target name)
  tarvo_sem_widgets(sem ${name})
  if(sem)
    tarvo_pch_grupo(${target} biblioteca_core ${CMAKE_SOURCE_DIR}/cmake/pch_core.h)
  else()
    tarvo_pch_grupo(${target} biblioteca_gui ${CMAKE_SOURCE_DIR}/cmake/pch_gui.h)
  endif()
endfunction()

# Automoc of this CMake only re-runs when a known input changes, so a header
# added to a folder would never be scanned. When a target's source list
# changes, drop its automoc stamp so the next build scans again.
function(tarvo_rescan_moc target srcs)
  set(lista ${CMAKE_BINARY_DIR}/fontes_${target}.txt)
  list(JOIN srcs "\n" atual)
  set(anterior "")
  if(EXISTS ${lista})
    file(READ ${lista} anterior)
  endif()
  if(NOT anterior STREQUAL atual)
    file(WRITE ${lista} "${atual}")
    get_target_property(dir ${target} BINARY_DIR)
    file(REMOVE ${dir}/${target}_autogen/timestamp)
  endif()
endfunction()

# tarvo_library(<folder> <links>... [PARTS <subfolder>...]): the sources of
# <folder> (a path below the source root, such as "calc" or "shell/logic"), and
# of the subfolders named after PARTS, as tarvo_<folder with _ for />.
function(tarvo_library folder)
  cmake_parse_arguments(ARG "" "" "PARTS" ${ARGN})
  set(links ${ARG_UNPARSED_ARGUMENTS})
  string(REPLACE "/" "_" name ${folder})
  set(dir ${CMAKE_SOURCE_DIR}/${folder})
  set(padroes ${dir}/*.cpp ${dir}/*.h)
  foreach(parte IN LISTS ARG_PARTS)
    list(APPEND padroes ${dir}/${parte}/*.cpp ${dir}/${parte}/*.h)
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${padroes})
  if(NOT srcs)
    # Folder not written yet: an interface target keeps the layer chain intact.
    add_library(tarvo_${name} INTERFACE)
    target_link_libraries(tarvo_${name} INTERFACE ${links})
    target_include_directories(tarvo_${name} INTERFACE ${CMAKE_SOURCE_DIR})
    return()
  endif()
  add_library(tarvo_${name} STATIC ${srcs})
  tarvo_rescan_moc(tarvo_${name} "${srcs}")
  target_include_directories(tarvo_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(tarvo_${name} PUBLIC ${links})
  tarvo_unity(tarvo_${name})
  tarvo_avisos(tarvo_${name})
  tarvo_pch(tarvo_${name} ${name})
endfunction()

# tarvo_window_folder(<folder> LOGIC <links>... WINDOWS <links>...): the two
# libraries of a window folder. The windows link the logic library first.
function(tarvo_window_folder folder)
  cmake_parse_arguments(ARG "" "" "LOGIC;WINDOWS" ${ARGN})
  tarvo_library(${folder}/logic ${ARG_LOGIC})
  tarvo_library(${folder} tarvo_${folder}_logic ${ARG_WINDOWS})
  set_property(GLOBAL APPEND PROPERTY TARVO_LOGIC_LIBRARIES tarvo_${folder}_logic)
endfunction()

# Every target `target` links, directly or through others (imported Qt
# targets included), into `out`.
function(tarvo_ligacoes_transitivas out target)
  set(vistos "")
  set(pendentes ${target})
  while(pendentes)
    list(POP_FRONT pendentes atual)
    if(atual IN_LIST vistos OR NOT TARGET ${atual})
      continue()
    endif()
    list(APPEND vistos ${atual})
    get_target_property(alias ${atual} ALIASED_TARGET)
    if(alias)
      list(APPEND pendentes ${alias})
    endif()
    set(libs "")
    get_target_property(tipo ${atual} TYPE)
    if(NOT tipo STREQUAL "INTERFACE_LIBRARY")
      get_target_property(diretas ${atual} LINK_LIBRARIES)
      if(diretas)
        list(APPEND libs ${diretas})
      endif()
    endif()
    get_target_property(interface ${atual} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND libs ${interface})
    endif()
    foreach(lib IN LISTS libs)
      # $<LINK_ONLY:Qt6::Gui> and the like: keep the target inside.
      string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" lib "${lib}")
      if(lib MATCHES "^\\$<" OR lib STREQUAL "")
        continue()
      endif()
      list(APPEND pendentes ${lib})
    endforeach()
  endwhile()
  set(${out} ${vistos} PARENT_SCOPE)
endfunction()

# Configure-time guard: a logic library that reaches QtWidgets, by itself or
# through anything it links, stops the configuration.
function(tarvo_verificar_logica_sem_widgets)
  get_property(logicas GLOBAL PROPERTY TARVO_LOGIC_LIBRARIES)
  foreach(lib IN LISTS logicas)
    tarvo_ligacoes_transitivas(todas ${lib})
    foreach(proibida Qt6::Widgets Qt::Widgets Qt6::PrintSupport Qt6::Charts)
      if(proibida IN_LIST todas)
        message(FATAL_ERROR "${lib} links ${proibida}: a logic library links no QtWidgets.\n"
                            "Move the class that needs it to the window folder.\n"
                            "Links: ${todas}")
      endif()
    endforeach()
  endforeach()
endfunction()

# Storage classes, editors and tools register themselves from static
# initialisers that nothing else references; a plain static link would drop
# them. Programs take the named layers whole.
function(tarvo_ligar_inteiro target)
  foreach(camada IN LISTS ARGN)
    if(TARGET tarvo_${camada})
      get_target_property(tipo tarvo_${camada} TYPE)
      if(tipo STREQUAL "STATIC_LIBRARY")
        target_link_options(${target} PRIVATE
          "LINKER:--whole-archive,$<TARGET_FILE:tarvo_${camada}>,--no-whole-archive")
        add_dependencies(${target} tarvo_${camada})
      endif()
    endif()
  endforeach()
endfunction()
set(TARVO_CAMADAS_REGISTRO data calc)
foreach(pasta IN LISTS TARVO_WINDOW_FOLDERS)
  list(APPEND TARVO_CAMADAS_REGISTRO ${pasta}_logic ${pasta})
endforeach()

# Writes fontes_unity.txt in the build tree: one target compiled in batches a
# line, "target: source source ...", the .cpp files of the source tree only,
# for tools/check-private-names. Call it once every target exists.
function(tarvo_listar_fontes_unity)
  get_property(alvos GLOBAL PROPERTY TARVO_ALVOS_UNITY)
  set(texto "")
  foreach(alvo IN LISTS alvos)
    get_target_property(fontes ${alvo} SOURCES)
    get_target_property(pasta ${alvo} SOURCE_DIR)
    set(linha "${alvo}:")
    foreach(fonte IN LISTS fontes)
      if(NOT fonte MATCHES "\\.cpp$" OR fonte MATCHES "^\\$<")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH fonte BASE_DIRECTORY ${pasta} NORMALIZE)
      cmake_path(IS_PREFIX CMAKE_SOURCE_DIR ${fonte} NORMALIZE de_dentro)
      cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${fonte} NORMALIZE gerado)
      if(de_dentro AND NOT gerado)
        string(APPEND linha " ${fonte}")
      endif()
    endforeach()
    string(APPEND texto "${linha}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/fontes_unity.txt CONTENT "${texto}" @ONLY)
endfunction()
