# The layer check run on a fixture tree (fixture/src) whose includes break each
# rule once, beside includes that keep them: the check must fail, name every
# broken include with its file, line and rule, and name nothing else.
#   cmake -DCHECK=<check_layers.cmake> -DFIXTURE=<fixture> -P upward_fails.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} -P ${CHECK} RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with upward includes:\n${out}")
endif()

set(expected
    "src/art/colours.h:2: includes \"core/game.h\": art may not use core: art uses no other layer"
    "src/combat/group.cpp:3: includes \"venues/venues.h\": combat may not use venues: combat uses only core, art"
    "src/core/console.cpp:2: includes <unistd.h>: core is part of the game, which includes the C++ standard library's headers only, no system header"
    "src/core/status.cpp:2: includes \"story/pages.h\": core may not use story: core uses only art"
    "src/story/road.cpp:2: includes \"story/nowhere.h\": names no file of src/ nor of the file's own folder"
    "src/util/strings.cpp: is in no layer: src/util/ is not in the table of layers"
    "src/words/words.cpp:3: includes \"story/pages.h\": words may not use story: words uses only core, art"
    "src/words/words.cpp:4: includes \"terminal/fd_io.h\": words may not use terminal: words uses only core, art")
# Kept rules: a venue starting a fight, a header beside its file, the entry
# point using the terminal, words using art, a standard header in core.
set(unexpected "src/venues/" "src/main.cpp" "src/words/words.cpp:2:" "src/core/console.cpp:4:")

set(failed "")
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}\n" at)
  if(at EQUAL -1)
    string(APPEND failed "not reported: ${line}\n")
  endif()
endforeach()
foreach(start IN LISTS unexpected)
  string(FIND "${out}" "\n${start}" at)
  string(FIND "${out}" "${start}" first)
  if(NOT at EQUAL -1 OR first EQUAL 0)
    string(APPEND failed "reported though it keeps the rules: ${start}\n")
  endif()
endforeach()
if(NOT failed STREQUAL "")
  message(FATAL_ERROR "${failed}the check's output:\n${out}")
endif()
