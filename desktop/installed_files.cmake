# Run at install time: the desktop entry and the manual page name the installed program's
# paths, which are known only once the prefix is (cmake --install --prefix may change it).
foreach(dir BINDIR DATADIR DOCDIR)
  if(IS_ABSOLUTE "${HV_${dir}}")
    set(HV_FULL_${dir} "${HV_${dir}}")
  else()
    set(HV_FULL_${dir} "${CMAKE_INSTALL_PREFIX}/${HV_${dir}}")
  endif()
endforeach()
configure_file(${HV_SOURCE}/halvora.desktop.in ${HV_OUT}/${HV_APP_ID}.desktop @ONLY)
configure_file(${HV_SOURCE}/halvora.6.in ${HV_OUT}/halvora.6 @ONLY)
