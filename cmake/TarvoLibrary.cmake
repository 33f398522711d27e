# One static library per source folder. Sources are picked up from the folder,
# so adding a file needs no edit here.
set(TARVO_HEADLESS_LAYERS core data calc)

function(tarvo_pch target name)
  if(name IN_LIST TARVO_HEADLESS_LAYERS)
    target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_core.h)
  else()
    target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_gui.h)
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

function(tarvo_library name)
  set(dir ${CMAKE_SOURCE_DIR}/${name})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT srcs)
    # Folder not written yet: an interface target keeps the layer chain intact.
    add_library(tarvo_${name} INTERFACE)
    target_link_libraries(tarvo_${name} INTERFACE ${ARGN})
    target_include_directories(tarvo_${name} INTERFACE ${CMAKE_SOURCE_DIR})
    return()
  endif()
  add_library(tarvo_${name} STATIC ${srcs})
  tarvo_rescan_moc(tarvo_${name} "${srcs}")
  target_include_directories(tarvo_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(tarvo_${name} PUBLIC ${ARGN})
  target_compile_options(tarvo_${name} PRIVATE -Wall -Wextra)
  tarvo_pch(tarvo_${name} ${name})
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
set(TARVO_CAMADAS_REGISTRO data calc shell editors inventory charts interchange excel)

# The headless logic of a window folder: <folder>/logic/*.cpp as the library
# tarvo_<folder>_logic, which links no QtWidgets. Its tests are the program
# tarvo_tests_<folder>_logic built from tests/<folder>/logic/ (tests/CMakeLists.txt).
set(TARVO_LOGIC_FOLDERS charts editors)
function(tarvo_logic_library folder)
  set(dir ${CMAKE_SOURCE_DIR}/${folder}/logic)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(nome tarvo_${folder}_logic)
  add_library(${nome} STATIC ${srcs})
  tarvo_rescan_moc(${nome} "${srcs}")
  target_include_directories(${nome} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${nome} PUBLIC ${ARGN})
  target_compile_options(${nome} PRIVATE -Wall -Wextra)
  target_precompile_headers(${nome} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_core.h)
endfunction()
