# cmake -DPROGRAM=<test program> -DFILTER=<case> -P data_root_test.cmake:
# runs one case of a test program that makes a tournament's data folder,
# under one $TMPDIR a case: the data root is made in a short $TMPDIR (one
# that is missing stops the run, naming it), the folder is left empty once
# the run ends, and a $TMPDIR too long for a tournament's folder is passed
# over for /tmp. The folders are named after this run and taken away at
# the end.
string(RANDOM LENGTH 8 run)
set(short "/tmp/tm-check-${run}")
string(REPEAT "x" 40 long)
set(long "/tmp/tm-check-${run}-${long}")
# $TMPDIR | made before the run (1) or not (0) | the run passes (1) or not (0)
set(cases
  "${short}|1|1"
  "${short}/missing|0|0"
  "${long}|0|1")
set(failed "")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 tmpdir)
  list(GET parts 1 made)
  list(GET parts 2 passes)
  file(REMOVE_RECURSE "${short}")
  if(made)
    file(MAKE_DIRECTORY "${tmpdir}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY "TMPDIR=${tmpdir}" ${PROGRAM} --gtest_filter=${FILTER}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  file(GLOB left LIST_DIRECTORIES true "${tmpdir}/*")
  if(passes AND NOT result EQUAL 0)
    string(APPEND failed "\n  TMPDIR=${tmpdir}: the run failed\n${out}")
  elseif(NOT passes AND (result EQUAL 0 OR NOT out MATCHES "no data folder can be made in ${tmpdir}"))
    string(APPEND failed "\n  TMPDIR=${tmpdir}: not named as missing\n${out}")
  elseif(left)
    string(APPEND failed "\n  TMPDIR=${tmpdir}: left behind: ${left}")
  endif()
endforeach()
file(REMOVE_RECURSE "${short}")
if(failed)
  message(FATAL_ERROR "The tests' data root:${failed}")
endif()
