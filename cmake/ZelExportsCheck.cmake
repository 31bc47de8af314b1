# The committed prototypes (include/zel32/exports.h) and export list (Zel32/Zel32.def) against
# the rows of the export table, before anything is compiled: a row added without
# scripts/gen-exports stops the build with the script's one line, not with the compile errors
# of the definitions and drivers that the rows expand into.
find_package(Python3 COMPONENTS Interpreter REQUIRED)

# zel_check_exports_first(): the check, and every target that compiles waiting for it.
function(zel_check_exports_first)
  file(GLOB rows CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Zel32/exports/*.inc)
  set(script ${PROJECT_SOURCE_DIR}/scripts/gen-exports)
  set(stamp ${CMAKE_BINARY_DIR}/exports_checked.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${script} --check --brief
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${rows} ${script} ${PROJECT_SOURCE_DIR}/include/zel32/exports.h
            ${PROJECT_SOURCE_DIR}/Zel32/Zel32.def
    COMMENT "Checking include/zel32/exports.h and Zel32/Zel32.def against the export table"
    VERBATIM)
  add_custom_target(zel_exports_check DEPENDS ${stamp})
  zel_compiling_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    add_dependencies(${target} zel_exports_check)
  endforeach()
endfunction()

# zel_compiling_targets(<dir> <out var>): the targets of <dir> and the directories below it
# that compile sources (GoogleTest's included).
function(zel_compiling_targets dir out)
  set(found "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    zel_compiling_targets(${subdir} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
