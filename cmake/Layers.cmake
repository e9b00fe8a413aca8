# The layers: main and cli -> settings -> calculator -> engine. Each library exposes only its
# own folder to what links it, through an include root that holds that folder alone, so a
# header of a higher layer is not found from a lower one and the arrows point down by build.
function(tesuro_expose target scope)
  foreach(folder IN LISTS ARGN)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} ${scope} ${root})
  endforeach()
endfunction()

# The version the window caption, the about texts and the package show.
function(tesuro_version_library)
  set(root ${CMAKE_BINARY_DIR}/include/version)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version.h.in ${root}/tesuro_version.h @ONLY)
  add_library(tesuro_version INTERFACE)
  target_include_directories(tesuro_version INTERFACE ${root})
endfunction()
