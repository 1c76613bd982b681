# The hardening Debian builds its packages with: the stack protector, FORTIFY, the format
# checks, read-only relocations and immediate binding (PIE comes from the compiler's default
# and from CMAKE_POSITION_INDEPENDENT_CODE). The flags are dpkg-buildflags' own, with every
# hardening feature on, less its optimisation, debugging and path-mapping flags, which the
# build type and the developer choose. Without dpkg-buildflags (not Debian) nothing is added.
#
# MUS_ENDURECER=OFF leaves them out: the sanitizer build, where FORTIFY's checked copies of the
# string functions would take calls away from AddressSanitizer.
option(MUS_ENDURECER "Build with Debian's hardening flags (dpkg-buildflags)" ON)
find_program(MUS_DPKG_BUILDFLAGS dpkg-buildflags)
if(MUS_ENDURECER AND MUS_DPKG_BUILDFLAGS)
  foreach(clase CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${MUS_DPKG_BUILDFLAGS} --get ${clase}
      OUTPUT_VARIABLE banderas OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(banderas UNIX_COMMAND "${banderas}")
    list(FILTER banderas EXCLUDE REGEX "^-(g.*|O.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
    foreach(bandera IN LISTS banderas)
      if(clase STREQUAL "LDFLAGS")
        add_link_options(${bandera})
      elseif(bandera MATCHES "^-D_FORTIFY_SOURCE")
        # FORTIFY needs the optimiser; a Debug build would only get a warning per file.
        add_compile_options($<$<NOT:$<CONFIG:Debug>>:${bandera}>)
      else()
        add_compile_options(${bandera})
      endif()
    endforeach()
  endforeach()
endif()
