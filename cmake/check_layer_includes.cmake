# Fails when a file of a layer includes a header outside the layers it may use, or includes
# SDL, libpng or FFmpeg while it is not part of the platform backend.
#   LAYER    the layer's name, for the message
#   ROOT     the source root, against which quoted includes are resolved
#   FILES    the layer's files, separated by "|"
#   ALLOWED  the folders its quoted includes may come from, separated by "|"
#   BACKEND  ON for the platform backend, which alone may include SDL, libpng and FFmpeg
#   STAMP    touched when every include is allowed

cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" files "${FILES}")
string(REPLACE "|" ";" allowed "${ALLOWED}")
set(media_headers "^(SDL|png|libavformat|libavcodec|libavutil|libswscale|libswresample)")

# The quoted include `name` of `file` as a path under the source root: beside the file when
# it is there, otherwise from the source root.
function(resolve_include file name out)
  get_filename_component(dir "${file}" DIRECTORY)
  if(EXISTS "${dir}/${name}")
    file(RELATIVE_PATH rel "${ROOT}" "${dir}/${name}")
  else()
    set(rel "${name}")
  endif()
  set(${out} "${rel}" PARENT_SCOPE)
endfunction()

function(quoted_include_allowed rel out)
  foreach(folder IN LISTS allowed)
    if(rel MATCHES "^${folder}/[^/]+$")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

set(faults "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
  file(RELATIVE_PATH shown "${ROOT}" "${file}")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(name "${CMAKE_MATCH_1}")
      resolve_include("${file}" "${name}" rel)
      quoted_include_allowed("${rel}" ok)
      if(NOT ok)
        string(APPEND faults "\n  ${shown}: \"${name}\" is not in a layer ${LAYER} may use")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(name "${CMAKE_MATCH_1}")
      if(NOT BACKEND AND name MATCHES "${media_headers}")
        string(APPEND faults "\n  ${shown}: <${name}> belongs to the platform backend only")
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Layer ${LAYER} includes what it may not:${faults}")
endif()
file(TOUCH "${STAMP}")
