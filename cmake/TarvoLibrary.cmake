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
  # Automoc only re-scans when one of its known inputs changes; a file listing
  # the folder's sources makes a new header trigger a new scan.
  list(JOIN srcs "\n" lista)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/fontes_${name}.txt CONTENT "${lista}\n")
  set_property(TARGET tarvo_${name} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${CMAKE_BINARY_DIR}/fontes_${name}.txt)
  target_include_directories(tarvo_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(tarvo_${name} PUBLIC ${ARGN})
  target_compile_options(tarvo_${name} PRIVATE -Wall -Wextra)
  tarvo_pch(tarvo_${name} ${name})
endfunction()
