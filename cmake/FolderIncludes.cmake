# include()d by the checks of a folder's includes, with FOLDER (a folder of
# the tree) and PREFIX (its path under the tree's top, which is on the
# include path) set. Gives `folder`, FOLDER with one '/' at the end,
# `sources`, its .h and .cpp files relative to it (its subfolders' too), and
# folder_includes(source out), which sets out to the headers of FOLDER that
# source includes, each as "<header relative to FOLDER>|<include as spelled>".
#
# An include is followed as the compiler finds it, whatever its spelling: in
# quotes, first beside the including file, then from the top; in angle
# brackets, from the top; ".", ".." and doubled slashes taken out. So
# "tourman/pages/x.h", <tourman/pages/x.h>, "../pages/x.h" and
# "../../tourman/pages/x.h" name the same header. An include that names no
# file there is not one of FOLDER's (a system or another folder's header).
cmake_path(SET folder NORMALIZE "${FOLDER}/")
cmake_path(SET top NORMALIZE "${folder}")
string(REGEX REPLACE "[^/]+" ".." up "${PREFIX}")
cmake_path(APPEND top "${up}")
cmake_path(NORMAL_PATH top)
file(GLOB_RECURSE sources RELATIVE ${folder} ${folder}*.h ${folder}*.cpp)
# The header of FOLDER that the include names (relative to FOLDER), or "".
function(included_header source spelled out)
  string(SUBSTRING "${spelled}" 0 1 kind)
  string(LENGTH "${spelled}" length)
  math(EXPR length "${length} - 2")
  string(SUBSTRING "${spelled}" 1 ${length} name)
  set(bases "${top}")
  if(kind STREQUAL "\"")
    cmake_path(GET source PARENT_PATH own)
    set(bases "${folder}${own};${top}")
  endif()
  foreach(base ${bases})
    cmake_path(ABSOLUTE_PATH name BASE_DIRECTORY "${base}" NORMALIZE OUTPUT_VARIABLE found)
    if(EXISTS "${found}" AND NOT IS_DIRECTORY "${found}")
      cmake_path(IS_PREFIX folder "${found}" NORMALIZE inside)
      if(inside)
        cmake_path(RELATIVE_PATH found BASE_DIRECTORY "${folder}")
        set(${out} "${found}" PARENT_SCOPE)
      else()
        set(${out} "" PARENT_SCOPE)
      endif()
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()
function(folder_includes source out)
  set(headers "")
  file(STRINGS ${folder}${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    string(REGEX MATCH "^[ \t]*#[ \t]*include[ \t]*(<[^>]*>|\"[^\"]*\")" spelled "${line}")
    if(NOT CMAKE_MATCH_1)
      continue()
    endif()
    set(spelled "${CMAKE_MATCH_1}")
    included_header(${source} "${spelled}" header)
    if(header)
      list(APPEND headers "${header}|${spelled}")
    endif()
  endforeach()
  set(${out} "${headers}" PARENT_SCOPE)
endfunction()
