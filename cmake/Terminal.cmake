# GNU readline and terminfo for the terminal front end, found by their headers and libraries
# so that a build without the windows needs no pkg-config. Each becomes an imported target:
# mus::readline and mus::tinfo. terminfo is libtinfo where ncurses ships it apart, else
# ncurses itself.

find_path(MUS_READLINE_INCLUDE readline/readline.h)
find_library(MUS_READLINE_LIBRARY readline)
find_path(MUS_TINFO_INCLUDE term.h)
find_library(MUS_TINFO_LIBRARY NAMES tinfo tinfow ncursesw ncurses)

foreach(parte READLINE TINFO)
  if(NOT MUS_${parte}_INCLUDE OR NOT MUS_${parte}_LIBRARY)
    message(FATAL_ERROR "The terminal table needs GNU readline and terminfo "
                        "(on Debian: libreadline-dev libncurses-dev); not found: ${parte} "
                        "(header ${MUS_${parte}_INCLUDE}, library ${MUS_${parte}_LIBRARY})")
  endif()
endforeach()
message(STATUS "readline: ${MUS_READLINE_LIBRARY}; terminfo: ${MUS_TINFO_LIBRARY}")

add_library(mus::tinfo UNKNOWN IMPORTED)
set_target_properties(mus::tinfo PROPERTIES
  IMPORTED_LOCATION "${MUS_TINFO_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${MUS_TINFO_INCLUDE}")

add_library(mus::readline UNKNOWN IMPORTED)
set_target_properties(mus::readline PROPERTIES
  IMPORTED_LOCATION "${MUS_READLINE_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${MUS_READLINE_INCLUDE}"
  INTERFACE_LINK_LIBRARIES mus::tinfo)
