# zel_def_names(<def file> <out var>): the export names of a module-definition file.
function(zel_def_names def out)
  file(STRINGS ${def} lines)
  set(names "")
  set(in_exports OFF)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "EXPORTS")
      set(in_exports ON)
    elseif(in_exports AND NOT line STREQUAL "" AND NOT line MATCHES "^;")
      string(REGEX REPLACE "[ \t].*" "" name "${line}")
      list(APPEND names ${name})
    endif()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# Script mode: cmake -DDEF=... -DARCHIVE=... -DNM=... -DOUT=... -P ZelExports.cmake
# Writes a copy of DEF whose names carry the stdcall decoration (Name@N) that the archive's
# objects give them. Linked with --kill-at, the DLL exports the plain names and its import
# library resolves the decorated ones that callers of the header reference.
if(CMAKE_SCRIPT_MODE_FILE AND DEF)
  zel_def_names(${DEF} names)
  execute_process(COMMAND ${NM} --defined-only ${ARCHIVE} OUTPUT_VARIABLE symbols
                  RESULT_VARIABLE nm_result)
  if(NOT nm_result EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${ARCHIVE}")
  endif()
  set(text "LIBRARY Zel32.dll\nEXPORTS\n")
  foreach(name IN LISTS names)
    if(symbols MATCHES " _${name}@([0-9]+)\n")
      string(APPEND text "    ${name}@${CMAKE_MATCH_1}\n")
    else()
      string(APPEND text "    ${name}\n")
    endif()
  endforeach()
  file(WRITE ${OUT}.tmp "${text}")
  file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
endif()
