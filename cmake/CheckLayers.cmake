# Run as a script:
#   cmake -DSOURCE_DIR=<project> -DLAYERS=<src table> -DOTHERS=<table> -DSTAMP=... -P CheckLayers.cmake
# An include of a layer ("platform/TRegistry.h") in a checked folder must
# name a layer the folder is declared to use. LAYERS is src/CMakeLists.txt's
# table ("editor:settings components platform", for src/editor); OTHERS
# names other folders of the project the same way, "*" for every layer
# ("modules/*:moduleapi platform components", "tests/*:*"). A layer is
# always included in quotes from the folder above the layers: the angle
# form and "../" would slip past this check, so both fail wherever they are.
cmake_minimum_required(VERSION 3.25)

set(layer_names "")
foreach(layer IN LISTS LAYERS)
  string(REGEX REPLACE ":.*" "" dir "${layer}")
  list(APPEND layer_names ${dir})
endforeach()

# rules: "folder glob|allowed layers"
set(rules "")
foreach(layer IN LISTS LAYERS)
  string(REPLACE ":" ";" parts "${layer}")
  list(GET parts 0 dir)
  set(allowed ${dir})
  list(LENGTH parts count)
  if(count GREATER 1)
    list(GET parts 1 uses)
    separate_arguments(uses UNIX_COMMAND "${uses}")
    list(APPEND allowed ${uses})
  endif()
  list(JOIN allowed " " allowed)
  list(APPEND rules "src/${dir}|${allowed}")
endforeach()
foreach(other IN LISTS OTHERS)
  string(REPLACE ":" ";" parts "${other}")
  list(GET parts 0 folder)
  list(GET parts 1 allowed)
  if(allowed STREQUAL "*")
    list(JOIN layer_names " " allowed)
  endif()
  list(APPEND rules "${folder}|${allowed}")
endforeach()

set(errors "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 shown_allowed)
  separate_arguments(allowed UNIX_COMMAND "${shown_allowed}")
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  foreach(file IN LISTS files)
    file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
    # The check's own test tree breaks the rules on purpose.
    if(relative MATCHES "^tests/layers/fixture/")
      continue()
    endif()
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]*).*" "\\1;\\2" include "${line}")
      list(GET include 0 quote)
      list(GET include 1 path)
      string(REGEX REPLACE "/.*" "" target "${path}")
      set(why "")
      if(path MATCHES "^\\.\\./" OR path MATCHES "/\\.\\./")
        set(why "a path that climbs out with \"..\"")
      elseif(NOT path MATCHES "/" OR NOT target IN_LIST layer_names)
        continue()
      elseif(quote STREQUAL "<")
        set(why "a layer included in <...>; write it in quotes")
      elseif(NOT target IN_LIST allowed)
        set(why "${folder} may use: ${shown_allowed}")
      endif()
      if(why STREQUAL "")
        continue()
      endif()
      string(APPEND errors "  ${relative}: ${line}  (${why})\n")
    endforeach()
  endforeach()
endforeach()

# The document editor's widget stays behind the editor class: outside
# src/editor no file includes Qt's text document and its widgets, nor
# QScintilla. The wizard module keeps plain text areas of its own (and its
# test reads them); the benchmarks hold bare widgets up beside the program's.
set(text_widget_headers
  "QTextDocument|QTextCursor|QTextBlock|QTextCharFormat|QTextFormat|QTextLayout|QTextEdit|QPlainTextEdit")
set(text_widget_exceptions
  "modules/KelmikoWizard/|QPlainTextEdit"
  "tests/modules/tst_wizard|QPlainTextEdit")
file(GLOB_RECURSE files ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/modules/*.cpp
     ${SOURCE_DIR}/modules/*.h ${SOURCE_DIR}/tests/*.cpp ${SOURCE_DIR}/tests/*.h)
foreach(file IN LISTS files)
  file(RELATIVE_PATH relative ${SOURCE_DIR} ${file})
  if(relative MATCHES "^src/editor/" OR relative MATCHES "^tests/layers/fixture/")
    continue()
  endif()
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*" "\\1" path "${line}")
    string(REGEX REPLACE "^Qt(Widgets|Gui)/" "" header "${path}")
    if(NOT header MATCHES "^(${text_widget_headers})$" AND NOT path MATCHES "^Qsci/")
      continue()
    endif()
    set(allowed FALSE)
    foreach(exception IN LISTS text_widget_exceptions)
      string(REPLACE "|" ";" parts "${exception}")
      list(GET parts 0 where)
      list(GET parts 1 what)
      string(FIND "${relative}" "${where}" at)
      if(at EQUAL 0 AND header STREQUAL what)
        set(allowed TRUE)
      endif()
    endforeach()
    if(NOT allowed)
      string(APPEND errors "  ${relative}: ${line}  (the text widget is src/editor's own: use TRichEdit)\n")
    endif()
  endforeach()
endforeach()

if(errors)
  message(FATAL_ERROR "Includes that point past the layers of src/CMakeLists.txt:\n${errors}")
endif()
file(TOUCH ${STAMP})
