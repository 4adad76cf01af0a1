# Fails when a program or module of the build names the build folder in what it loads and
# runs: such a path would let an installed or moved copy load code from a folder that any
# local user may create. Debug information names the build folder by design (and differs
# between builds with and without a compiler cache), so a copy without it is searched.
# Run with -DBUILD_DIR=... -DSCRATCH=... -DSTRIP=... -DFILES=a;b;c
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
find_program(STRINGS_TOOL strings REQUIRED)
foreach(binary IN LISTS FILES)
  get_filename_component(name "${binary}" NAME)
  set(copy "${SCRATCH}/${name}")
  execute_process(COMMAND "${STRIP}" --strip-debug -o "${copy}" "${binary}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot strip a copy of ${binary}")
  endif()
  # Plain 8-bit texts, and the UTF-16 ones that Qt's string literals compile to.
  foreach(encoding s l)
    execute_process(COMMAND "${STRINGS_TOOL}" -a -e ${encoding} "${copy}"
                    OUTPUT_VARIABLE text RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "strings failed on ${binary}")
    endif()
    string(FIND "${text}" "${BUILD_DIR}" at)
    if(NOT at EQUAL -1)
      string(SUBSTRING "${text}" ${at} 200 context)
      message(FATAL_ERROR "${name} names the build folder: ${context}")
    endif()
  endforeach()
  message(STATUS "${name}: no build folder")
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")
