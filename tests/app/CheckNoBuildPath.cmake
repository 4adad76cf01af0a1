# Fails when a program or module of the build names the build folder in what it loads and
# runs: such a path would let an installed or moved copy load code from a folder that any
# local user may create. Debug information names the build folder by design (and differs
# between builds with and without a compiler cache), so a copy without it is searched.
# A sanitized or Debug build (-DSOURCE_LOCATIONS=ON) also names its compiled sources, the
# generated ones (moc, resources, interface headers) in the build folder among them, as the
# source locations of its own reports: the sanitizers' and Qt's debug checks (a failed
# string-based connection). A text that is exactly the path of such a source file,
# optionally with ":LINE", is data for those reports, never loaded, and is let through; any
# other text naming the build folder still fails.
# Run with -DBUILD_DIR=... -DSCRATCH=... -DSTRIP=... -DFILES=a;b;c [-DSOURCE_LOCATIONS=ON]
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
find_program(STRINGS_TOOL strings REQUIRED)
find_program(GREP_TOOL grep REQUIRED)

# The texts of `hits` (one a line) that name the build folder and are no source location.
function(build_folder_texts hits out)
  # One list element per line: list separators and brackets are neutralised first (a line
  # holding them is no source path, so it is reported all the same).
  string(REPLACE ";" "," hits "${hits}")
  string(REPLACE "[" "(" hits "${hits}")
  string(REPLACE "]" ")" hits "${hits}")
  string(REPLACE "\n" ";" lines "${hits}")
  set(found "")
  foreach(line IN LISTS lines)
    string(FIND "${line}" "${BUILD_DIR}" at)
    if(at EQUAL -1)
      continue()
    endif()
    if(SOURCE_LOCATIONS AND at EQUAL 0
       AND line MATCHES "^(.*\\.(c|cc|cpp|cxx|h|hh|hpp))(:[0-9]+)?$")
      set(source "${CMAKE_MATCH_1}")
      if(EXISTS "${source}" AND NOT IS_DIRECTORY "${source}")
        continue()
      endif()
    endif()
    list(APPEND found "${line}")
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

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
                    COMMAND "${GREP_TOOL}" -F -e "${BUILD_DIR}"
                    OUTPUT_VARIABLE hits RESULTS_VARIABLE rcs)
    list(GET rcs 0 rc)
    list(GET rcs 1 grep_rc)
    if(NOT rc EQUAL 0 OR grep_rc GREATER 1)
      message(FATAL_ERROR "strings failed on ${binary}")
    endif()
    build_folder_texts("${hits}" found)
    if(found)
      list(GET found 0 first)
      message(FATAL_ERROR "${name} names the build folder: ${first}")
    endif()
  endforeach()
  message(STATUS "${name}: no build folder")
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")
