# Compresses one file with gzip -9n (no name, no time stamp: the same bytes on every build).
#   cmake -DENTRADA=<file> -DSALIDA=<file.gz> -P Comprimir.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND gzip -9nc "${ENTRADA}" OUTPUT_FILE "${SALIDA}" RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
  file(REMOVE "${SALIDA}")
  message(FATAL_ERROR "gzip no pudo comprimir ${ENTRADA}")
endif()
