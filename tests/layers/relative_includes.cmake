# cmake -DROOT=DIR -P relative_includes.cmake: fails, naming the file and the include, when a source
# under DIR includes a header by a path that is found beside the including file ("../shell/X.h", or
# "X.h" next to it). Such an include never goes through a layer's include root, so it would reach
# a layer the file may not use without the build noticing.
if(NOT IS_DIRECTORY "${ROOT}")
  message(FATAL_ERROR "no folder ${ROOT}")
endif()
file(GLOB_RECURSE sources "${ROOT}/*.h" "${ROOT}/*.cpp")
set(found "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  get_filename_component(folder "${source}" DIRECTORY)
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${line}")
    if(header MATCHES "^\\.\\.?/" OR EXISTS "${folder}/${header}")
      file(RELATIVE_PATH shown "${ROOT}" "${source}")
      string(APPEND found "\n  ${shown}: relative include \"${header}\"")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "includes must name a header from its layer's include root:${found}")
endif()
