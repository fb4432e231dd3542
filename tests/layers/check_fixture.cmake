# Runs the layer check over the fixture, which holds one include of each
# forbidden form beside allowed ones, and passes only when the check fails
# on exactly the forbidden ones.
#   cmake -DCHECK=<CheckLayers.cmake> -DFIXTURE=<folder> -DSTAMP=<file> -P check_fixture.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FIXTURE} "-DLAYERS=platform:;app:platform"
          "-DOTHERS=modules:platform;tests:*;bench:*" -DSTAMP=${STAMP} -P ${CHECK}
  RESULT_VARIABLE status
  ERROR_VARIABLE output)
if(status EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree with forbidden includes")
endif()
set(expected
  "src/platform/Low.cpp: #include <app/High.h>  (a layer included in <...>; write it in quotes)"
  "src/app/High.cpp: #include \"../platform/Low.h\"  (a path that climbs out with \"..\")"
  "modules/Probe/Probe.cpp: #include \"app/High.h\"  (modules may use: platform)"
  "tests/platform/probe_test.cpp: #include \"../../src/app/High.h\"  (a path that climbs out with \"..\")"
  "src/app/High.cpp: #include <QTextCursor>  (the text widget is src/editor's own: use TRichEdit)")
foreach(line IN LISTS expected)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layer check did not report: ${line}\nIt said:\n${output}")
  endif()
endforeach()
string(REGEX MATCHALL "\n  [^\n]+: #include" reported "${output}")
list(LENGTH reported count)
if(NOT count EQUAL 5)
  message(FATAL_ERROR "the layer check reported ${count} includes, not the 5 forbidden ones:\n${output}")
endif()
