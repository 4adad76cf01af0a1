# Installs the build into a scratch folder, twice: staged into DESTDIR under /usr and
# stripped, as a package would, and into a user's ~/.local (which also runs the link-handler
# registration, whether or not its tools are there). Run with -DBUILD=... -DSCRATCH=...
# -DWIDGET=ON|OFF -DMODULES=a.so;b.so -DMODULE_RELATIVE_DIR=... -DREADELF=...
file(REMOVE_RECURSE "${SCRATCH}")

function(check_installed root)
  foreach(path
      bin/Vindemark
      share/applications/Vindemark.desktop
      share/applications/vindemarkWidget.desktop
      share/icons/hicolor/scalable/apps/vindemark.svg
      share/metainfo/com.velpora.vindemark.metainfo.xml
      share/vindemark/translations/vindemark_en.qm
      share/vindemark/translations/vindemark_it.qm)
    if(NOT EXISTS "${root}/${path}")
      message(FATAL_ERROR "not installed: ${root}/${path}")
    endif()
  endforeach()
  # The modules lie where the installed program looks for them, relative to its folder.
  foreach(module IN LISTS MODULES)
    if(NOT EXISTS "${root}/bin/${MODULE_RELATIVE_DIR}/${module}")
      message(FATAL_ERROR "module not installed beside the program: ${module}")
    endif()
  endforeach()
  if(WIDGET AND NOT EXISTS "${root}/bin/vindemarkWidget")
    message(FATAL_ERROR "not installed: ${root}/bin/vindemarkWidget")
  endif()
endfunction()

# No symbol table and no debug information left in a program or module.
function(check_stripped root)
  set(binaries bin/Vindemark)
  if(WIDGET)
    list(APPEND binaries bin/vindemarkWidget)
  endif()
  foreach(module IN LISTS MODULES)
    list(APPEND binaries "bin/${MODULE_RELATIVE_DIR}/${module}")
  endforeach()
  foreach(binary IN LISTS binaries)
    execute_process(COMMAND "${READELF}" -S -W "${root}/${binary}"
                    OUTPUT_VARIABLE sections RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "readelf (\"${READELF}\") cannot read ${binary}")
    elseif(sections MATCHES "\\.symtab|\\.debug_")
      message(FATAL_ERROR "not stripped: ${binary}")
    endif()
  endforeach()
endfunction()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${SCRATCH}/stage
          ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr --strip
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "staged install failed: ${rc}")
endif()
check_installed("${SCRATCH}/stage/usr")
check_stripped("${SCRATCH}/stage/usr")

set(home "${SCRATCH}/home")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DESTDIR HOME=${home} XDG_CONFIG_HOME=${home}/.config
          XDG_DATA_HOME=${home}/.local/share
          ${CMAKE_COMMAND} --install ${BUILD} --prefix ${home}/.local
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install into ~/.local failed: ${rc}")
endif()
check_installed("${home}/.local")
file(REMOVE_RECURSE "${SCRATCH}")
