# cmake -DCHECK=<CheckFloorIncludes.cmake> -DSCRATCH=<dir> -P floor_check_test.cmake:
# runs the floor check on a small tourman folder of its own, one case a
# spelling of an include: each upward one must fail the check naming its
# file, each downward or same-floor one must pass. The folder is made under
# SCRATCH with a name of this run's own and taken away at the end.
# With -DCIRCLES=<CheckIncludeCircles.cmake> instead of CHECK it runs the
# circle check, one case a few files: a circle must fail it, named.
string(RANDOM LENGTH 8 run)
set(root "${SCRATCH}/floor-check-${run}")
set(floors "main_window;pages;commands;dialogs;frame")
if(CIRCLES)
  # the files apart by blanks, each "name>header,header" (the headers it
  # includes) | the circle named, or "none"
  set(cases
    "pages/a.cpp>pages/b.h pages/b.cpp>pages/a.h|pages/a -> pages/b -> pages/a"
    "pages/a.h>pages/b.h pages/b.h>commands/c.h commands/c.cpp>pages/a.h|commands/c -> pages/a -> pages/b -> commands/c"
    "app.cpp>pages/a.h pages/a.h>pages/b.h pages/b.cpp>pages/b.h,pages/c.h pages/c.cpp>pages/b.h|pages/b -> pages/c -> pages/b"
    "pages/a.cpp>pages/a.h,pages/b.h,pages/c.h pages/b.cpp>pages/b.h,pages/c.h pages/c.h>frame/f.h|none"
    "app.cpp>pages/a.h pages/a.h>pages/b.h pages/b.cpp>pages/c.h pages/c.cpp>frame/f.h|none")
  set(failed "")
  set(n 0)
  foreach(c IN LISTS cases)
    math(EXPR n "${n} + 1")
    string(REPLACE "|" ";" parts "${c}")
    list(GET parts 1 circle)
    list(GET parts 0 files)
    string(REPLACE " " ";" files "${files}")
    set(folder "${root}/${n}/tourman")
    foreach(header pages/a.h pages/b.h pages/c.h commands/c.h frame/f.h)
      file(WRITE "${folder}/${header}" "#pragma once\n")
    endforeach()
    foreach(part IN LISTS files)
      string(REPLACE ">" ";" part "${part}")
      list(GET part 0 file)
      list(GET part 1 headers)
      string(REPLACE "," ";" headers "${headers}")
      set(text "#pragma once\n")
      foreach(header IN LISTS headers)
        string(APPEND text "#include \"tourman/${header}\"\n")
      endforeach()
      file(WRITE "${folder}/${file}" "${text}")
    endforeach()
    execute_process(COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DPREFIX=tourman/ -P ${CIRCLES}
      RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    string(REGEX REPLACE "[ \n]+" " " out "${out}")
    if(NOT circle STREQUAL "none" AND (result EQUAL 0 OR NOT out MATCHES ": ${circle}"))
      string(APPEND failed "\n  not named: ${circle}\n${out}")
    elseif(circle STREQUAL "none" AND NOT result EQUAL 0)
      string(APPEND failed "\n  refused: case ${n}\n${out}")
    endif()
  endforeach()
  file(REMOVE_RECURSE "${root}")
  if(failed)
    message(FATAL_ERROR "The circle check judged wrongly:${failed}")
  endif()
  message(STATUS "${n} sets of includes judged right")
  return()
endif()
# file | include line | up (1) or not (0)
set(cases
  "commands/c.cpp|#include \"tourman/pages/page.h\"|1"
  "commands/c.cpp|#include <tourman/pages/page.h>|1"
  "commands/c.cpp|#include \"../pages/page.h\"|1"
  "commands/c.cpp|#include \"../../tourman/pages/page.h\"|1"
  "commands/c.cpp|#include \"./../pages/page.h\"|1"
  "commands/c.cpp|#include \"tourman//commands/../pages/page.h\"|1"
  "commands/c.cpp|  #  include\t<tourman/pages/page.h> // the page|1"
  "commands/deep/c.h|#include \"../../pages/page.h\"|1"
  "frame/f.cpp|#include \"../app.h\"|1"
  "frame/f.cpp|#include <tourman/main_window/window.h>|1"
  "pages/p.cpp|#include \"../commands/command.h\"|0"
  "pages/p.cpp|#include <tourman/frame/frame.h>|0"
  "app.cpp|#include \"pages/page.h\"|0"
  "commands/c.cpp|#include \"command.h\"|0"
  "commands/c.cpp|#include <pages/page.h>|0"
  "main_window/w.cpp|#include \"../frame/frame.h\"|0")
set(failed "")
set(n 0)
foreach(c IN LISTS cases)
  math(EXPR n "${n} + 1")
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  list(GET parts 2 up)
  set(folder "${root}/${n}/tourman")
  foreach(header app.h pages/page.h commands/command.h frame/frame.h main_window/window.h)
    file(WRITE "${folder}/${header}" "#pragma once\n")
  endforeach()
  file(WRITE "${folder}/${file}" "// case ${n}\n${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DPREFIX=tourman/ "-DFLOORS=${floors}" -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(up AND (result EQUAL 0 OR NOT out MATCHES "${file}"))
    string(APPEND failed "\n  not caught: ${file}: ${line}")
  elseif(NOT up AND NOT result EQUAL 0)
    string(APPEND failed "\n  refused: ${file}: ${line}\n${out}")
  endif()
endforeach()
file(REMOVE_RECURSE "${root}")
if(failed)
  message(FATAL_ERROR "The floor check judged wrongly:${failed}")
endif()
message(STATUS "${n} spellings judged right")
