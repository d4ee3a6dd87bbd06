# The include paths of the layers. No folder of the tree is on a global
# include path: a library makes the headers directly in its folders
# includable, as "folder/name.h" from the project's root, by itself and by
# whatever links it, and by nothing else. A source that includes a header
# of a library its target does not link fails to compile.
#
# krv_expose(target folder...) links each header of each folder into
# <build>/include/<target>/<folder>/ and puts that root on the target's
# include path (PUBLIC, or INTERFACE for an interface library). Headers
# are found when CMake runs: a new header makes the build run it again.
function(krv_expose target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  foreach(folder IN LISTS ARGN)
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header IN LISTS headers)
      get_filename_component(name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
    endforeach()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
