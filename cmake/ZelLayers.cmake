# The layers depend downward only: base, gen, cmn, Zel32, with testing and ferlow above. Sources
# include from the project root ("gen/ParameterBlock.h"), so each layer has an include root of
# its own in the build tree that holds only a link to its folder; a target's include path holds
# the roots of its layer and of the layers it links, and include/. An include of a layer above
# does not resolve, and the build fails.

# zel_layer_root(<folder> <out var>): the include root that holds only <folder>.
function(zel_layer_root folder out)
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# zel_layer(<target> <folder> SOURCES <source>... [BELOW <target>...]): the static library of
# one layer, over the layers BELOW it.
function(zel_layer target folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;BELOW" ${ARGN})
  zel_layer_root(${folder} root)
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${root} ${PROJECT_SOURCE_DIR}/include)
  target_link_libraries(${target} PUBLIC ${ARG_BELOW})
endfunction()
