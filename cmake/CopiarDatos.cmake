# Fills the program's folder of the build from data/: the characters file and the sounds
# follow data/ on every build; mus.ini is copied only when the folder has none, so the name
# saved at the last OK and any edit to the match format survive a rebuild.
#   cmake -DORIGEN=<data folder> -DDESTINO=<program's folder> -P CopiarDatos.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB archivos LIST_DIRECTORIES false "${ORIGEN}/*")
foreach(archivo IN LISTS archivos)
  get_filename_component(nombre "${archivo}" NAME)
  if(nombre STREQUAL "mus.ini")
    if(NOT EXISTS "${DESTINO}/mus.ini")
      file(COPY_FILE "${archivo}" "${DESTINO}/mus.ini")
    endif()
  else()
    file(COPY_FILE "${archivo}" "${DESTINO}/${nombre}" ONLY_IF_DIFFERENT)
  endif()
endforeach()
