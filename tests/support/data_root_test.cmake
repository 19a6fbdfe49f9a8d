# cmake -DPROGRAM=<test program> -DFILTER=<case> -P data_root_test.cmake: runs
# a case that makes a data folder under three $TMPDIRs: a short one (left
# empty), a missing one (the run stops, naming it), and one too long for a
# tournament's folder (passed over for /tmp, so never made here).
string(RANDOM LENGTH 8 run)
set(short "/tmp/tm-check-${run}")
string(REPEAT "x" 40 long)
set(failed "")
foreach(tmpdir "${short}" "${short}/missing" "${short}-${long}")
  file(REMOVE_RECURSE "${short}")
  if(tmpdir STREQUAL short)
    file(MAKE_DIRECTORY "${tmpdir}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY "TMPDIR=${tmpdir}" ${PROGRAM} --gtest_filter=${FILTER}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  file(GLOB left LIST_DIRECTORIES true "${tmpdir}/*")
  string(FIND "${out}" "no data folder can be made in ${tmpdir}:" named)
  if(left OR (tmpdir MATCHES "missing$" AND (result EQUAL 0 OR named EQUAL -1))
      OR (NOT tmpdir MATCHES "missing$" AND NOT result EQUAL 0))
    string(APPEND failed "\n  TMPDIR=${tmpdir}: exit ${result}, left behind: ${left}\n${out}")
  endif()
endforeach()
file(REMOVE_RECURSE "${short}")
if(failed)
  message(FATAL_ERROR "The tests' data root:${failed}")
endif()
