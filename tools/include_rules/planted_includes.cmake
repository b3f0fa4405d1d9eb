# Copies the source folder to WORK, adds to it includes that break the rules of its rooms.txt, and runs the
# check over the copy: it must fail and name each planted include by file and line, and nothing else.
# cmake -DCHECK=check_include_rules -DSOURCE=src -DWORK=folder -P planted_includes.cmake

# file, include: each planted after the file's last line. A room including one above it, two rooms of the
# same level, two views of the same level, and a header-only include (no library link would catch it).
set(planted
  "player/waits.cpp" "shell/main_view.h"
  "editing/editor_mode.h" "library/macro_tree.h"
  "library/win32/tree_pictures.h" "options/win32/time_picker.h"
  "script/key_names.h" "player/player_state.h"
)

file(REMOVE_RECURSE ${WORK})
file(COPY ${SOURCE}/ DESTINATION ${WORK})
set(expected)
list(LENGTH planted count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET planted ${i} file)
  list(GET planted ${j} header)
  file(READ ${WORK}/${file} text)
  string(REGEX MATCHALL "\n" breaks "${text}")
  list(LENGTH breaks lines)
  math(EXPR line "${lines} + 1")
  file(APPEND ${WORK}/${file} "#include \"${header}\"\n")
  list(APPEND expected "${file}:${line}: ")
endforeach()

execute_process(COMMAND ${CHECK} ${WORK} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT result EQUAL 1)
  message(FATAL_ERROR "the check ended with ${result}, not 1, over the planted includes")
endif()
foreach(where IN LISTS expected)
  string(FIND "${output}" "${where}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the check did not name ${where}")
  endif()
endforeach()
math(EXPR plantedCount "${count} / 2")
if(NOT output MATCHES "\n${plantedCount} include\\(s\\) break")
  message(FATAL_ERROR "the check found other includes than the ${plantedCount} planted ones")
endif()
