# cmake -DFOLDER=<dir> -DPREFIX=<prefix> -DFLOORS=<top;...;bottom>
#       -P CheckFloorIncludes.cmake:
# fails naming each file of FOLDER's floors (its subfolders FLOORS, from the
# top down) that includes a header of FOLDER from a floor above its own.
# Files directly in FOLDER stand above every floor. Includes point down or
# stay on their own floor, so no circle can run between the floors.
#
# FOLDER is PREFIX under the tree's top; includes are followed as the
# compiler finds them (FolderIncludes.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/FolderIncludes.cmake)
function(floor_of path out)
  string(REGEX MATCH "^[^/]+/" first "${path}")
  string(REGEX REPLACE "/$" "" first "${first}")
  list(FIND FLOORS "${first}" at) # -1: above every floor
  set(${out} ${at} PARENT_SCOPE)
endfunction()
set(found "")
foreach(source ${sources})
  floor_of(${source} own)
  folder_includes(${source} includes)
  foreach(include ${includes})
    string(REPLACE "|" ";" include "${include}")
    list(GET include 0 header)
    list(GET include 1 spelled)
    floor_of(${header} theirs)
    if(theirs LESS own)
      string(APPEND found "\n  ${source}: ${spelled} (${PREFIX}${header})")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Includes from a floor above (${FLOORS}):${found}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files of ${FOLDER} include only their own floor and the floors below")
