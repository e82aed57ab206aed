# Layers the build enforces. Every project include names its layer ("toolkit/form.h"), as if
# from the repository root; but a target does not get the root itself. Each layer is seen
# through a folder of its own under build/<preset>/layers that holds just that layer (a link
# to it), and a library hands that folder on to whoever links it. So a target sees exactly
# the layers it links: a logic file of a game that includes "ui/..." (directly or through a
# header) does not compile, because nothing it links brings ui's folder.
set(GAMEPLUGINS_LAYERS_DIR ${CMAKE_BINARY_DIR}/layers)

# gameplugins_layer(target layer): the target sees `layer` and hands it on to its users.
function(gameplugins_layer target layer)
  set(dir ${GAMEPLUGINS_LAYERS_DIR}/${layer})
  if(NOT EXISTS ${dir}/${layer})
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${dir}/${layer} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${dir})
  elseif(type STREQUAL "EXECUTABLE" OR type STREQUAL "MODULE_LIBRARY")
    target_include_directories(${target} PRIVATE ${dir})
  else()
    target_include_directories(${target} PUBLIC ${dir})
  endif()
endfunction()
