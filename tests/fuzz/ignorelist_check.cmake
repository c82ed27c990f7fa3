# Every file the fuzz build's coverage ignore list names must exist: a moved source would
# otherwise quietly get its coverage hooks back and slow every fuzz run.
file(STRINGS ${LIST} lines REGEX "^src:")
if(NOT lines)
  message(FATAL_ERROR "${LIST} names no source file")
endif()
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^src:\\*/" "" path "${line}")
  if(NOT EXISTS ${SOURCE_DIR}/${path})
    message(FATAL_ERROR "${LIST}: ${line} names no file (${SOURCE_DIR}/${path})")
  endif()
endforeach()
