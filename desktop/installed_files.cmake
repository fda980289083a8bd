# Run at install time: the desktop entry and the manual page name the installed program's
# paths, which are known only once the prefix is (cmake --install --prefix may change it). Each
# install writes them in a folder of its own, so that installs of one build into two prefixes
# at once, as the tests make, never copy each other's.
foreach(dir BINDIR DATADIR DOCDIR MANDIR)
  if(IS_ABSOLUTE "${HV_${dir}}")
    set(HV_FULL_${dir} "${HV_${dir}}")
  else()
    set(HV_FULL_${dir} "${CMAKE_INSTALL_PREFIX}/${HV_${dir}}")
  endif()
endforeach()
string(MD5 install_key "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
set(out "${HV_OUT}/${install_key}")
configure_file(${HV_SOURCE}/halvora.desktop.in ${out}/${HV_APP_ID}.desktop @ONLY)
configure_file(${HV_SOURCE}/halvora.6.in ${out}/halvora.6 @ONLY)
file(INSTALL DESTINATION "${HV_FULL_DATADIR}/applications" TYPE FILE FILES "${out}/${HV_APP_ID}.desktop")
file(INSTALL DESTINATION "${HV_FULL_MANDIR}/man6" TYPE FILE FILES "${out}/halvora.6")
file(REMOVE_RECURSE "${out}")
