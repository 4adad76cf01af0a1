# What `cmake --install build --prefix PREFIX` puts in place: the app and the today widget,
# the desktop entries, the icon in the hicolor theme, the compiled
# translations and the AppStream metainfo; then it registers the velvinda:// link handler.
# Loadable modules of the app go to ${VINDEMARK_INSTALL_MODULEDIR} (lib/vindemark).

install(TARGETS Vindemark RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET vindemarkWidget)
  install(TARGETS vindemarkWidget RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

set(_res ${PROJECT_SOURCE_DIR}/resources)
# The app's entry is named after its desktop id, which location permissions go by.
install(FILES ${_res}/desktop/Vindemark.desktop ${_res}/desktop/vindemarkWidget.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_res}/icons/vindemark.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${_res}/metainfo/com.velpora.vindemark.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The app carries its translations inside; these copies are for translators and packagers.
install(FILES ${VINDEMARK_QM_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/vindemark/translations)

# Make the desktop entries known, so velvinda:// links open the app. Skipped when staging
# into DESTDIR (a package's own triggers do it); a missing tool is only reported.
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    set(_apps "${CMAKE_INSTALL_PREFIX}/share/applications")
    find_program(_update update-desktop-database)
    if(_update)
      execute_process(COMMAND "${_update}" "${_apps}" RESULT_VARIABLE _rc)
    else()
      message(STATUS "update-desktop-database not found: velvinda:// links not registered")
    endif()
    # In the user's own prefix the app also becomes the user's handler for those links.
    if(NOT "$ENV{HOME}" STREQUAL "" AND CMAKE_INSTALL_PREFIX MATCHES "^$ENV{HOME}/")
      find_program(_xdg_mime xdg-mime)
      if(_xdg_mime)
        execute_process(COMMAND "${_xdg_mime}" default Vindemark.desktop
                                x-scheme-handler/velvinda RESULT_VARIABLE _rc)
      endif()
    endif()
  endif()
]])
