# cmake -DPROGRAMA=<file> -P VerificarSemWidgets.cmake
# Fails when the program needs a widget library at run time (a logic library,
# or something it links, brought QtWidgets in).
find_program(READELF readelf REQUIRED)
execute_process(COMMAND ${READELF} -d ${PROGRAMA} OUTPUT_VARIABLE saida RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "readelf failed on ${PROGRAMA}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" necessarias "${saida}")
if(NOT necessarias)
  message(FATAL_ERROR "no needed libraries read from ${PROGRAMA}")
endif()
foreach(lib IN LISTS necessarias)
  if(lib MATCHES "Qt6(Widgets|PrintSupport|Charts)")
    message(FATAL_ERROR "${PROGRAMA} needs a widget library: ${lib}")
  endif()
endforeach()
message(STATUS "${PROGRAMA}: no widget library among ${necessarias}")
