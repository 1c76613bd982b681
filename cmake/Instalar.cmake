# Where `cmake --install` puts the game, and the Debian package made from that layout.
#
#   <prefix>/games/mus                                   the program
#   <prefix>/lib/<multiarch>/mus/mus-ventanas.so, mus-voces.so, mus-red.so
#                                                        the modules it loads (windows, voices)
#   <prefix>/share/games/mus/                            characters, default mus.ini, sounds
#   <prefix>/share/applications/<id>.desktop             the menu entry
#   <prefix>/share/icons/hicolor/scalable/apps/<id>.svg  the icon
#   <prefix>/share/metainfo/<id>.metainfo.xml            the software centres' description
#   <prefix>/share/man/man6/mus.6.gz                     the manual page
#   <prefix>/share/doc/mus/                              copyright and changelog
#
# The program finds its data folder and its modules relative to its own, so any prefix
# works; it never writes there (see src/app/Instalacion.h and src/app/Modulos.h).
#
# The id is in lower case, as AppStream asks; the menu entry, the icon and the window's
# desktop file name (Wayland's app id) all take it, so they keep matching.
set(MUS_ID org.tascazacunto.mus)
set(MUS_DIR_PROGRAMA games CACHE STRING "Folder of the program, under the prefix")
set(MUS_DIR_DATOS share/games/mus CACHE STRING "Folder of the game's data, under the prefix")
# Private modules, in Debian's multiarch folder where there is one; not a folder of the
# dynamic loader's, so the package needs no ldconfig.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(mus_lib lib/${CMAKE_LIBRARY_ARCHITECTURE})
else()
  set(mus_lib lib)
endif()
set(MUS_DIR_MODULOS ${mus_lib}/mus CACHE STRING "Folder of the program's modules, under the prefix")
file(RELATIVE_PATH MUS_DATOS_DESDE_PROGRAMA "/${MUS_DIR_PROGRAMA}" "/${MUS_DIR_DATOS}")
file(RELATIVE_PATH MUS_MODULOS_DESDE_PROGRAMA "/${MUS_DIR_PROGRAMA}" "/${MUS_DIR_MODULOS}")
target_compile_definitions(mus PRIVATE MUS_DATOS_DESDE_PROGRAMA="${MUS_DATOS_DESDE_PROGRAMA}")
target_compile_definitions(musapp PRIVATE
                           MUS_MODULOS_DESDE_PROGRAMA="${MUS_MODULOS_DESDE_PROGRAMA}")
if(TARGET musqt)
  target_compile_definitions(musqt PRIVATE MUS_ID="${MUS_ID}")
endif()

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Release date of this version, shown in the metainfo and the changelog.
set(MUS_FECHA 2026-12-18)

set(dist ${CMAKE_SOURCE_DIR}/dist)
configure_file(${dist}/mus.metainfo.xml.in ${CMAKE_BINARY_DIR}/${MUS_ID}.metainfo.xml @ONLY)
configure_file(${dist}/mus.6.in ${CMAKE_BINARY_DIR}/mus.6 @ONLY)

# The manual page and the changelog go compressed, as Debian installs them.
set(mus_comprimidos)
foreach(par "${CMAKE_BINARY_DIR}/mus.6;mus.6.gz" "${dist}/changelog;changelog.gz")
  list(GET par 0 entrada)
  list(GET par 1 salida)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${salida}
    COMMAND ${CMAKE_COMMAND} -DENTRADA=${entrada} -DSALIDA=${CMAKE_BINARY_DIR}/${salida}
            -P ${CMAKE_SOURCE_DIR}/cmake/Comprimir.cmake
    DEPENDS ${entrada} ${CMAKE_SOURCE_DIR}/cmake/Comprimir.cmake
    VERBATIM)
  list(APPEND mus_comprimidos ${CMAKE_BINARY_DIR}/${salida})
endforeach()
add_custom_target(comprimidos ALL DEPENDS ${mus_comprimidos})

install(TARGETS mus RUNTIME DESTINATION ${MUS_DIR_PROGRAMA})
set(mus_binarios "${MUS_DIR_PROGRAMA}/mus")
if(MUS_VENTANAS)
  install(TARGETS mus-ventanas mus-voces mus-red LIBRARY DESTINATION ${MUS_DIR_MODULOS}
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  list(APPEND mus_binarios "${MUS_DIR_MODULOS}/mus-ventanas.so" "${MUS_DIR_MODULOS}/mus-voces.so"
       "${MUS_DIR_MODULOS}/mus-red.so")
endif()
# A stripped install (the package's) also drops the compiler's notes in .comment, as Debian's
# own packages do.
install(CODE "set(mus_binarios \"${mus_binarios}\")\nset(mus_objcopy \"${CMAKE_OBJCOPY}\")")
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(binario IN LISTS mus_binarios)
      execute_process(
        COMMAND "${mus_objcopy}" --remove-section=.comment
                "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${binario}"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()]])
install(FILES
    ${CMAKE_SOURCE_DIR}/data/Jugadores.dat
    ${CMAKE_SOURCE_DIR}/data/mus.ini
    ${CMAKE_SOURCE_DIR}/data/Son_BarajaCartas.mp3
    ${CMAKE_SOURCE_DIR}/data/Son_ReparteCartas.mp3
    ${CMAKE_SOURCE_DIR}/data/Son_DaUnaCarta.wav
    ${CMAKE_SOURCE_DIR}/data/Son_aplauso.wav
  DESTINATION ${MUS_DIR_DATOS})
# The menu entry starts the windows: a build without them has no entry.
if(MUS_VENTANAS)
  install(FILES ${dist}/mus.desktop DESTINATION share/applications RENAME ${MUS_ID}.desktop)
  install(FILES ${dist}/mus.svg DESTINATION share/icons/hicolor/scalable/apps
          RENAME ${MUS_ID}.svg)
  install(FILES ${CMAKE_BINARY_DIR}/${MUS_ID}.metainfo.xml DESTINATION share/metainfo)
endif()
install(FILES ${CMAKE_BINARY_DIR}/mus.6.gz DESTINATION share/man/man6)
install(FILES ${dist}/copyright ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION share/doc/mus)

# `make package`: a .deb built from the layout above, its dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mus)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Los desarrolladores de mus <mus@tascazacunto.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "juego de mus contra el ordenador")
# CPack puts the summary above this text and indents its lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "El mus es el juego de cartas español para cuatro jugadores en dos parejas,
con la baraja española de cuarenta cartas. Usted se sienta en la tasca del
tío Zacunto; el ordenador juega a su compañero y a los dos contrarios, cada
uno un parroquiano con sus propias frases. La mesa narra cada mano paso a
paso: el mus, la grande, la chica, los pares, el juego o el punto, y el
recuento de piedras, juegos y vacas.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own words (the text boxes' menu, its standard buttons) in Spanish.
if(MUS_VENTANAS)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
